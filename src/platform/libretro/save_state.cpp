// Writing and reading save states over the list of the game's state.
#include "platform/libretro/save_state.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "base/crc32.h"
#include "demo/world_fields.h"
#include "play/shields.h"

namespace zarnova {
namespace {

// Packs the World and the core's extras into one block of fixed size, and takes them back. A
// single list, visitWorldFields, is walked by different visitors: Sizer measures, FieldWriter
// writes, and FieldReader first checks and then applies. They must all move by the same number of
// bytes for a field, or whatever follows is misread. The block is the header, then the fields,
// then the extras. Reading changes the World only after the header, the checksum, the fields and
// the extras have passed.
constexpr std::array<unsigned char, 8> MARK = {'Z', 'A', 'R', 'N', 'O', 'V', 'A', 0x1A};
// The mark, the version, the size and the CRC-32 of everything after them.
constexpr std::size_t HEADER_SIZE = 8 + 4 + 4 + 4;
// 42 bytes, which must equal what visitEntity passes through the writer; a field added to the
// entity has to be added here too.
constexpr std::size_t ENTITY_SIZE = 4 + 4 + 8 * 1 + 3 * 8 + 2 * 1;
constexpr std::size_t BRICK_SIZE = 2 + 2;  // x and y; whether it stands, a bit apart

struct PoolRoom {
  // Must match the name the field list gives the pool, or poolRoom finds no room for it.
  std::string_view name;
  std::size_t records;
};
// A pool holds its live records and, for the flashes and blasts, up to 200
// retired ones that a new game keeps (and shots that hit the boss stay, not
// alive, until the level ends); the largest counts seen in a soak of 750,000
// wild passes were 73 shots, 71 bombs, 8 aliens, 24 impacts and 245
// explosions.
constexpr std::array<PoolRoom, 5> POOL_ROOMS = {{
    {"playerShots", 160},
    {"alienBombs", 160},
    {"impacts", 256},
    {"explosions", 288},
    {"aliens", 16},
}};

// The whole-number type an enum is stored as, or the type itself.
template <class T, bool = std::is_enum_v<T>>
struct BaseOf {
  using type = T;
};
// Chosen for enums alone, since a plain number has no underlying type to ask for.
template <class T>
struct BaseOf<T, true> {
  using type = std::underlying_type_t<T>;
};

// Little-endian writing at a cursor.
class Writer {
 public:
  // The cursor does not check the end of the span: the caller must provide the whole size
  // beforehand.
  explicit Writer(std::span<std::uint8_t> out) : out_(out) {}
  template <class T>
  void number(T value) {
    using U = std::make_unsigned_t<typename BaseOf<T>::type>;
    // Made unsigned first, so the shifts work on plain bits: -2 in 16 bits is written as FE FF,
    // and 0x1234 as 34 12.
    auto bits = static_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(U); ++i) {
      out_[at_++] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
  }
  // Leaves the bytes as they are; they read as zero because writeSaveState clears the block first.
  void skip(std::size_t bytes) { at_ += bytes; }
  std::size_t at() const { return at_; }

 private:
  std::span<std::uint8_t> out_;
  std::size_t at_ = 0;
};

// The mirror of Writer, with no check of the end either: readSaveState makes sure of the length
// before a Reader walks the fields.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> in) : in_(in) {}
  template <class T>
  T number() {
    using Base = typename BaseOf<T>::type;
    using U = std::make_unsigned_t<Base>;
    U bits = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i) {
      // The byte is widened before the shift, or the upper bytes of a 64-bit number would be lost.
      bits = static_cast<U>(bits | static_cast<U>(static_cast<U>(in_[at_++]) << (8 * i)));
    }
    // Going through the signed base type brings the sign back: FE FF becomes 0xFFFE and then -2.
    return static_cast<T>(static_cast<Base>(bits));
  }
  void skip(std::size_t bytes) { at_ += bytes; }
  std::size_t at() const { return at_; }

 private:
  std::span<const std::uint8_t> in_;
  std::size_t at_ = 0;
};

// Counts the bytes each field of the list takes.
struct Sizer {
  std::size_t bytes = 0;
  template <class T>
  void part(std::string_view, const T&, int) {
    bytes += sizeof(T);
  }
  void endWord() {}
  void real(std::string_view, const double&) { bytes += 8; }
  // A length byte and the full room, however many letters there are, so that the size does not
  // vary with the game.
  void text(std::string_view, const std::string&) { bytes += 1 + BONUS_LETTERS_ROOM; }
  // The count and the full room: the aliens take 2 + 16 * 42 = 674 bytes, even with none in play.
  void pool(std::string_view name, const EntityPool&) { bytes += 2 + poolRoom(name) * ENTITY_SIZE; }
  template <class Records>
  void records(std::string_view, const Records& r) {
    // No count is stored, so the writer and the reader must see the same number of records.
    bytes += r.size() * ENTITY_SIZE;
  }
  void bricks(std::string_view, std::string_view, const Shields&) {
    // The standing bits are rounded up to whole bytes: 12 bricks would need (12 + 7) / 8 = 2.
    bytes += MAX_SHIELD_BRICKS * BRICK_SIZE + (MAX_SHIELD_BRICKS + 7) / 8;
  }
  void beginRecord(std::string_view) {}
  void endRecord() {}
};

// With 8 channels this is 58 bytes and 2 more for each pad port. Change it together with
// writeExtras and readExtras, which follow this order.
constexpr std::size_t EXTRAS_SIZE = 4 + MIXER_MAX_CHANNELS * (2 + 4) + 4 + 2 + PAD_PORTS * 2;

// Writes every field of the list; says why not when a pool or the letters
// hold more than their room.
struct FieldWriter {
  Writer& w;
  // Empty while all fits. A problem does not stop the walk over the list, so the cursor must still
  // move by the field's full size.
  std::string why;
  template <class T>
  void part(std::string_view, const T& value, int) {
    w.number(value);
  }
  void endWord() {}
  void real(std::string_view, const double& value) {
    // The exact bits are stored, so the value comes back without rounding.
    w.number(std::bit_cast<std::uint64_t>(value));
  }
  void text(std::string_view name, const std::string& value) {
    if (value.size() > BONUS_LETTERS_ROOM) {
      why = std::string(name) + " holds more letters than a save state has room for";
      w.skip(1 + BONUS_LETTERS_ROOM);
      return;
    }
    w.number(static_cast<std::uint8_t>(value.size()));
    for (char letter : value)
      w.number(static_cast<std::uint8_t>(letter));
    w.skip(BONUS_LETTERS_ROOM - value.size());
  }
  void pool(std::string_view name, const EntityPool& pool) {
    const std::size_t room = poolRoom(name);
    const auto count = static_cast<std::size_t>(pool.count());
    if (count > room) {
      why = std::string(name) + " holds " + std::to_string(count) +
            " records, more than a save state has room for";
      w.skip(2 + room * ENTITY_SIZE);
      return;
    }
    // The count tells the reader how many records are real: 3 aliens fill 126 bytes after it, and
    // the other 13 places, 546 bytes, are skipped.
    w.number(static_cast<std::uint16_t>(count));
    for (std::int32_t i = 0; i < pool.count(); ++i)
      visitEntity(pool[i], *this);
    w.skip((room - count) * ENTITY_SIZE);
  }
  template <class Records>
  void records(std::string_view, const Records& records) {
    for (const Entity& e : records)
      visitEntity(e, *this);
  }
  void bricks(std::string_view, std::string_view, const Shields& shields) {
    // The clamp keeps the loop inside the array. The count is not written here; the reader finds
    // it among the numbers that came just before.
    const auto count =
        static_cast<std::size_t>(std::clamp(shields.brickCount, 0, MAX_SHIELD_BRICKS));
    for (std::size_t i = 0; i < count; ++i) {
      const ShieldBrick& b = shields.bricks[i];
      // Places are stored in 16 bits and standing in one bit, so other values would come back
      // changed. The loop goes on to keep the layout.
      if (b.x < INT16_MIN || b.x > INT16_MAX || b.y < INT16_MIN || b.y > INT16_MAX ||
          (b.alive != 0 && b.alive != 1)) {
        why = "a shield brick lies beyond what a save state holds";
      }
      w.number(static_cast<std::int16_t>(b.x));
      w.number(static_cast<std::int16_t>(b.y));
    }
    w.skip((MAX_SHIELD_BRICKS - count) * BRICK_SIZE);
    for (std::size_t byte = 0; byte < (MAX_SHIELD_BRICKS + 7) / 8; ++byte) {
      std::uint8_t bits = 0;
      for (std::size_t bit = 0; bit < 8; ++bit) {
        // Brick 10 is bit 2 of byte 1. Places past the count stay 0.
        const std::size_t i = byte * 8 + bit;
        if (i < count && shields.bricks[i].alive == 1)
          bits = static_cast<std::uint8_t>(bits | (1u << bit));
      }
      w.number(bits);
    }
  }
  void beginRecord(std::string_view) {}
  void endRecord() {}
};

// Reads every field of the list. With Apply false it only checks that the
// fields fit (pools and letters within their room, sprites that exist) and
// touches nothing; with Apply true it writes them into the World.
template <bool Apply>
struct FieldReader {
  Reader& r;
  std::string why;
  // The last few whole numbers read, by name, for the bricks' count.
  std::array<std::pair<std::string_view, std::int64_t>, 4> recent{};
  // Runs on without wrapping; the remainder picks the slot, so the fifth number replaces the
  // first.
  std::size_t nextRecent = 0;

  template <class T>
  void part(std::string_view name, T& value, int) {
    const T read = r.template number<T>();
    // Tested by type, not by name, so a sprite field added to the list later is checked as well.
    if constexpr (std::is_same_v<T, SpriteId>) {
      if (read >= SPRITE_COUNT) why = "a record shows a sprite the game does not have";
    }
    // Noted in the checking pass too: that pass leaves the World alone, so the World's own brick
    // count would be the old one.
    recent[nextRecent++ % recent.size()] = {name, static_cast<std::int64_t>(read)};
    if constexpr (Apply) value = read;
  }
  void endWord() {}
  void real(std::string_view, double& value) {
    const double read = std::bit_cast<double>(r.template number<std::uint64_t>());
    if constexpr (Apply) value = read;
  }
  void text(std::string_view name, std::string& value) {
    const auto length = r.template number<std::uint8_t>();
    if (length > BONUS_LETTERS_ROOM) {
      why = std::string(name) + " is longer than its room";
      // The length byte is already read, so just the room is left to skip.
      r.skip(BONUS_LETTERS_ROOM);
      return;
    }
    if constexpr (Apply) value.resize(length);
    for (std::size_t i = 0; i < length; ++i) {
      const auto letter = static_cast<char>(r.template number<std::uint8_t>());
      if constexpr (Apply) value[i] = letter;
    }
    r.skip(BONUS_LETTERS_ROOM - length);
  }
  void pool(std::string_view name, EntityPool& pool) {
    const std::size_t room = poolRoom(name);
    const auto count = r.template number<std::uint16_t>();
    if (count > room) {
      why = std::string(name) + " claims more records than its room";
      r.skip(room * ENTITY_SIZE);
      return;
    }
    if constexpr (Apply) pool.clear();
    for (std::size_t i = 0; i < count; ++i) {
      if constexpr (Apply) {
        // A blank record is added first and then filled in place, so the pool ends with exactly
        // count records.
        pool.append(Entity{});
        visitEntity(pool[static_cast<std::int32_t>(i)], *this);
      } else {
        // The checking pass still has to visit each record, to move the cursor and test its
        // sprite, so it reads into one that is thrown away.
        Entity scratch;
        visitEntity(scratch, *this);
      }
    }
    r.skip((room - count) * ENTITY_SIZE);
  }
  template <class Records>
  void records(std::string_view, Records& records) {
    for (Entity& e : records) {
      if constexpr (Apply) {
        visitEntity(e, *this);
      } else {
        Entity scratch = e;
        visitEntity(scratch, *this);
      }
    }
  }
  void bricks(std::string_view, std::string_view countName, Shields& shields) {
    // Stays -1 when the count is not among the last four numbers, and the test below refuses that.
    // The field list must therefore keep the count close before the bricks.
    std::int64_t count = -1;
    for (const auto& [name, value] : recent) {
      if (name == countName) count = value;
    }
    if (count < 0 || count > MAX_SHIELD_BRICKS) {
      why = "the shields claim more bricks than they have room for";
      r.skip(MAX_SHIELD_BRICKS * BRICK_SIZE + (MAX_SHIELD_BRICKS + 7) / 8);
      return;
    }
    const auto n = static_cast<std::size_t>(count);
    for (std::size_t i = 0; i < n; ++i) {
      const auto x = r.template number<std::int16_t>();
      const auto y = r.template number<std::int16_t>();
      if constexpr (Apply) {
        shields.bricks[i].x = x;
        shields.bricks[i].y = y;
      }
    }
    r.skip((MAX_SHIELD_BRICKS - n) * BRICK_SIZE);
    for (std::size_t byte = 0; byte < (MAX_SHIELD_BRICKS + 7) / 8; ++byte) {
      const auto bits = r.template number<std::uint8_t>();
      if constexpr (Apply) {
        // The second test stops at the last real brick; bits beyond it are ignored, and the places
        // past the count keep what they held.
        for (std::size_t bit = 0; bit < 8 && byte * 8 + bit < n; ++bit) {
          shields.bricks[byte * 8 + bit].alive = (bits >> bit) & 1u;
        }
      }
    }
  }
  void beginRecord(std::string_view) {}
  void endRecord() {}
};

void writeExtras(Writer& w, const CoreExtras& extras) {
  w.number(extras.mixer.volume);
  for (std::size_t c = 0; c < MIXER_MAX_CHANNELS; ++c) {
    w.number(extras.mixer.sample[c]);
    w.number(extras.mixer.position[c]);
  }
  w.number(extras.audioPhase);
  w.number(extras.input.keys);
  for (std::uint16_t buttons : extras.input.buttons)
    w.number(buttons);
}

// Returns a copy of its own, so the caller's extras stay untouched until they are accepted.
CoreExtras readExtras(Reader& r) {
  CoreExtras extras;
  extras.mixer.volume = r.number<std::int32_t>();
  for (std::size_t c = 0; c < MIXER_MAX_CHANNELS; ++c) {
    extras.mixer.sample[c] = r.number<std::int16_t>();
    extras.mixer.position[c] = r.number<std::uint32_t>();
  }
  extras.audioPhase = r.number<std::uint32_t>();
  extras.input.keys = r.number<std::uint16_t>();
  for (std::uint16_t& buttons : extras.input.buttons)
    buttons = r.number<std::uint16_t>();
  return extras;
}

std::size_t measureSize() {
  // An empty World serves, because pools and letters are counted by their room and not by what
  // they hold.
  static const World shape;  // the list's fields, for their sizes only
  Sizer sizer;
  visitWorldFields(shape, sizer);
  return HEADER_SIZE + sizer.bytes + EXTRAS_SIZE;
}

}  // namespace

std::size_t poolRoom(std::string_view poolName) {
  for (const PoolRoom& room : POOL_ROOMS) {
    if (room.name == poolName) return room.records;
  }
  // An unknown pool has no room, so saving one that holds a record fails with a message instead of
  // shifting the fields after it.
  return 0;
}

std::size_t saveStateSize() {
  // Measured on the first call and kept, so the frontend gets the same size each time.
  static const std::size_t size = measureSize();
  return size;
}

bool writeSaveState(const World& world, const CoreExtras& extras, std::span<std::uint8_t> out,
                    std::string& why) {
  const std::size_t size = saveStateSize();
  if (out.size() < size) {
    why = "the frontend gave " + std::to_string(out.size()) + " bytes for a state of " +
          std::to_string(size);
    return false;
  }
  // A larger buffer is accepted, but just this part is written and covered by the checksum.
  out = out.first(size);
  // Clears the places that are skipped later, so the same game gives the same bytes and the same
  // checksum, whatever the buffer held.
  std::fill(out.begin(), out.end(), std::uint8_t{0});
  Writer w(out);
  for (unsigned char c : MARK)
    w.number(static_cast<std::uint8_t>(c));
  w.number(SAVE_STATE_VERSION);
  w.number(static_cast<std::uint32_t>(size));
  w.skip(4);  // the CRC, last
  FieldWriter fields{w, {}};
  visitWorldFields(world, fields);
  // On this path the buffer already holds part of a state, with its checksum still zero.
  if (!fields.why.empty()) {
    why = fields.why;
    return false;
  }
  writeExtras(w, extras);
  const std::uint32_t crc = crc32Of(out.subspan(HEADER_SIZE));
  // The checksum sits in the last 4 bytes of the header, at 16, and covers everything from byte 20
  // on, so it must come after the fields and the extras.
  Writer(out.subspan(HEADER_SIZE - 4)).number(crc);
  return true;
}

bool readSaveState(std::span<const std::uint8_t> bytes, World& world, CoreExtras& extras,
                   const std::function<bool(const CoreExtras&)>& acceptExtras, std::string& why) {
  const std::size_t size = saveStateSize();
  // The length is tested first, so that neither the comparison nor the header's numbers read past
  // the end.
  if (bytes.size() < HEADER_SIZE || !std::equal(MARK.begin(), MARK.end(), bytes.begin())) {
    why = "it is no state of this game";
    return false;
  }
  Reader header(bytes.subspan(MARK.size()));
  const auto version = header.number<std::uint32_t>();
  const auto claimed = header.number<std::uint32_t>();
  const auto crc = header.number<std::uint32_t>();
  // Comes before the size, since another version may well have another size and this is the
  // clearer message.
  if (version != SAVE_STATE_VERSION) {
    why = "it is of version " + std::to_string(version) + ", this core reads version " +
          std::to_string(SAVE_STATE_VERSION);
    return false;
  }
  // Both the size the header claims and the bytes at hand must do; past this point the readers
  // cannot run off the end.
  if (claimed != size || bytes.size() < size) {
    why = "it is " + std::to_string(std::min<std::size_t>(bytes.size(), claimed)) +
          " bytes, a state is " + std::to_string(size);
    return false;
  }
  // Drops what a frontend's larger buffer holds after the state, which the checksum does not
  // cover.
  bytes = bytes.first(size);
  if (crc32Of(bytes.subspan(HEADER_SIZE)) != crc) {
    why = "its checksum is wrong: it was damaged";
    return false;
  }
  // Checked whole first, then taken: never half a state.
  Reader check(bytes.subspan(HEADER_SIZE));
  // A right checksum shows undamaged bytes, not that the counts and sprites fit this game, so the
  // fields are walked once without storing.
  FieldReader<false> checker{check, {}};
  visitWorldFields(world, checker);
  if (!checker.why.empty()) {
    why = checker.why;
    return false;
  }
  // Goes on with the same reader, which now stands just past the fields.
  const CoreExtras read = readExtras(check);
  // The last test that can fail, made before the World changes. A callback that takes the extras
  // at once therefore stays in step with the World.
  if (!acceptExtras(read)) {
    why = "it names sounds this core does not hold";
    return false;
  }
  // Starts again from the first field; these are the same bytes the check has passed.
  Reader apply(bytes.subspan(HEADER_SIZE));
  FieldReader<true> taker{apply, {}};
  visitWorldFields(world, taker);
  // Must follow the walk, since it works on the shields just read.
  indexBricks(world.shields);
  extras = read;
  return true;
}

}  // namespace zarnova
