// The list of the game's state (demo/world_fields.h) is the whole of it: a
// World made anew from the listed fields of a game in progress plays on
// exactly as that game, and left without any one field of the list it goes
// astray, so a field missing from the list (and with it from the hash and the
// dump) cannot go unseen.
#include "demo/world_fields.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "demo/demo_file.h"
#include "demo/state_hash.h"
#include "field_names.h"
#include "platform/headless/simulation.h"
#include "play/shields.h"

namespace zarnova {
namespace {

// Taken from the golden games every TAKE_EVERY passes, each rebuilt World is
// followed for FOLLOW passes: long enough for every field of the list, left
// out, to show.
constexpr std::uint32_t TAKE_EVERY = 37;
constexpr int FOLLOW = 30;

// Writes every field of the list down in order as 64-bit words (a text as its
// length and letters, a pool as its count and records), then writes them back
// into another World walked the same way. A field left out by name (as
// hashWorldWithout names it) keeps what the other World held.
class FieldTape {
 public:
  explicit FieldTape(std::string_view leftOut = {}) : leftOut_(leftOut) {}

  void recordFrom(const World& world) {
    words_.clear();
    visitWorldFields(world, *this);
  }
  // The brick grid is not in the list: it is found anew from the bricks.
  void playInto(World& world) {
    next_ = 0;
    visitWorldFields(world, *this);
    indexBricks(world.shields);
  }

  template <class T>
  void part(std::string_view name, T& value, int) {
    if (name != leftOut_) word(value);
  }
  void endWord() {}
  template <class T>
  void real(std::string_view name, T& value) {
    if (name == leftOut_) return;
    if constexpr (std::is_const_v<T>) {
      words_.push_back(std::bit_cast<std::uint64_t>(value));
    } else {
      value = std::bit_cast<double>(take());
    }
  }
  template <class Text>
  void text(std::string_view name, Text& value) {
    if (name == leftOut_) return;
    if constexpr (std::is_const_v<Text>) {
      words_.push_back(value.size());
    } else {
      value.resize(take());
    }
    for (auto& letter : value)
      word(letter);
  }
  template <class Pool>
  void pool(std::string_view name, Pool& pool) {
    if (name == leftOut_) return;
    if constexpr (std::is_const_v<Pool>) {
      words_.push_back(static_cast<std::uint64_t>(pool.count()));
    } else {
      pool.clear();
      for (std::uint64_t i = take(); i > 0; --i)
        pool.append(Entity{});
    }
    for (std::int32_t i = 0; i < pool.count(); ++i)
      visitEntity(pool[i], *this);
  }
  template <class Records>
  void records(std::string_view name, Records& records) {
    if (name == leftOut_) return;
    for (auto& e : records)
      visitEntity(e, *this);
  }
  template <class ShieldsT>
  void bricks(std::string_view name, std::string_view countName, ShieldsT& shields) {
    if (name == leftOut_ || countName == leftOut_) return;
    for (std::int32_t i = 0; i < shields.brickCount; ++i) {
      auto& brick = shields.bricks[static_cast<std::size_t>(i)];
      word(brick.x);
      word(brick.y);
      word(brick.alive);
    }
  }
  void beginRecord(std::string_view) {}
  void endRecord() {}

 private:
  // Written down from a const World, read back into a World that is not.
  template <class T>
  void word(T& value) {
    if constexpr (std::is_const_v<T>) {
      words_.push_back(static_cast<std::uint64_t>(value));
    } else {
      value = static_cast<T>(take());
    }
  }
  std::uint64_t take() { return words_.at(next_++); }

  std::string_view leftOut_;
  std::vector<std::uint64_t> words_;
  std::size_t next_ = 0;
};

// A golden game replayed pass by pass, telling what each pass did beside the
// state it left: the sounds it started, its calls to the sound library, its
// frame (if it showed one) and its sleep.
class Game {
 public:
  explicit Game(const Demo& demo) : sim_(demo) {}

  bool runPass() {
    const std::size_t callsBefore = sim_.soundLibrary().calls.size();
    const long long sleptBefore = sim_.platform().sleptMs;
    if (!sim_.runPass()) return false;
    const std::vector<std::string>& calls = sim_.soundLibrary().calls;
    soundCalls_.assign(calls.begin() + static_cast<std::ptrdiff_t>(callsBefore), calls.end());
    presented_ = sim_.platform().lastPresentedPass == static_cast<int>(sim_.pass());
    slept_ = sim_.platform().sleptMs - sleptBefore;
    return true;
  }

  // Makes this game's World anew from the listed fields of `from` alone. Only
  // what the list leaves out as no part of the state comes from elsewhere: the
  // doors and the practice start stay this game's own, and the pictures and
  // the sounds' handles (what start-up loaded) are those of `from`.
  void rebuildFrom(const Game& from, std::string_view without = {}) {
    leftOut = without;
    passesFollowed = 0;
    World fresh;
    fresh.platform = sim_.world().platform;
    fresh.soundLibrary = sim_.world().soundLibrary;
    fresh.practice = sim_.world().practice;
    fresh.images = from.world().images;
    fresh.samples = from.world().samples;
    FieldTape tape(without);
    tape.recordFrom(from.world());
    tape.playInto(fresh);
    sim_.world() = std::move(fresh);
  }

  // Whether this pass left the same state (without the field left out, as a
  // list without it would hash) and did the same as the other game's.
  bool sameAs(const Game& other, std::string_view without = {}) const {
    return hashWorldWithout(world(), without) == hashWorldWithout(other.world(), without) &&
           sim_.sounds() == other.sim_.sounds() && soundCalls_ == other.soundCalls_ &&
           presented_ == other.presented_ && slept_ == other.slept_ &&
           (!presented_ || sim_.platform().lastFrame == other.sim_.platform().lastFrame);
  }

  const World& world() const { return sim_.world(); }
  std::uint32_t pass() const { return sim_.pass(); }

  int passesFollowed = 0;
  std::string leftOut;

 private:
  Simulation sim_;
  std::vector<std::string> soundCalls_;
  bool presented_ = false;
  long long slept_ = 0;
};

std::vector<Demo> goldenDemos() {
  std::vector<Demo> demos;
  const std::filesystem::path dir = std::filesystem::path(ZARNOVA_SOURCE_DIR) / "tests" / "golden";
  std::set<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().extension() == ".zdm") paths.insert(entry.path());
  for (const std::filesystem::path& path : paths) {
    DemoReadResult read = readDemoFile(path.string());
    EXPECT_TRUE(read.demo) << read.error;
    if (read.demo) demos.push_back(std::move(*read.demo));
  }
  return demos;
}

// Replays every golden game, makes Worlds anew from it every TAKE_EVERY
// passes (one for each name of leftOuts: "" for none) until settled(name),
// runs each beside the game for FOLLOW passes and tells each pass of each to
// check(copy, game). check returns false to drop the copy. A copy dropped is
// made anew at the next turn: only its World changes, and that wholly.
template <class Check, class Settled>
void followRebuiltWorlds(const std::vector<std::string>& leftOuts, Check check, Settled settled) {
  const std::vector<Demo> demos = goldenDemos();
  ASSERT_GE(demos.size(), 6u);
  for (const Demo& demo : demos) {
    Game game(demo);
    std::vector<std::unique_ptr<Game>> copies;
    std::vector<std::unique_ptr<Game>> spares;
    while (game.runPass()) {
      for (auto& copy : copies) {
        ASSERT_TRUE(copy->runPass());
        ++copy->passesFollowed;
        if (!check(*copy, game)) copy->passesFollowed = FOLLOW;
      }
      for (auto& copy : copies) {
        if (copy->passesFollowed >= FOLLOW) spares.push_back(std::move(copy));
      }
      std::erase(copies, nullptr);
      if (game.pass() % TAKE_EVERY != 0) continue;
      const std::uint64_t gameHash = hashWorld(game.world());
      for (const std::string& leftOut : leftOuts) {
        if (settled(leftOut)) continue;
        if (spares.empty()) spares.push_back(std::make_unique<Game>(demo));
        Game& copy = *spares.back();
        copy.rebuildFrom(game, leftOut);
        // Where the field left out already held what a new World holds, the
        // copy is the game itself and can tell nothing.
        if (!leftOut.empty() && hashWorld(copy.world()) == gameHash) continue;
        copies.push_back(std::move(spares.back()));
        spares.pop_back();
      }
    }
  }
}

// Whatever a pass leaves for the next one must be in the list, or a demo
// could replay to the same hashes and still play another game.
TEST(WorldFields, AWorldRebuiltFromTheListPlaysOnAsTheGameItWasTakenFrom) {
  int followed = 0;
  followRebuiltWorlds(
      {""},
      [&](const Game& copy, const Game& game) {
        const bool same = copy.sameAs(game);
        EXPECT_TRUE(same) << "a World rebuilt at pass " << game.pass() - copy.passesFollowed
                          << " went its own way at pass " << game.pass();
        ++followed;
        return same;
      },
      [](const std::string&) { return false; });
  EXPECT_GT(followed, 10'000) << "too few passes followed to tell";
}

// The test above has teeth: left without any one field of the list, a rebuilt
// World goes astray within FOLLOW passes of some golden game. Only the pass's
// input is not carried over: every pass reads its own (and the hash shows it).
TEST(WorldFields, LeftWithoutAnyOneFieldARebuiltWorldGoesAstray) {
  const World world;
  std::set<std::string, std::less<>> names = test::FieldNames(world).fields;
  names.erase("input");
  ASSERT_GT(names.size(), 30u);
  std::set<std::string, std::less<>> astray;
  const std::vector<std::string> leftOuts(names.begin(), names.end());
  followRebuiltWorlds(
      leftOuts,
      [&](const Game& copy, const Game& game) {
        if (astray.contains(copy.leftOut)) return false;
        if (copy.sameAs(game, copy.leftOut)) return true;
        astray.insert(copy.leftOut);
        return false;
      },
      [&](const std::string& leftOut) { return astray.contains(leftOut); });
  for (const std::string& name : names)
    EXPECT_TRUE(astray.contains(name)) << name << " could be left out of the list unseen";
}

}  // namespace
}  // namespace zarnova
