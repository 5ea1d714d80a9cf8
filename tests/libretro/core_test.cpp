// The core as a frontend sees it, through the test frontend: the golden
// games played through its input end on the same passes and hashes as
// `zarnova-demo verify`, its pictures are the simulator's, save states made
// along the games play on exactly (in the same core and in another one),
// states that are not whole are refused while the game plays on, demos given
// as content are checked, and the pads and keys read as on the desktop.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "demo/demo_file.h"
#include "demo/demo_replay.h"
#include "demo/state_hash.h"
#include "files/whole_file.h"
#include "loaded_core.h"
#include "platform/headless/headless_bitmap.h"
#include "platform/headless/simulation.h"
#include "platform/libretro/core_input.h"
#include "platform/libretro/core_mixer.h"
#include "platform/libretro/save_state.h"
#include "play/sounds.h"

namespace zarnova::test {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> goldenDemos() {
  std::vector<fs::path> demos;
  for (const auto& entry : fs::directory_iterator(fs::path(ZARNOVA_SOURCE_DIR) / "tests/golden")) {
    if (entry.path().extension() == ".zdm") demos.push_back(entry.path());
  }
  std::sort(demos.begin(), demos.end());
  return demos;
}

Demo readDemo(const fs::path& path) {
  DemoReadResult read = readDemoFile(path.string());
  if (!read.demo) throw std::runtime_error(read.error);
  return *read.demo;
}

std::vector<std::uint8_t> bytesOf(const Demo& demo) {
  return encodeDemo(demo);
}

// What a frame handed back: its pass and hash, picture and sound.
struct Seen {
  std::uint32_t pass = 0;
  std::uint64_t hash = 0;
  std::vector<std::uint32_t> picture;
  std::vector<std::int16_t> sound;
  bool operator==(const Seen&) const = default;
};

Seen runAndSee(LoadedCore& core, PassInput input) {
  core.run(input);
  Seen seen;
  if (core.lastPass) {
    seen.pass = core.lastPass->pass;
    seen.hash = core.lastPass->hash;
  }
  seen.picture = core.frame;
  seen.sound = core.audio;
  return seen;
}

std::vector<Seen> follow(LoadedCore& core, const DemoInput& input, std::uint32_t from, int passes,
                         std::uint32_t last) {
  std::vector<Seen> seen;
  for (std::uint32_t p = from; p < from + static_cast<std::uint32_t>(passes) && p <= last; ++p)
    seen.push_back(runAndSee(core, input.inputAt(p)));
  return seen;
}

constexpr std::uint32_t STATE_EVERY = 37;
constexpr int FOLLOW = 20;
constexpr std::uint32_t PICTURE_EVERY = 250;

class LibretroGolden : public ::testing::TestWithParam<fs::path> {};

// The golden game through the core's keyboard, pass by pass: the core reads
// the same input, reaches every stored hash and ends where verify ends; its
// frames are the simulator's; and at every 37th pass a state saved there
// plays on as the game did, loaded back into the same core and into another.
TEST_P(LibretroGolden, PlaysAsVerifyAndItsStatesPlayOn) {
  const Demo demo = readDemo(GetParam());
  const DemoInput input(demo);
  LoadedCore core(corePath());
  LoadedCore other(secondCorePath());
  const std::vector<std::uint8_t> start = startOf(demo);
  ASSERT_TRUE(core.loadGame(&start));
  ASSERT_TRUE(other.loadGame(&start));
  Simulation sim(demo, headless::loadBmpInto);
  DemoChecker verify(demo);
  std::uint64_t lastHash = 0;
  int statesTried = 0;
  for (std::uint32_t pass = 1; pass <= demo.passes; ++pass) {
    const Seen seen = runAndSee(core, input.inputAt(pass));
    ASSERT_TRUE(core.lastPass) << "pass " << pass << " was not run";
    ASSERT_EQ(seen.pass, pass);
    // The held keys as recorded; a press (ANY_KEY) only counts where the
    // victory screen waits for one, which the hashes below then show.
    ASSERT_EQ(PassInput{core.lastPass->input}.heldKeys(), input.inputAt(pass).heldKeys())
        << "pass " << pass;
    lastHash = seen.hash;
    ASSERT_TRUE(sim.runPass());
    ASSERT_EQ(seen.hash, hashWorld(sim.world())) << "pass " << pass;
    ASSERT_TRUE(verify.checkPass(sim.world())) << describe(verify.verdict());
    if (pass % PICTURE_EVERY == 0 || pass == demo.passes) {
      std::vector<std::uint32_t> expected = sim.platform().lastFrame;
      for (auto& pixel : expected)
        pixel &= 0x00FFFFFFu;
      ASSERT_EQ(core.frame, expected) << "the picture of pass " << pass;
    }
    if (pass % STATE_EVERY != 0 || pass == demo.passes) continue;
    const std::vector<std::uint8_t> state = core.serialize();
    ASSERT_EQ(state.size(), core.serializeSize()) << "pass " << pass;
    const std::vector<Seen> played = follow(core, input, pass + 1, FOLLOW, demo.passes);
    ASSERT_TRUE(core.unserialize(state)) << core.log.back();
    EXPECT_EQ(follow(core, input, pass + 1, FOLLOW, demo.passes), played) << "reloaded at " << pass;
    ASSERT_TRUE(other.unserialize(state));
    EXPECT_EQ(follow(other, input, pass + 1, FOLLOW, demo.passes), played)
        << "loaded into another core at " << pass;
    // Back to where the game stood, to play on from there.
    ASSERT_TRUE(core.unserialize(state));
    ++statesTried;
  }
  // verify's verdict: every stored hash met, the last pass's hash the core's.
  EXPECT_TRUE(verify.verdict().matches);
  EXPECT_EQ(verify.verdict().passes, demo.passes);
  EXPECT_EQ(lastHash, verify.verdict().finalHash);
  EXPECT_GT(statesTried, 0);
}

INSTANTIATE_TEST_SUITE_P(Golden, LibretroGolden, ::testing::ValuesIn(goldenDemos()),
                         [](const auto& info) { return info.param.stem().string(); });

// A game in progress (the triple-shot game at a pass of play), in a core.
class LibretroState : public ::testing::Test {
 protected:
  static constexpr std::uint32_t AT = 1500;
  void SetUp() override {
    demo_ = readDemo(fs::path(ZARNOVA_SOURCE_DIR) / "tests/golden/life.zdm");
    input_ = std::make_unique<DemoInput>(demo_);
    start_ = startOf(demo_);
    ASSERT_TRUE(core_.loadGame(&start_));
    for (std::uint32_t p = 1; p <= AT; ++p)
      core_.run(input_->inputAt(p));
    good_ = core_.serialize();
    ASSERT_FALSE(good_.empty());
    expected_ = follow(core_, *input_, AT + 1, FOLLOW, demo_.passes);
    ASSERT_TRUE(core_.unserialize(good_));
  }
  Demo demo_;
  std::unique_ptr<DemoInput> input_;
  std::vector<std::uint8_t> start_;
  LoadedCore core_{corePath()};
  std::vector<std::uint8_t> good_;
  std::vector<Seen> expected_;
};

// Broken, cut short, of another version or of something else: each is
// refused with one line in the log, and the game plays on as if it had never
// been offered.
TEST_F(LibretroState, RefusesWhatIsNotAWholeStateAndPlaysOn) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Case> cases;
  auto flipped = good_;
  flipped[good_.size() / 2] ^= 0x10;
  cases.push_back({"a byte damaged", flipped});
  auto lastByte = good_;
  lastByte.back() ^= 0x01;
  cases.push_back({"its last byte damaged", lastByte});
  cases.push_back({"cut short", {good_.begin(), good_.begin() + good_.size() / 3}});
  cases.push_back({"only its header", {good_.begin(), good_.begin() + 20}});
  cases.push_back({"empty", {}});
  auto version = good_;
  version[8] = static_cast<std::uint8_t>(SAVE_STATE_VERSION + 1);
  cases.push_back({"another version", version});
  std::vector<std::uint8_t> foreign(good_.size(), 0x5A);
  cases.push_back({"another game's", foreign});
  for (const Case& c : cases) {
    const std::size_t lines = core_.log.size();
    EXPECT_FALSE(core_.unserialize(c.bytes)) << c.what;
    EXPECT_EQ(core_.log.size(), lines + 1) << c.what;
  }
  EXPECT_EQ(follow(core_, *input_, AT + 1, FOLLOW, demo_.passes), expected_);
}

// A game holding more records than a state has room for is not saved (and
// says which pool), rather than saved in part.
TEST_F(LibretroState, RefusesToSaveMoreThanItsRoomAndPlaysOn) {
  World world;
  CoreExtras extras;
  std::vector<std::uint8_t> bytes(saveStateSize());
  std::string why;
  ASSERT_TRUE(writeSaveState(world, extras, bytes, why)) << why;
  for (int i = 0; i <= static_cast<int>(poolRoom("aliens")); ++i)
    world.aliens.append(Entity{});
  EXPECT_FALSE(writeSaveState(world, extras, bytes, why));
  EXPECT_NE(why.find("aliens"), std::string::npos) << why;
  EXPECT_EQ(follow(core_, *input_, AT + 1, FOLLOW, demo_.passes), expected_);
}

TEST_F(LibretroState, IsSmallAndOfOneSize) {
  EXPECT_EQ(good_.size(), core_.serializeSize());
  EXPECT_LE(good_.size(), 64u * 1024u);
  LoadedCore fresh(secondCorePath());
  ASSERT_TRUE(fresh.loadGame(nullptr));
  EXPECT_EQ(fresh.serializeSize(), good_.size());
  // A new core that never played this game plays on from the state exactly.
  ASSERT_TRUE(fresh.unserialize(good_));
  EXPECT_EQ(follow(fresh, *input_, AT + 1, FOLLOW, demo_.passes), expected_);
}

// Demos given as content: replayed with their own input and checked against
// their hashes, the verdict on the screen and in the log.
TEST(LibretroContent, ADemoIsReplayedAndChecked) {
  const Demo demo = readDemo(fs::path(ZARNOVA_SOURCE_DIR) / "tests/golden/boss.zdm");
  Demo tampered = demo;
  tampered.checkpoints[tampered.checkpoints.size() / 2].hash ^= 1;
  struct Case {
    const Demo* demo;
    const char* verdict;
  };
  for (const Case& c : {Case{&demo, "demo verified: every hash matches"},
                        Case{&tampered, "demo differs: stretch"}}) {
    LoadedCore core(corePath());
    const std::vector<std::uint8_t> bytes = bytesOf(*c.demo);
    ASSERT_TRUE(core.loadGame(&bytes));
    for (std::uint32_t p = 0; p < demo.passes; ++p)
      core.run(PassInput{});  // the player's keys do not reach a demo
    EXPECT_NE(core.lastMessage.find(c.verdict), std::string::npos) << core.lastMessage;
    EXPECT_TRUE(std::any_of(core.log.begin(), core.log.end(), [&](const std::string& line) {
      return line.find(c.verdict) != std::string::npos;
    }));
  }
}

// The first passes of a demo, with the checkpoints among them.
Demo firstPassesOf(const Demo& demo, std::uint32_t passes) {
  Demo cut = demo;
  cut.passes = passes;
  cut.runs.clear();
  const DemoInput input(demo);
  Demo runs;
  for (std::uint32_t p = 1; p <= passes; ++p)
    appendInput(runs, input.inputAt(p));
  cut.runs = runs.runs;
  std::erase_if(cut.checkpoints, [&](const DemoCheckpoint& c) { return c.pass > passes; });
  return cut;
}

// At a demo's end the player takes over the game where the demo left it.
TEST(LibretroContent, ThePlayerTakesOverAtADemosEnd) {
  const Demo whole = readDemo(fs::path(ZARNOVA_SOURCE_DIR) / "tests/golden/boss.zdm");
  const Demo demo = firstPassesOf(whole, 1000);
  LoadedCore core(corePath());
  const std::vector<std::uint8_t> bytes = bytesOf(demo);
  ASSERT_TRUE(core.loadGame(&bytes));
  for (std::uint32_t p = 0; p < demo.passes; ++p)
    core.run(PassInput{});
  EXPECT_NE(core.lastMessage.find("demo verified: every hash matches: 1000 passes"),
            std::string::npos)
      << core.lastMessage;
  PassInput volumeUp;
  volumeUp.press(GameKey::P);
  core.run(volumeUp);
  ASSERT_TRUE(core.lastPass);
  EXPECT_EQ(core.lastPass->pass, demo.passes + 1);
  EXPECT_EQ(PassInput{core.lastPass->input}.heldKeys(), volumeUp);
}

// The frontend's reset starts the program anew: the title, pass 1.
TEST(LibretroContent, ResetStartsAnew) {
  LoadedCore core(corePath());
  ASSERT_TRUE(core.loadGame(nullptr));
  PassInput enter;
  enter.press(GameKey::ENTER);
  core.run(PassInput{});
  core.run(enter);
  ASSERT_EQ(core.lastPass->state, STATE_COUNTDOWN);
  core.reset();
  core.run(PassInput{});
  ASSERT_TRUE(core.lastPass);
  EXPECT_EQ(core.lastPass->pass, 1u);
  EXPECT_EQ(core.lastPass->state, STATE_TITLE);
}

TEST(LibretroContent, RefusesWhatIsNoDemo) {
  LoadedCore core(corePath());
  const std::vector<std::uint8_t> junk = {'n', 'o', 't', ' ', 'a', ' ', 'd', 'e', 'm', 'o'};
  EXPECT_FALSE(core.loadGame(&junk));
  ASSERT_EQ(core.log.size(), 1u);
  EXPECT_NE(core.log[0].find("no demo"), std::string::npos) << core.log[0];
}

// Each RetroPad control reads as the desktop's pad does, on any port; the
// stick moves only beyond half its travel.
TEST(LibretroInput, ThePadReadsAsTheDesktopsPad) {
  struct Case {
    unsigned port;
    std::uint16_t buttons;
    std::int16_t stick;
    std::uint16_t expected;
  };
  const std::uint16_t ANY = PassInput::bit(GameKey::ANY_KEY);
  const Case cases[] = {
      {0, 1u << RETRO_DEVICE_ID_JOYPAD_LEFT, 0, PassInput::bit(GameKey::LEFT)},
      {0, 1u << RETRO_DEVICE_ID_JOYPAD_RIGHT, 0, PassInput::bit(GameKey::RIGHT)},
      {0, 1u << RETRO_DEVICE_ID_JOYPAD_B, 0, PassInput::bit(GameKey::SPACE)},
      {1, 1u << RETRO_DEVICE_ID_JOYPAD_Y, 0, PassInput::bit(GameKey::SPACE)},
      {0, 1u << RETRO_DEVICE_ID_JOYPAD_START, 0, PassInput::bit(GameKey::ENTER)},
      {0, 1u << RETRO_DEVICE_ID_JOYPAD_SELECT, 0, PassInput::bit(GameKey::ESC)},
      {2, 1u << RETRO_DEVICE_ID_JOYPAD_L, 0, PassInput::bit(GameKey::O)},
      {0, 1u << RETRO_DEVICE_ID_JOYPAD_R, 0, PassInput::bit(GameKey::P)},
      {0, 1u << RETRO_DEVICE_ID_JOYPAD_X, 0, PassInput::bit(GameKey::L)},
      {0, 1u << RETRO_DEVICE_ID_JOYPAD_A, 0, 0},
      {0, 1u << RETRO_DEVICE_ID_JOYPAD_UP, 0, 0},
      {0, 0, -0x4001, PassInput::bit(GameKey::LEFT)},
      {3, 0, 0x4001, PassInput::bit(GameKey::RIGHT)},
      {0, 0, -0x4000, 0},
      {0, 0, 0x3000, 0},
  };
  for (const Case& c : cases) {
    LoadedCore core(corePath());
    ASSERT_TRUE(core.loadGame(nullptr));
    core.runWithPads();
    core.pads[c.port] = c.buttons;
    core.sticks[c.port] = c.stick;
    core.runWithPads();
    ASSERT_TRUE(core.lastPass);
    // Any button that goes down is a press, as on the desktop; the stick is not.
    const std::uint16_t press = c.buttons != 0 ? ANY : 0;
    EXPECT_EQ(core.lastPass->input, c.expected | press)
        << "port " << c.port << " buttons " << c.buttons << " stick " << c.stick;
    // Select is Esc, which ends the game on the title: no pass follows.
    core.runWithPads();
    if (c.expected == PassInput::bit(GameKey::ESC)) {
      EXPECT_TRUE(core.shutdownAsked);
      continue;
    }
    ASSERT_TRUE(core.lastPass);
    EXPECT_EQ(core.lastPass->input, c.expected) << "held on: no press";
  }
}

TEST(LibretroInput, NamesEveryControlAndTakesTheKeyboard) {
  LoadedCore core(corePath());
  ASSERT_TRUE(core.loadGame(nullptr));
  EXPECT_TRUE(core.keyboardCallbackSet);
  EXPECT_EQ(core.inputDescriptions.size(), 10u);
}

// Esc on the title ends the game: the core asks the frontend to close it,
// and no pass runs after.
TEST(LibretroInput, EscOnTheTitleEndsTheGame) {
  LoadedCore core(corePath());
  ASSERT_TRUE(core.loadGame(nullptr));
  PassInput esc;
  esc.press(GameKey::ESC);
  core.run(PassInput{});
  EXPECT_FALSE(core.shutdownAsked);
  core.run(esc);
  EXPECT_TRUE(core.shutdownAsked);
  core.run(PassInput{});
  EXPECT_FALSE(core.lastPass);
}

// Alt+Enter is the frontend's full screen, never the game's Enter: on the
// title it starts no game and counts as no press; Enter alone starts one.
TEST(LibretroInput, AltEnterStartsNoGame) {
  LoadedCore core(corePath());
  ASSERT_TRUE(core.loadGame(nullptr));
  PassInput alt;
  alt.press(GameKey::ALT);
  PassInput altEnter = alt;
  altEnter.press(GameKey::ENTER);
  for (const PassInput input : {PassInput{}, alt, altEnter, altEnter, alt, PassInput{}}) {
    core.run(input);
    ASSERT_TRUE(core.lastPass);
    EXPECT_FALSE(PassInput{core.lastPass->input}.isHeld(GameKey::ANY_KEY));
    EXPECT_EQ(core.lastPass->state, STATE_TITLE) << "input " << input.held;
  }
  PassInput enter;
  enter.press(GameKey::ENTER);
  core.run(enter);
  ASSERT_TRUE(core.lastPass);
  EXPECT_TRUE(PassInput{core.lastPass->input}.isHeld(GameKey::ANY_KEY));
  EXPECT_EQ(core.lastPass->state, STATE_COUNTDOWN);
}

TEST(LibretroPace, DeclaresTheDesktopsPaceAndPushesItsShareOfSound) {
  LoadedCore core(corePath());
  ASSERT_TRUE(core.loadGame(nullptr));
  const retro_system_av_info av = core.avInfo();
  EXPECT_EQ(av.geometry.base_width, 640u);
  EXPECT_EQ(av.geometry.base_height, 480u);
  EXPECT_DOUBLE_EQ(av.timing.fps, 94.0);
  EXPECT_DOUBLE_EQ(av.timing.sample_rate, 44000.0);
  std::size_t frames = 0;
  for (int i = 0; i < 94; ++i) {
    core.run(PassInput{});
    EXPECT_EQ(core.frameWidth, 640u);
    frames += core.audio.size() / 2;
  }
  EXPECT_EQ(frames, 44000u);
}

// The sound of every frame of a golden game is what the desktop's rules make
// of the sounds the simulator's game started in that pass: each on the first
// of six free channels (none free: dropped), mixed from the frame it started
// in at the volume the pass left, as SDL2_mixer adds and scales.
TEST(LibretroSound, EveryFramesSoundFollowsTheDesktopsRules) {
  const Demo demo = readDemo(fs::path(ZARNOVA_SOURCE_DIR) / "tests/golden/life.zdm");
  const DemoInput input(demo);
  LoadedCore core(corePath());
  const std::vector<std::uint8_t> start = startOf(demo);
  ASSERT_TRUE(core.loadGame(&start));
  Simulation sim(demo, headless::loadBmpInto);
  // The six effects as the core decodes them, indexed by SoundId.
  CoreMixer decoder(
      [](const std::string& path, std::vector<unsigned char>& bytes, std::string&) {
        return readWholeFile(std::string(ZARNOVA_SOURCE_DIR) + "/assets/" + path, 1 << 23, {},
                             bytes);
      },
      [](const std::string&) {});
  decoder.open(44000, SOUND_CHANNELS);
  std::array<std::span<const std::int16_t>, SOUND_COUNT> effects;
  for (int id = 0; id < SOUND_COUNT; ++id) {
    effects[static_cast<std::size_t>(id)] =
        decoder.samplesOf(decoder.loadSample(soundPath(static_cast<SoundId>(id))));
  }
  struct Channel {
    int sound = -1;
    std::size_t at = 0;
  };
  std::array<Channel, SOUND_CHANNELS> channels;
  int started = 0;
  int dropped = 0;
  for (std::uint32_t pass = 1; pass <= demo.passes; ++pass) {
    core.run(input.inputAt(pass));
    ASSERT_TRUE(sim.runPass());
    for (SoundId sound : sim.sounds()) {
      auto free = std::find_if(channels.begin(), channels.end(),
                               [](const Channel& c) { return c.sound < 0; });
      ++started;
      if (free == channels.end()) {
        ++dropped;
        continue;
      }
      *free = {sound, 0};
    }
    const int volume = (sim.world().sfxVolume * 128 + 127) / 255;
    std::vector<std::int16_t> expected(core.audio.size(), 0);
    for (Channel& c : channels) {
      if (c.sound < 0) continue;
      const auto& effect = effects[static_cast<std::size_t>(c.sound)];
      for (std::size_t i = 0; i < expected.size() && c.at < effect.size(); ++i, ++c.at) {
        const int mixed = volume > 0 ? expected[i] + effect[c.at] * volume / 128 : expected[i];
        expected[i] = static_cast<std::int16_t>(std::clamp(mixed, -32768, 32767));
      }
      if (c.at >= effect.size()) c.sound = -1;
    }
    ASSERT_EQ(core.audio, expected) << "the sound of pass " << pass;
  }
  EXPECT_GT(started, 100);
  std::cout << started << " sounds started, " << dropped << " with every channel busy\n";
}

// The player's own files in the frontend's system folder are read in place
// of the built-in ones; a broken one gets one line and the game goes on.
TEST(LibretroFiles, ThePlayersFilesComeFirstAndABrokenOneIsSaidOnce) {
  const fs::path system = fs::path(ZARNOVA_TEST_OUT) / "system";
  fs::remove_all(system);
  fs::create_directories(system / "zarnova/hangok");
  std::ofstream(system / "zarnova/hangok/robban.wav") << "RIFF, but no sound at all";
  std::ofstream(system / "zarnova/foell.bmp") << "BM and nothing more";
  fs::copy_file(fs::path(ZARNOVA_SOURCE_DIR) / "assets/hangok/jatlo.wav",
                system / "zarnova/hangok/elllo.wav");
  LoadedCore core(corePath(), system.string());
  ASSERT_TRUE(core.loadGame(nullptr));
  ASSERT_EQ(core.log.size(), 2u) << ::testing::PrintToString(core.log);
  // Windows puts its own separator between the folders: compared as '/'.
  const auto slashed = [](std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
  };
  const std::string all = slashed(core.log[0] + "\n" + core.log[1]);
  EXPECT_NE(all.find(slashed((system / "zarnova/hangok/robban.wav").string())), std::string::npos)
      << all;
  EXPECT_NE(all.find(slashed((system / "zarnova/foell.bmp").string())), std::string::npos) << all;
  for (int i = 0; i < 100; ++i)
    core.run(PassInput{});
  EXPECT_TRUE(core.lastPass);
}

// Nothing reaches standard output or error, not even from the decoders over
// damaged files: the core's lines go to the frontend's log alone.
TEST(LibretroFiles, NothingIsPrintedOnTheTerminal) {
  const fs::path system = fs::path(ZARNOVA_TEST_OUT) / "system-damaged";
  fs::remove_all(system);
  fs::create_directories(system / "zarnova/hangok");
  for (const char* name : {"felvesz.mp3", "ufojon.mp3", "robban.wav"}) {
    std::vector<unsigned char> bytes;
    ASSERT_EQ(readWholeFile(std::string(ZARNOVA_SOURCE_DIR) + "/assets/hangok/" + name, 1 << 23, {},
                            bytes),
              "");
    for (std::size_t i = 300; i < bytes.size(); i += 97)
      bytes[i] ^= 0x5A;  // damaged all along, past its first frame
    std::ofstream(system / "zarnova/hangok" / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  const fs::path printed = fs::path(ZARNOVA_TEST_OUT) / "printed.txt";
  std::fflush(stdout);
  std::fflush(stderr);
  const int out = dup(1);
  const int err = dup(2);
  const int sink = open(printed.string().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(sink, 1);
  dup2(sink, 2);
  {
    LoadedCore core(corePath(), system.string());
    core.loadGame(nullptr);
    for (int i = 0; i < 50; ++i)
      core.run(PassInput{});
    const std::vector<std::uint8_t> junk = {'Z', 'D'};
    core.unserialize(junk);
  }
  std::fflush(stdout);
  std::fflush(stderr);
  dup2(out, 1);
  dup2(err, 2);
  close(out);
  close(err);
  close(sink);
  EXPECT_EQ(fs::file_size(printed), 0u) << "printed: " << std::ifstream(printed).rdbuf();
}

}  // namespace
}  // namespace zarnova::test
