// Append, remove, clear and drop the retired: the pool's own operations. The
// clean-ups that use them when play ends live with the field (play/field.*).
#include "state/entity_pool.h"

namespace zarnova {

EntityPool::EntityPool() : records_(1) {}

void EntityPool::append(const Entity& record) {
  records_[static_cast<std::size_t>(count_)] = record;
  ++count_;
  if (records_.size() < static_cast<std::size_t>(count_) + 1) {
    records_.resize(static_cast<std::size_t>(count_) + 1);
  }
}

// not-bug: pool-copy-above-count
void EntityPool::removeAt(std::int32_t index) {
  if (index < 0 || index >= count_) return;
  Entity& record = (*this)[index];
  if (record.alive != 1) return;
  record.alive = 0;
  for (std::int32_t i = index + 1; i < count_; ++i)
    (*this)[i - 1] = (*this)[i];
  if (count_ > 0) --count_;
}

void EntityPool::clear() {
  for (std::int32_t i = 0; i < count_; ++i) {
    if ((*this)[i].alive == 1) (*this)[i].alive = 0;
  }
  count_ = 0;
}

void EntityPool::dropRetired() {
  std::int32_t kept = 0;
  for (std::int32_t i = 0; i < count_; ++i) {
    if ((*this)[i].alive == 1) (*this)[kept++] = (*this)[i];
  }
  count_ = kept;
}

std::int32_t EntityPool::retiredCount() const {
  std::int32_t retired = 0;
  for (std::int32_t i = 0; i < count_; ++i)
    retired += (*this)[i].alive != 1;
  return retired;
}

}  // namespace zarnova
