// Reading a Windows bitmap into an image. The size the header claims is read
// and checked here first, so that no file can make SDL allocate a surface
// larger than the image; SDL's decoder then reads and converts the pixels.
//
// Alpha: the image keeps what SDL's conversion to ARGB8888 gives. Bitmaps
// without an alpha channel (palettes, 16 and 24 bits, 32 bits whose alpha
// bytes are all zero) come out opaque, 0xFF; a bitmap with real alpha keeps
// it. The game does not care: its transparent key ignores alpha.
#include "platform/sdl/sdl_bitmap.h"

#include <SDL.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "files/asset_file.h"
#include "files/bmp_header.h"

namespace zarnova {
namespace {

constexpr std::size_t BYTES_PER_PIXEL = sizeof(Color);

// Why a load failed; empty while all is well.
using Failure = std::string;

struct StreamCloser {
  void operator()(SDL_RWops* stream) const { SDL_RWclose(stream); }
};
using StreamPtr = std::unique_ptr<SDL_RWops, StreamCloser>;

struct SurfaceFreer {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFreer>;

std::string sdlError(const char* fallback) {
  const char* error = SDL_GetError();
  return (error != nullptr && *error != '\0') ? error : fallback;
}

// Reads the width and height from the headers without decoding anything and
// puts the stream back where it was, for SDL's decoder to start over.
Failure readClaimedSize(SDL_RWops* stream, BmpClaimedSize& size) {
  const Sint64 start = SDL_RWtell(stream);
  std::array<unsigned char, BMP_PROBE_SIZE> probe{};
  const std::size_t got = SDL_RWread(stream, probe.data(), 1, probe.size());
  if (start < 0 || SDL_RWseek(stream, start, RW_SEEK_SET) != start) {
    return "cannot seek back to the start of the file";
  }
  return readBmpClaimedSize(std::span(probe).first(got), size);
}

// Copies an ARGB8888 surface row by row: its rows may be padded.
std::vector<Color> copyPixels(SDL_Surface* surface) {
  const auto width = static_cast<std::size_t>(surface->w);
  const auto height = static_cast<std::size_t>(surface->h);
  std::vector<Color> pixels(width * height);
  const auto* rows = static_cast<const unsigned char*>(surface->pixels);
  for (std::size_t y = 0; y < height; ++y) {
    std::memcpy(&pixels[y * width], rows + y * static_cast<std::size_t>(surface->pitch),
                width * BYTES_PER_PIXEL);
  }
  return pixels;
}

// Converts a decoded surface to 0xAARRGGBB pixels in `loaded`.
Failure convertInto(SDL_Surface* decoded, Image& loaded) {
  const SurfacePtr converted(SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0));
  if (!converted) return sdlError("cannot convert it to 32-bit colour");
  if (converted->w != decoded->w || converted->h != decoded->h ||
      static_cast<std::size_t>(converted->pitch) <
          static_cast<std::size_t>(converted->w) * BYTES_PER_PIXEL) {
    return "conversion to 32-bit colour gave a surface of the wrong shape";
  }
  if (SDL_LockSurface(converted.get()) != 0) return sdlError("cannot read the converted pixels");
  loaded.pixels = copyPixels(converted.get());
  SDL_UnlockSurface(converted.get());
  loaded.width = converted->w;
  loaded.height = converted->h;
  return {};
}

// Decodes the whole stream into `loaded`, checking the size before SDL sees
// the file and again after it decoded it.
Failure decode(SDL_RWops* stream, const Image& image, Image& loaded) {
  BmpClaimedSize claimed;
  if (Failure failure = readClaimedSize(stream, claimed); !failure.empty()) return failure;
  if (Failure failure = checkBmpFits(claimed.width, claimed.height, image.width, image.height);
      !failure.empty()) {
    return failure;
  }
  SDL_ClearError();
  const SurfacePtr decoded(SDL_LoadBMP_RW(stream, 0));
  if (!decoded) return sdlError("SDL's decoder refused it");
  if (Failure failure = checkBmpFits(decoded->w, decoded->h, image.width, image.height);
      !failure.empty()) {
    return "decoded " + failure;
  }
  return convertInto(decoded.get(), loaded);
}

void reportFailure(const std::string& name, const Failure& failure) {
  const std::string line = "zarnova: cannot load " + name + ": " + failure + "\n";
  std::fputs(line.c_str(), stderr);
}

// Loads from an opened stream (or reports why it could not be opened) and
// touches the image only when everything went well.
bool loadFromStream(StreamPtr stream, const Failure& openFailure, const std::string& name,
                    Image& image) {
  Image loaded;
  const Failure failure = stream ? decode(stream.get(), image, loaded) : openFailure;
  if (!failure.empty()) {
    reportFailure(name, failure);
    return false;
  }
  image = std::move(loaded);
  return true;
}

}  // namespace

bool loadBmpInto(const std::string& path, Image& image) {
  Failure failure;
  AssetFile file(path, failure);
  StreamPtr stream;
  if (file.isOpen()) {
    errno = 0;
    std::FILE* opened = file.release();
    if (opened != nullptr) {
      SDL_ClearError();
      stream.reset(SDL_RWFromFP(opened, SDL_TRUE));
      if (!stream) std::fclose(opened);
    }
    if (!stream) failure = errno != 0 ? std::strerror(errno) : sdlError("cannot open the file");
  }
  return loadFromStream(std::move(stream), failure, path, image);
}

bool loadBmpFromMemory(const void* data, std::size_t size, const std::string& name, Image& image) {
  constexpr std::size_t MAX_STREAM_SIZE = 0x7FFFFFFF;  // SDL takes the size as an int
  if (size > MAX_STREAM_SIZE) {
    reportFailure(name, "too large for a bitmap");
    return false;
  }
  SDL_ClearError();
  StreamPtr stream(SDL_RWFromConstMem(data, static_cast<int>(size)));
  return loadFromStream(std::move(stream), sdlError("cannot read it from memory"), name, image);
}

}  // namespace zarnova
