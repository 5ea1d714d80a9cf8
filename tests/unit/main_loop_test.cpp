// The main loop's states and keys: the countdown's 404 frames, the cannon's
// movement and its stops, the title keys, quitting, and the volume keys.
#include "shell/main_loop.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "door/keys.h"
#include "platform/headless/simulation.h"
#include "shell/startup.h"
#include "test_world.h"

namespace zarnova {
namespace {

using test::TestWorld;

// Runs the passes as the window does: each frame shown, then the rest.
void runPasses(TestWorld& t, int from, int to) {
  // Both ends are included. The platform's pass is set before readInput because the held keys are
  // scripted by pass number, so a stale number would read the wrong keys. Tests that call this
  // several times go on from the next number, as 1 to 100 and then 101 to 300.
  for (int pass = from; pass <= to; ++pass) {
    t.platform.pass = pass;
    showAndRest(t.w, runPass(t.w, t.platform.readInput()));
  }
}

// Enter is down in pass 1 alone, which is enough to leave the title; from pass 2 no key is held
// unless a test adds one. The fixed seed makes each run repeat.
SimulationOptions enterAtPass1(std::uint64_t seed = 7) {
  SimulationOptions options;
  options.seed = seed;
  options.holds = {{KEY_ENTER, 1, 1}};
  return options;
}

// Each of the four steps lasts 101 frames, and 4 * 101 = 404. Step 0 covers passes 2 to 102, where
// the 101st frame already moves the step on to 1; the next changes come at 203, 304 and 405.
TEST(Countdown, Lasts404FramesShowingThreeTwoOneThenNothing) {
  Simulation sim(enterAtPass1());
  struct Expect {
    int pass;
    std::uint8_t state;
    std::uint8_t step;
  };
  // Pass 1 starts the game; passes 2 to 405 are the countdown.
  const Expect timeline[] = {
      {1, STATE_COUNTDOWN, 0},   {101, STATE_COUNTDOWN, 0}, {102, STATE_COUNTDOWN, 1},
      {202, STATE_COUNTDOWN, 1}, {203, STATE_COUNTDOWN, 2}, {303, STATE_COUNTDOWN, 2},
      {304, STATE_COUNTDOWN, 3}, {404, STATE_COUNTDOWN, 3}, {405, STATE_PLAYING, 3}};
  // The rows must stay in ascending pass order, since the simulation only runs forward: a row with
  // an earlier pass would skip the inner loop and be compared with a later state. Each change is
  // pinned from both sides, as 101 and 102. The last row also shows that the step stays at 3 when
  // play begins.
  for (const Expect& e : timeline) {
    while (sim.pass() < static_cast<std::uint32_t>(e.pass))
      ASSERT_TRUE(sim.runPass());
    EXPECT_EQ(sim.world().gameState, e.state) << "pass " << e.pass;
    EXPECT_EQ(sim.world().countdownStep, e.step) << "pass " << e.pass;
  }
  EXPECT_EQ(sim.world().player.timer, 0);
}

TEST(Countdown, StarsAndAliensStandStillUntilItsLastFrame) {
  Simulation sim(enterAtPass1());
  sim.runPass();
  sim.runPass();
  // The snapshot is taken after pass 2, the first countdown frame, and compared after pass 404,
  // the 403rd. Anything that moved in the frames between would show up as a difference.
  const auto stars = sim.world().fallingStars;
  const double alienX = sim.world().aliens[0].x;
  while (sim.pass() < 404)
    sim.runPass();
  for (std::size_t i = 0; i < stars.size(); ++i) {
    // Only stars that stood above row 480 at the snapshot are compared; one at 480 or lower may
    // have changed without failing the test.
    if (stars[i].y < 480) {
      EXPECT_EQ(sim.world().fallingStars[i].y, stars[i].y);
    }
  }
  EXPECT_EQ(sim.world().aliens[0].x, alienX);
  sim.runPass();  // the 404th countdown frame is already a play frame for them
  EXPECT_NE(sim.world().aliens[0].x, alienX);
}

TEST(Countdown, ShowsTheDigitsInTheirColoursAndTheCannon) {
  Simulation sim(enterAtPass1());
  struct Expect {
    int pass;
    Color digit;
  };
  // One pass is sampled inside each of steps 0, 1 and 2, well away from the changes at 102, 203
  // and 304. As above, the rows have to ascend.
  for (const Expect& e :
       {Expect{2, COLOR_BLUE}, Expect{150, COLOR_GREEN}, Expect{250, COLOR_RED}}) {
    while (sim.pass() < static_cast<std::uint32_t>(e.pass))
      sim.runPass();
    const auto& frame = sim.platform().lastFrame;
    // Counts the digit's colour in a 16 by 16 box whose columns, 312 to 327, are centred on the
    // 640 pixel wide screen. A frame is one row after another, so pixel (x, y) is at y * 640 + x.
    // More than 20 of the 256 pixels must match, which proves the colour but not the shape of the
    // digit.
    int digitPixels = 0;
    for (int y = 240; y < 256; ++y) {
      for (int x = 312; x < 328; ++x)
        digitPixels += frame[static_cast<std::size_t>(y * 640 + x)] == e.digit;
    }
    EXPECT_GT(digitPixels, 20) << "pass " << e.pass;
    EXPECT_EQ(frame[420 * 640 + 335], COLOR_GREEN);  // the cannon's tip at (335, 420)
  }
}

// Both holds last longer than the way to the edge, so the cannon has to be stopped by its limit
// and not by the key being let go. At 5 pixels a pass, going from 5 to 605 takes 120 of the 200
// passes.
TEST(Cannon, StopsAtFiveAndSixHundredFive) {
  TestWorld t;
  t.platform.hold(KEY_LEFT, 1, 100);
  runPasses(t, 1, 100);
  EXPECT_EQ(t.w.player.x, 5);
  t.platform.hold(KEY_RIGHT, 101, 300);
  runPasses(t, 101, 300);
  EXPECT_EQ(t.w.player.x, 605);
}

// The three results fit left being applied first and right second, 5 pixels each, with each move
// checked against its own limit. From 320: 315, then 320. From 5: left is blocked, then right
// gives 10. From 605: 600, then back to 605. With the order swapped, 5 would stay at 5 and 605
// would end at 600.
TEST(Cannon, BothArrowsStayPutExceptAtFiveWhichStepsToTen) {
  struct Case {
    double from;
    double to;
  };
  for (const Case& c : {Case{320, 320}, Case{5, 10}, Case{605, 605}}) {
    TestWorld t;
    t.w.player.x = c.from;
    t.platform.hold(KEY_LEFT, 1, 1);
    t.platform.hold(KEY_RIGHT, 1, 1);
    runPasses(t, 1, 1);
    EXPECT_EQ(t.w.player.x, c.to) << "from " << c.from;
  }
}

TEST(Cannon, AnimatesEvery51Frames) {
  TestWorld t;
  runPasses(t, 1, 50);
  EXPECT_EQ(t.w.playerFrame, 0);
  runPasses(t, 51, 51);
  EXPECT_EQ(t.w.playerFrame, 1);
  // The second change falls on pass 102, again 51 passes after the last one, and goes back to 0,
  // so the animation alternates between two pictures.
  runPasses(t, 52, 102);
  EXPECT_EQ(t.w.playerFrame, 0);
}

// Enter wins when both keys arrive in one pass: the state must be the countdown and not
// STATE_QUIT.
TEST(TitleKeys, EnterAndEscTogetherStartAGame) {
  TestWorld t;
  t.w.gameState = STATE_TITLE;
  t.platform.hold(KEY_ENTER, 1, 1);
  t.platform.hold(KEY_ESC, 1, 1);
  runPasses(t, 1, 1);
  EXPECT_EQ(t.w.gameState, STATE_COUNTDOWN);
}

// One press, one action: each row holds keys over passes and says what the
// title must have done after each pass (the state and the language).
struct TitleScript {
  const char* what;
  std::uint8_t startState;
  std::vector<KeyHold> holds;
  // Entry 0 is the state after pass 1, and the length of this list decides how many passes run. A
  // hold may therefore reach past the end: Enter is scripted for passes 1 to 9 in the last row,
  // but only pass 1 is played.
  std::vector<std::pair<std::uint8_t, std::uint8_t>> afterPass;  // {gameState, english}
};

TEST(TitleKeys, OnePressDoesOneThing) {
  const TitleScript scripts[] = {
      {"Esc pressed on the title ends the program",
       STATE_TITLE,
       {{KEY_ESC, 2, 2}},
       {{STATE_TITLE, 0}, {STATE_QUIT, 0}}},
      {"Esc held on from quitting a game does not end the program",
       STATE_PLAYING,
       {{KEY_ESC, 1, 4}},
       {{STATE_TITLE, 0}, {STATE_TITLE, 0}, {STATE_TITLE, 0}, {STATE_TITLE, 0}}},
      {"released and pressed again, it does",
       STATE_PLAYING,
       {{KEY_ESC, 1, 2}, {KEY_ESC, 4, 4}},
       {{STATE_TITLE, 0}, {STATE_TITLE, 0}, {STATE_TITLE, 0}, {STATE_QUIT, 0}}},
      // After Q, Esc is spent only if it was down when Q quit.
      {"Q quits, and Esc pressed in the very next pass ends the program",
       STATE_PLAYING,
       {{KEY_Q, 1, 1}, {KEY_ESC, 2, 2}},
       {{STATE_TITLE, 0}, {STATE_QUIT, 0}}},
      {"Q quits, Esc a pass later ends the program",
       STATE_PLAYING,
       {{KEY_Q, 1, 1}, {KEY_ESC, 3, 3}},
       {{STATE_TITLE, 0}, {STATE_TITLE, 0}, {STATE_QUIT, 0}}},
      {"Q and Esc held together quit, and that Esc must be let go",
       STATE_PLAYING,
       {{KEY_Q, 1, 1}, {KEY_ESC, 1, 3}},
       {{STATE_TITLE, 0}, {STATE_TITLE, 0}, {STATE_TITLE, 0}}},
      {"Esc down the pass before Q, held over the quit, must be let go too",
       STATE_PLAYING,
       {{KEY_ESC, 1, 3}, {KEY_Q, 1, 1}},
       {{STATE_TITLE, 0}, {STATE_TITLE, 0}, {STATE_TITLE, 0}}},
      {"L held switches the language once",
       STATE_TITLE,
       {{KEY_L, 1, 3}},
       {{STATE_TITLE, 1}, {STATE_TITLE, 1}, {STATE_TITLE, 1}}},
      {"each new press of L switches it again",
       STATE_TITLE,
       {{KEY_L, 1, 2}, {KEY_L, 4, 4}, {KEY_L, 6, 9}},
       {{STATE_TITLE, 1},
        {STATE_TITLE, 1},
        {STATE_TITLE, 1},
        {STATE_TITLE, 0},
        {STATE_TITLE, 0},
        {STATE_TITLE, 1}}},
      {"Alt+Enter does not start a game",
       STATE_TITLE,
       {{KEY_ALT, 1, 3}, {KEY_ENTER, 2, 3}},
       {{STATE_TITLE, 0}, {STATE_TITLE, 0}, {STATE_TITLE, 0}}},
      {"nor does its Enter when Alt is let go first",
       STATE_TITLE,
       {{KEY_ALT, 1, 2}, {KEY_ENTER, 2, 4}},
       {{STATE_TITLE, 0}, {STATE_TITLE, 0}, {STATE_TITLE, 0}, {STATE_TITLE, 0}}},
      {"a new Enter after it does",
       STATE_TITLE,
       {{KEY_ALT, 1, 2}, {KEY_ENTER, 2, 2}, {KEY_ENTER, 4, 4}},
       {{STATE_TITLE, 0}, {STATE_TITLE, 0}, {STATE_TITLE, 0}, {STATE_COUNTDOWN, 0}}},
      {"Enter held stays a held key: it starts a game at once",
       STATE_TITLE,
       {{KEY_ENTER, 1, 9}},
       {{STATE_COUNTDOWN, 0}}},
  };
  for (const TitleScript& script : scripts) {
    TestWorld t;
    t.w.gameState = script.startState;
    for (const KeyHold& h : script.holds)
      t.platform.hold(h.scanCode, h.from, h.to);
    // The passes are run one at a time so that the state can be checked after each; a key acting a
    // pass too early or too late fails even if the final state is right.
    for (std::size_t i = 0; i < script.afterPass.size(); ++i) {
      const int pass = static_cast<int>(i) + 1;
      runPasses(t, pass, pass);
      EXPECT_EQ(t.w.gameState, script.afterPass[i].first) << script.what << ", pass " << pass;
      EXPECT_EQ(t.w.english, script.afterPass[i].second) << script.what << ", pass " << pass;
    }
  }
}

TEST(TitleKeys, SwitchingTheLanguagePausesTenMilliseconds) {
  TestWorld t;
  t.w.gameState = STATE_TITLE;
  t.platform.hold(KEY_L, 1, 3);
  // If the held key switched in each pass, the sum would be 60 ms instead of 40.
  runPasses(t, 1, 3);
  // Three title frames of 10 ms each, and the one switch's 10 ms.
  EXPECT_EQ(t.platform.sleptMs, 40);
}

// What each kind of pass leaves its host to do: the title, the countdown and
// play show their frame and rest 10 ms; the victory screen is shown without
// a rest, and the passes that wait on it show nothing and rest.
TEST(PassOutput, EachFrameIsShownThenRests) {
  struct Case {
    const char* what;
    std::uint8_t state;
    int key;  // held in the pass, or 0
    bool shown;
    int restMs;
  };
  // A switch of language adds its 10 ms to the frame's own rest, hence 20. The rows that start a
  // game or end the program still expect a shown frame, and the press that ends the victory wait
  // gives a title frame in that same pass.
  const Case cases[] = {
      {"a title frame", STATE_TITLE, 0, true, 10},
      {"a title frame that switches the language", STATE_TITLE, KEY_L, true, 20},
      {"a title frame that starts a game", STATE_TITLE, KEY_ENTER, true, 10},
      {"a title frame that ends the program", STATE_TITLE, KEY_ESC, true, 10},
      {"a countdown frame", STATE_COUNTDOWN, 0, true, 10},
      {"a play frame", STATE_PLAYING, 0, true, 10},
      {"the victory screen", STATE_VICTORY, 0, true, 0},
      {"a pass that waits on it", STATE_VICTORY_WAIT, 0, false, 10},
      {"the press that ends the wait: the title", STATE_VICTORY_WAIT, KEY_Q, true, 10},
  };
  for (const Case& c : cases) {
    TestWorld t;
    t.w.gameState = c.state;
    if (c.key != 0) t.platform.hold(c.key, 1, 1);
    // runPass is called directly here, without showAndRest, because its return value is what is
    // being tested; nothing is shown or slept.
    const PassOutput output = runPass(t.w, t.platform.readInput());
    EXPECT_EQ(output.shown, c.shown) << c.what;
    EXPECT_EQ(output.restMs, c.restMs) << c.what;
  }
}

// The title's keys act after its frame is drawn; what they do (a new
// language, a new game) leaves that frame on the screen for the host to show.
TEST(PassOutput, TheTitleFrameStaysOnTheScreenWhateverTheKeysDo) {
  for (const int key : {0, KEY_L, KEY_ENTER}) {
    TestWorld t;
    t.w.gameState = STATE_TITLE;
    if (key != 0) t.platform.hold(key, 1, 1);
    ASSERT_TRUE(runPass(t.w, t.platform.readInput()).shown);
    // The pixels are counted on the World's own screen after the pass has returned. With Enter the
    // state is already the countdown by then, so this fails if starting a game clears or redraws
    // the screen.
    const auto lit = std::count(t.w.screen.pixels.begin(), t.w.screen.pixels.end(), COLOR_WHITE);
    EXPECT_GT(lit, 2000) << "key " << key << ": the seven lines and the dots";
  }
}

// Held through passes 2 and 3, then let go and pressed again at pass 5,
// which does what the key does on the title.
TEST(TitleKeys, TheKeyThatEndsTheVictoryScreenDoesNothingElse) {
  struct Case {
    int key;
    std::uint8_t stateAfterSecondPress;
    std::uint8_t englishAfterSecondPress;
  };
  for (const Case& c : {Case{KEY_ESC, STATE_QUIT, 0}, Case{KEY_L, STATE_TITLE, 1},
                        Case{KEY_ENTER, STATE_COUNTDOWN, 0}}) {
    SCOPED_TRACE(c.key);
    TestWorld t;
    t.w.gameState = STATE_VICTORY;
    t.platform.hold(c.key, 2, 3);
    t.platform.hold(c.key, 5, 5);
    runPasses(t, 1, 1);  // the victory screen, waiting for the press at pass 2
    ASSERT_EQ(t.w.gameState, STATE_VICTORY_WAIT);
    runPasses(t, 2, 2);  // the press: the title at once, and nothing more
    ASSERT_EQ(t.w.gameState, STATE_TITLE);
    EXPECT_EQ(t.w.english, 0);
    // Pass 3 is still the same press held on, and pass 4 has the key up. Without that gap the hold
    // at pass 5 would not count as a new press.
    runPasses(t, 3, 4);
    EXPECT_EQ(t.w.gameState, STATE_TITLE);
    EXPECT_EQ(t.w.english, 0);
    runPasses(t, 5, 5);
    EXPECT_EQ(t.w.gameState, c.stateAfterSecondPress);
    EXPECT_EQ(t.w.english, c.englishAfterSecondPress);
  }
}

// A platform whose close button is pressed during a chosen pass.
class ClosingPlatform final : public Platform {
 public:
  // The closing moment is counted in frames presented, not in passes. The two agree in this test
  // because title, countdown and play passes each show one frame.
  explicit ClosingPlatform(int closeAt) : closeAt_(closeAt) {}
  bool openWindow() override { return true; }
  void present(const Screen&) override { ++presented; }
  // Enter is held in the first pass.
  PassInput readInput() override {
    PassInput input;
    // Only ENTER is set, without the ANY_KEY that marks a key going down; on the title a held
    // Enter is enough to start a game.
    if (++reads == 1) input.press(GameKey::ENTER);
    return input;
  }
  void sleepMs(int) override {}
  std::uint64_t clockSeed() override { return 3; }
  // No image can be loaded through this platform, yet the test below requires startUp to succeed
  // all the same.
  bool loadBmpInto(const std::string&, Image&) override { return false; }
  bool quitRequested() override { return presented >= closeAt_; }
  int presented = 0;

 private:
  int closeAt_;
  int reads = 0;
};

TEST(CloseButton, EndsTheMainLoopAfterThePassInAnyState) {
  // Pass 1 is the title (Enter starts a game); the countdown follows, then
  // play from pass 406.
  const std::pair<int, std::uint8_t> cases[] = {
      {1, STATE_COUNTDOWN}, {2, STATE_COUNTDOWN}, {600, STATE_PLAYING}};
  for (const auto& [closeAt, state] : cases) {
    // The platform and the sound library are declared before the World, which holds plain pointers
    // to them, so they are destroyed after it. Keep that order.
    ClosingPlatform platform(closeAt);
    RecordingSoundLibrary sound;
    auto world = std::make_unique<World>();
    world->platform = &platform;
    world->soundLibrary = &sound;
    ASSERT_TRUE(startUp(*world));
    runMainLoop(*world);
    // The request is raised while pass closeAt is being shown, and that pass must be the last one
    // run. With closeAt 1 the Enter of pass 1 has still taken effect, so the state is the
    // countdown.
    EXPECT_EQ(world->pass, static_cast<std::uint32_t>(closeAt));
    EXPECT_EQ(world->gameState, state);
    shutDown(*world);
  }
}

// With both keys held, O acts before P, each with its own limit. At 50 they cancel out. At 0, O
// does nothing and P gives 1; at 255, O gives 254 and P brings it back. The runs of 60 and 300
// frames go past the ends, where a uint8_t without limits would wrap around.
TEST(VolumeKeys, OAndPStepByOneWithinZeroTo255) {
  struct Case {
    int start;
    bool o;
    bool p;
    int frames;
    int end;
  };
  const Case cases[] = {
      {50, true, false, 50, 0}, {50, true, false, 60, 0}, {50, false, true, 300, 255},
      {50, true, true, 20, 50}, {0, true, true, 1, 1},    {255, true, true, 1, 255},
  };
  for (const Case& c : cases) {
    TestWorld t;
    t.w.sfxVolume = static_cast<std::uint8_t>(c.start);
    if (c.o) t.platform.hold(KEY_O, 1, c.frames);
    if (c.p) t.platform.hold(KEY_P, 1, c.frames);
    runPasses(t, 1, c.frames);
    EXPECT_EQ(t.w.sfxVolume, c.end);
    EXPECT_EQ(t.sound.masterVolume, c.end) << "the library hears every change";
  }
}

TEST(Quit, QLeavesAnEmptyFieldAndTheTitle) {
  Simulation sim(enterAtPass1());
  // Pass 406 is the first play frame, so the cannon is firing for 15 passes before Q. This gives
  // the quit something to clear.
  sim.platform().hold(KEY_SPACE, 406, 420);
  sim.platform().hold(KEY_Q, 421, 421);
  while (sim.pass() < 421)
    sim.runPass();
  const World& w = sim.world();
  EXPECT_EQ(w.gameState, STATE_TITLE);
  EXPECT_EQ(w.playerShots.count(), 0);
  EXPECT_EQ(w.alienBombs.count(), 0);
  EXPECT_EQ(w.aliens.count(), 0);
  EXPECT_EQ(w.shields.bricksStanding, 0);
  EXPECT_EQ(w.player.alive, 0);
  // The explosion list may keep its entries after a quit, unlike the lists above whose count must
  // be 0; it is enough that none is alive.
  for (std::int32_t i = 0; i < w.explosions.count(); ++i)
    EXPECT_EQ(w.explosions[i].alive, 0);
}

TEST(StartUp, OpensSoundLoadsInOrderAndShutDownFreesInSoundIdOrder) {
  HeadlessPlatform platform(3);
  RecordingSoundLibrary sound;
  auto world = std::make_unique<World>();
  world->platform = &platform;
  world->soundLibrary = &sound;
  ASSERT_TRUE(startUp(*world));
  EXPECT_EQ(world->shieldSlots, 4);
  EXPECT_EQ(world->gameState, STATE_TITLE);
  // Images are checked twice: all filled after startUp, all empty after shutDown while the World
  // itself still exists.
  for (const Image& image : world->images)
    EXPECT_FALSE(image.empty());
  shutDown(*world);
  const std::vector<std::string> expected = {"open 44000 6",
                                             "volume 50",
                                             "load hangok/elllo.wav",
                                             "load hangok/jatlo.wav",
                                             "load hangok/felvesz.mp3",
                                             "load hangok/jatjon.wav",
                                             "load hangok/robban.wav",
                                             "load hangok/ufojon.mp3",
                                             "free 1",
                                             "free 0",
                                             "free 2",
                                             "free 3",
                                             "free 4",
                                             "free 5",
                                             "close"};
  // The whole record is compared, so a missing, extra or misplaced call fails: the volume is set
  // before the first load, and close comes after the last free.
  EXPECT_EQ(sound.calls, expected);
  for (const Image& image : world->images)
    EXPECT_TRUE(image.empty());
}

TEST(NewGame, KeepsRetiredEffectsUntilTheyPileUp) {
  struct Case {
    int retired;
    std::int32_t left;
  };
  // One live explosion behind the retired ones; it always carries on.
  for (const Case& c : {Case{5, 6}, Case{200, 201}, Case{201, 1}}) {
    TestWorld t;
    t.w.gameState = STATE_TITLE;
    for (int i = 0; i < c.retired; ++i)
      TestWorld::add(t.w.explosions, i, 0).alive = 0;
    // An x of 999 marks the live explosion, since the retired ones have x from 0 to 200 at most.
    // It is added last and must still be last afterwards.
    TestWorld::add(t.w.explosions, 999, 0).timer = 30;
    t.platform.hold(KEY_ENTER, 1, 1);
    runPasses(t, 1, 1);
    // This has to be an ASSERT: the next two lines index with c.left - 1, which would be out of
    // range if fewer explosions were left.
    ASSERT_EQ(t.w.explosions.count(), c.left) << c.retired;
    EXPECT_EQ(t.w.explosions[c.left - 1].x, 999);
    EXPECT_EQ(t.w.explosions[c.left - 1].alive, 1);
  }
}

TEST(NewGame, PlaysTheEnterSoundAndResetsTheGame) {
  TestWorld t;
  t.w.gameState = STATE_TITLE;
  // These leftovers of an earlier game differ from what a new game expects, so the checks below
  // prove a reset and not just untouched defaults.
  t.w.bonusLetters = "BO";
  t.w.player.tripleShot = 1;
  t.w.player.tripleShotTimer = 9;
  t.platform.hold(KEY_ENTER, 1, 1);
  runPasses(t, 1, 1);
  // The whole list is compared, so starting a game must play this one sound and no other.
  EXPECT_EQ(t.sounds(), std::vector<SoundId>{SND_PLAYER_ENTER});
  EXPECT_EQ(t.w.lives, 3);
  EXPECT_EQ(t.w.level, 1);
  EXPECT_EQ(t.w.bonusLetters, "");
  EXPECT_EQ(t.w.player.tripleShot, 0);
  EXPECT_EQ(t.w.player.tripleShotTimer, 0);
  EXPECT_EQ(t.w.aliens.count(), 8);
  EXPECT_EQ(t.w.shields.bricksStanding, 4008);
}

}  // namespace
}  // namespace zarnova
