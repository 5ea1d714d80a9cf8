// The names in the list of the game's state (demo/world_fields.h), walked
// once: those the dump shows as its own keys, and those hashWorldWithout
// takes to leave a field out.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "demo/world_fields.h"

namespace zarnova::test {

class FieldNames {
 public:
  explicit FieldNames(const World& world) { visitWorldFields(world, *this); }

  // The names outside records, in the list's order (a record's own name,
  // such as the player's, included): the dump's keys.
  std::vector<std::string> top;
  // Every field's name, inside records too; a record's own name only groups
  // fields and is not one.
  std::set<std::string, std::less<>> fields;

  template <class T>
  void part(std::string_view name, const T&, int) {
    add(name);
  }
  void endWord() {}
  void real(std::string_view name, double) { add(name); }
  void text(std::string_view name, const std::string&) { add(name); }
  void pool(std::string_view name, const EntityPool&) {
    add(name);
    const Entity record;
    inside([&] { visitEntity(record, *this); });
  }
  template <class Records>
  void records(std::string_view name, const Records& records) {
    add(name);
    inside([&] { visitEntity(records.front(), *this); });
  }
  void bricks(std::string_view name, std::string_view, const Shields&) { add(name); }
  void beginRecord(std::string_view name) {
    top.emplace_back(name);
    ++depth_;
  }
  void endRecord() { --depth_; }

 private:
  void add(std::string_view name) {
    fields.emplace(name);
    if (depth_ == 0) top.emplace_back(name);
  }
  template <class Walk>
  void inside(Walk walk) {
    ++depth_;
    walk();
    --depth_;
  }

  int depth_ = 0;
};

}  // namespace zarnova::test
