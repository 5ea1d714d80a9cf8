// The game's own pictures and sounds, built into the core (from the build's
// assets/, by embed_assets.cmake), so that it plays complete with nothing
// placed by hand.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace zarnova {

struct EmbeddedAsset {
  std::string_view path;  // as the game names it: "foell.bmp", "hangok/jatlo.wav"
  const unsigned char* bytes;
  std::size_t size;
};

extern const EmbeddedAsset EMBEDDED_ASSETS[];
extern const std::size_t EMBEDDED_ASSET_COUNT;

}  // namespace zarnova
