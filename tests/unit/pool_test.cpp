// The pools: removal keeps the order of the rest, retired records stay until
// a clear, and a walk handles every live record once, whatever is removed on
// the way.
#include <gtest/gtest.h>

#include <vector>

#include "state/entity_pool.h"

namespace zarnova {
namespace {

// A pool of records whose x is 0, 1, 2, ...
EntityPool poolOf(int n) {
  EntityPool pool;
  for (int i = 0; i < n; ++i) {
    Entity e;
    e.x = i;
    e.alive = 1;
    pool.append(e);
  }
  return pool;
}

std::vector<double> xs(const EntityPool& pool) {
  std::vector<double> out;
  // Reads every slot below count(), retired records included, so a record that has only lost its
  // alive flag still shows up in the result.
  for (std::int32_t i = 0; i < pool.count(); ++i)
    out.push_back(pool[i].x);
  return out;
}

TEST(EntityPool, StartsEmptyWithRoomForOneRecordAndGrowsOneAtATime) {
  EntityPool pool;
  EXPECT_EQ(pool.count(), 0);
  EXPECT_EQ(pool.storageSize(), 1u);
  pool = poolOf(3);
  // Storage starts at one record and each of the three appends adds one, giving 1 + 3 = 4, one
  // slot more than the pool holds.
  EXPECT_EQ(pool.storageSize(), 4u);
  pool.clear();
  EXPECT_EQ(pool.storageSize(), 4u);  // never shrunk
}

TEST(EntityPool, RemoveAtKeepsTheOrderOfTheRest) {
  struct Case {
    int removed;
    std::vector<double> left;
  };
  const Case cases[] = {{0, {1, 2}}, {1, {0, 2}}, {2, {0, 1}}};
  for (const Case& c : cases) {
    EntityPool pool = poolOf(3);
    pool.removeAt(c.removed);
    EXPECT_EQ(xs(pool), c.left) << "removing " << c.removed;
  }
}

TEST(EntityPool, RemovingARetiredRecordChangesNothing) {
  EntityPool pool = poolOf(3);
  pool[1].alive = 0;
  // A record whose alive is already 0 is left in its slot: the count stays 3 and the records
  // behind it do not move down.
  pool.removeAt(1);
  EXPECT_EQ(pool.count(), 3);
  EXPECT_EQ(xs(pool), (std::vector<double>{0, 1, 2}));
}

TEST(EntityPool, AppendAfterARemovalWritesDirectlyBehindTheLast) {
  EntityPool pool = poolOf(3);
  pool.removeAt(0);
  Entity e;
  e.x = 9;
  e.alive = 1;
  pool.append(e);
  EXPECT_EQ(xs(pool), (std::vector<double>{1, 2, 9}));
}

TEST(EntityPool, ClearRetiresEveryRecordAndEmptiesAnEmptyPoolHarmlessly) {
  EntityPool pool = poolOf(2);
  // This reference is read again after clear(), which works only because clearing keeps the
  // storage and just sets alive to 0.
  Entity& first = pool[0];
  pool.clear();
  EXPECT_EQ(pool.count(), 0);
  EXPECT_EQ(first.alive, 0);
  pool.clear();
  EXPECT_EQ(pool.count(), 0);
}

TEST(EntityPool, DroppingRetiredRecordsKeepsTheLiveOnesInOrder) {
  EntityPool pool = poolOf(5);
  pool[0].alive = 0;
  pool[3].alive = 0;
  EXPECT_EQ(pool.retiredCount(), 2);
  pool.dropRetired();
  EXPECT_EQ(xs(pool), (std::vector<double>{1, 2, 4}));
  EXPECT_EQ(pool.retiredCount(), 0);
}

TEST(WalkPool, ARemovalHandsItsIndexToTheNextRecord) {
  EntityPool pool = poolOf(4);
  std::vector<double> handled;
  walkPool(pool, [&](std::int32_t i) {
    handled.push_back(pool[i].x);
    // Removing at i moves the later records down, so the walk must visit i again. Here 0 goes, 1
    // arrives at index 0 and goes too, then 2 arrives there. A walk that stepped on after each
    // removal would handle 0, 2, 3 and leave 1 in the pool.
    if (pool[i].x == 0 || pool[i].x == 1) pool.removeAt(i);
  });
  EXPECT_EQ(handled, (std::vector<double>{0, 1, 2, 3}));
  EXPECT_EQ(xs(pool), (std::vector<double>{2, 3}));
}

TEST(WalkPool, PassesOverRetiredRecords) {
  EntityPool pool = poolOf(3);
  pool[1].alive = 0;
  std::vector<double> handled;
  walkPool(pool, [&](std::int32_t i) { handled.push_back(pool[i].x); });
  EXPECT_EQ(handled, (std::vector<double>{0, 2}));
}

TEST(WalkPool, EndsWhenTheHandlingEmptiesThePool) {
  EntityPool pool = poolOf(4);
  std::vector<double> handled;
  walkPool(pool, [&](std::int32_t i) {
    handled.push_back(pool[i].x);
    // Clearing at index 1 drops the count to 0 in mid-walk, so the walk must check the count
    // afresh after each call; 2 and 3 are not handled.
    if (pool[i].x == 1) pool.clear();
  });
  EXPECT_EQ(handled, (std::vector<double>{0, 1}));
}

TEST(WalkPool, ARecordRetiredByItsHandlingIsNotHandledAgain) {
  EntityPool pool = poolOf(3);
  std::vector<double> handled;
  walkPool(pool, [&](std::int32_t i) {
    handled.push_back(pool[i].x);
    // Unlike removeAt, this leaves the record in its slot, so the walk has to step on to the next
    // index.
    pool[i].alive = 0;
  });
  EXPECT_EQ(handled, (std::vector<double>{0, 1, 2}));
  EXPECT_EQ(pool.count(), 3);
}

}  // namespace
}  // namespace zarnova
