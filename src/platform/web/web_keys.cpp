// The browser's keyboard map and the page's part of the key table, both made
// from the key table.
#include "platform/web/web_keys.h"

#include "door/key_table.h"

namespace zarnova {

WebKey webKeyOf(std::string_view code) {
  // An empty code would otherwise match a row that leaves one of its names empty.
  if (code.empty()) return {};
  for (const KeyRow& row : KEY_TABLE) {
    if (code == row.main.web) return {row.scanCode, KeySlot::MAIN};
    if (code == row.twin.web) return {row.scanCode, KeySlot::TWIN};
  }
  return {};
}

std::string pageKeyTable() {
  std::string json = "{\"keys\":[";
  for (const KeyRow& row : KEY_TABLE) {
    // The comma goes before every row but ESC's, so ESC has to stay the first row of KEY_TABLE or
    // the JSON breaks.
    if (row.key != GameKey::ESC) json += ',';
    // Names go in unescaped, so they must hold no quote or backslash.
    json += "{\"code\":\"" + std::string(row.main.web) + "\",\"buttons\":[";
    bool first = true;
    for (int button = 0; button < PAD_BUTTON_COUNT; ++button) {
      // A row whose mask holds buttons 0 and 9 gives [0,9].
      if ((row.pad & padBit(static_cast<PadButton>(button))) == 0) continue;
      if (!first) json += ',';
      json += std::to_string(button);
      first = false;
    }
    json += "],\"stick\":" + std::to_string(row.stick) + '}';
  }
  json += "],\"pauseButton\":" + std::to_string(static_cast<int>(PAD_PAUSE_BUTTON));
  json += ",\"stickDeadZonePercent\":" + std::to_string(STICK_DEAD_ZONE_PERCENT) + '}';
  return json;
}

}  // namespace zarnova
