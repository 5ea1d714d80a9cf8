// The dump writes the list of the game's state (demo/world_fields.h) as it
// is: every field the hash covers, by the names of the list. Records in
// pools and arrays leave out their fields at 0, which most kinds never use;
// the shields' bricks are written as runs of neighbours in a row.
#include "world_json.h"

#include <bit>
#include <string_view>
#include <type_traits>

#include "demo/state_hash.h"
#include "demo/world_fields.h"

namespace zarnova {
namespace {

using nlohmann::json;

class JsonWriter {
 public:
  template <class T>
  void part(std::string_view name, const T& value, int) {
    if constexpr (std::is_enum_v<T>) {
      put(name, static_cast<int>(value));
    } else if constexpr (sizeof(T) == 1) {
      put(name, static_cast<int>(value));
    } else {
      put(name, value);
    }
  }
  void endWord() {}
  void real(std::string_view name, double value) { put(name, value); }
  void text(std::string_view name, const std::string& value) { put(name, value); }
  void pool(std::string_view name, const EntityPool& pool) {
    json list = json::array();
    for (std::int32_t i = 0; i < pool.count(); ++i)
      list.push_back(record(pool[i]));
    out()[std::string(name)] = std::move(list);
  }
  template <class Records>
  void records(std::string_view name, const Records& records) {
    json list = json::array();
    for (const Entity& e : records)
      list.push_back(record(e));
    out()[std::string(name)] = std::move(list);
  }
  // [x, y, alive, n]: n bricks from (x, y) to the right, alike in alive.
  void bricks(std::string_view name, std::string_view, const Shields& shields) {
    json runs = json::array();
    for (std::int32_t i = 0; i < shields.brickCount; ++i) {
      const ShieldBrick& b = shields.bricks[static_cast<std::size_t>(i)];
      if (!runs.empty()) {
        json& last = runs.back();
        const int n = last[3].get<int>();
        if (last[1] == b.y && last[2] == b.alive && last[0].get<int>() + n == b.x) {
          last[3] = n + 1;
          continue;
        }
      }
      runs.push_back({b.x, b.y, b.alive, 1});
    }
    out()[std::string(name)] = std::move(runs);
  }
  void beginRecord(std::string_view name) {
    nested_ = json::object();
    nestedName_ = name;
    inRecord_ = true;
  }
  void endRecord() {
    inRecord_ = false;
    top_[nestedName_] = std::move(nested_);
  }

  json take() { return std::move(top_); }

 private:
  json& out() { return inRecord_ ? nested_ : top_; }
  template <class T>
  void put(std::string_view name, const T& value) {
    if (skipZero_ && isZero(value)) return;
    out()[std::string(name)] = value;
  }
  template <class T>
  static bool isZero(const T& value) {
    if constexpr (std::is_same_v<T, double>) {
      return std::bit_cast<std::uint64_t>(value) == 0;  // -0.0 is written
    } else {
      return value == T{};
    }
  }

  static json record(const Entity& e) {
    JsonWriter fields;
    fields.skipZero_ = true;
    visitEntity(e, fields);
    return fields.take();
  }

  json top_ = json::object();
  json nested_;
  std::string nestedName_;
  bool inRecord_ = false;
  bool skipZero_ = false;
};

}  // namespace

json worldToJson(const World& w, const std::vector<SoundId>& sounds) {
  JsonWriter writer;
  visitWorldFields(w, writer);
  json out = writer.take();
  out["hash"] = hashToHex(hashWorld(w));
  json soundNames = json::array();
  for (SoundId id : sounds)
    soundNames.push_back(SOUND_NAMES[id]);
  out["sounds"] = soundNames;
  return out;
}

}  // namespace zarnova
