// The pools that hold the objects that come and go in numbers. A pool is an
// ordered run of records with a count; removal keeps the order of the rest,
// the storage grows one record at a time and never shrinks.
#pragma once

#include <cstdint>
#include <vector>

#include "state/entity.h"

namespace zarnova {

class EntityPool {
 public:
  EntityPool();

  // Writes the record behind the last one; the caller gives it alive = 1.
  void append(const Entity& record);
  // Takes a live record out; the records behind it move down by one. A record
  // that is not alive is never removed (twice).
  void removeAt(std::int32_t index);
  // Empties the pool; the records left in storage are no longer alive.
  void clear();
  // Takes the retired records out, keeping the order of the live ones.
  void dropRetired();
  std::int32_t retiredCount() const;

  Entity& operator[](std::int32_t index) { return records_[static_cast<std::size_t>(index)]; }
  const Entity& operator[](std::int32_t index) const {
    return records_[static_cast<std::size_t>(index)];
  }
  std::int32_t count() const { return count_; }
  bool empty() const { return count_ == 0; }
  // Records held in storage: always at least count() + 1.
  std::size_t storageSize() const { return records_.size(); }

 private:
  std::vector<Entity> records_;
  std::int32_t count_ = 0;
};

// Walks a pool the way every per-frame pass does: each record that is alive
// when its turn comes is handled once, in index order. A record that the
// handling removed hands its index to the record behind it, so nothing is
// skipped; retired records are passed over; a pool emptied on the way ends
// the walk. No pass appends to the pool it walks.
template <class Handle>
void walkPool(EntityPool& pool, Handle handle) {
  std::int32_t index = 0;
  while (index < pool.count()) {
    if (pool[index].alive == 0) {
      ++index;
      continue;
    }
    const std::int32_t before = pool.count();
    handle(index);
    if (pool.count() >= before) ++index;
  }
}

}  // namespace zarnova
