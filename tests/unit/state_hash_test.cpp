// The state hash and the dump over the one list of the game's state: equal
// states hash equal, every field of the list changes the hash and the dump,
// and what is derived (pictures, the brick grid, the platform) does not.
#include "demo/state_hash.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "demo/world_fields.h"
#include "field_names.h"
#include "play/shields.h"
#include "test_world.h"
#include "world_json.h"

namespace zarnova {
namespace {

using test::TestWorld;

void setUpField(TestWorld& t) {
  buildShields(t.w);
  t.addShot(300, 400);
  t.addBomb(100, 200);
  t.addAlien(64, 50);
  t.w.bonusLetters = "BO";
}

TEST(StateHash, EqualStatesHashEqual) {
  TestWorld a;
  TestWorld b;
  setUpField(a);
  setUpField(b);
  EXPECT_EQ(hashWorld(a.w), hashWorld(b.w));
  EXPECT_EQ(hashToHex(hashWorld(a.w)).size(), 16u);
}

// Walks the list of the game's state (demo/world_fields.h) and changes its
// n-th field: a whole number, a real, a text, a pool's count, a brick. Inside
// pools and arrays, the fields of the first and the last record.
class FieldChanger {
 public:
  explicit FieldChanger(int target) : target_(target) {}

  template <class T>
  void part(std::string_view name, T& value, int) {
    if (hit(name)) value = static_cast<T>(value ^ 1);
  }
  void endWord() {}
  void real(std::string_view name, double& value) {
    if (hit(name)) value += 0.5;
  }
  void text(std::string_view name, std::string& value) {
    if (hit(name)) value += 'S';
  }
  void pool(std::string_view name, EntityPool& pool) {
    if (hit(name)) pool.append(pool[0]);
    for (std::int32_t i : {std::int32_t{0}, pool.count() - 1})
      visitEntity(pool[i], *this);
  }
  template <class Records>
  void records(std::string_view name, Records& records) {
    if (hit(name)) records[1].x += 0.5;
    visitEntity(records.front(), *this);
    visitEntity(records.back(), *this);
  }
  void bricks(std::string_view name, std::string_view, Shields& shields) {
    if (hit(name)) shields.bricks[100].alive ^= 1;
  }
  void beginRecord(std::string_view) {}
  void endRecord() {}

  // The name of the field changed, once the walk has passed it.
  std::string changed;
  int fields = 0;

 private:
  bool hit(std::string_view name) {
    if (fields++ != target_) return false;
    changed = name;
    return true;
  }
  int target_;
};

// A field left out of the hash would let a change of it through unseen: for
// every field of the list in turn, the change moves the hash and the dump,
// while the hash without that field does not move.
TEST(StateHash, EveryFieldOfTheListCountsInTheHashAndTheDump) {
  TestWorld base;
  setUpField(base);
  for (EntityPool* pool : {&base.w.impacts, &base.w.explosions})
    TestWorld::add(*pool, 1, 2);
  const std::uint64_t baseHash = hashWorld(base.w);
  const std::string baseDump = worldToJson(base.w, {}).dump();
  FieldChanger counter(-1);
  visitWorldFields(base.w, counter);
  ASSERT_GT(counter.fields, 100);
  for (int field = 0; field < counter.fields; ++field) {
    TestWorld t;
    setUpField(t);
    for (EntityPool* pool : {&t.w.impacts, &t.w.explosions})
      TestWorld::add(*pool, 1, 2);
    FieldChanger changer(field);
    visitWorldFields(t.w, changer);
    SCOPED_TRACE("field " + std::to_string(field) + ", " + changer.changed);
    EXPECT_NE(hashWorld(t.w), baseHash);
    EXPECT_NE(worldToJson(t.w, {}).dump(), baseDump);
    EXPECT_EQ(hashWorldWithout(t.w, changer.changed), hashWorldWithout(base.w, changer.changed))
        << "left out, the change would go unseen";
  }
}

// The dump names every field the hash walks, and the hash itself.
TEST(StateHash, TheDumpShowsEveryFieldOfTheList) {
  TestWorld t;
  setUpField(t);
  const nlohmann::json dump = worldToJson(t.w, {});
  const test::FieldNames names(t.w);
  for (const std::string& name : names.top)
    EXPECT_TRUE(dump.contains(name)) << name;
  EXPECT_EQ(dump["hash"], hashToHex(hashWorld(t.w)));
  EXPECT_EQ(dump["player"].size(), 15u) << "a record of its own shows every field";
}

TEST(StateHash, WhatIsDerivedDoesNotCount) {
  TestWorld t;
  setUpField(t);
  const std::uint64_t before = hashWorld(t.w);
  t.w.shields.grid.brickAt[5] = 3;
  t.w.screen.pixels[1000] = COLOR_WHITE;
  t.w.images[SPR_BOMB] = Image{};
  HeadlessPlatform other(99);
  t.w.platform = &other;
  EXPECT_EQ(hashWorld(t.w), before);
}

}  // namespace
}  // namespace zarnova
