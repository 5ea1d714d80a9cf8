// Reading just enough of a WAV or MP3 file to know what it is and how long it
// plays. The MP3 frame header gives each frame's length in bytes and in
// samples: walking from frame to frame adds up the playing time without
// decoding a single one.
#include "files/sound_file.h"

#include <array>
#include <cstring>
#include <optional>

#include "base/little_endian.h"

namespace zarnova {
namespace {

using Bytes = std::span<const unsigned char>;

constexpr std::size_t RIFF_HEADER = 12;  // "RIFF", length, "WAVE"
constexpr std::size_t CHUNK_HEADER = 8;  // id, length
constexpr std::uint64_t MIB = 1024 * 1024;

bool startsWith(Bytes bytes, std::size_t at, const char* text) {
  const std::size_t n = std::strlen(text);
  return at + n <= bytes.size() && std::memcmp(bytes.data() + at, text, n) == 0;
}

// ---- WAV ---------------------------------------------------------------

struct WavChunk {
  std::size_t at = 0;  // where its contents start
  std::uint64_t length = 0;
};

// The chunks that matter for the playing time, and the first chunk that
// claims more bytes than follow it.
struct WavLayout {
  std::optional<WavChunk> format;
  std::optional<WavChunk> data;
  std::string problem;
};

WavLayout readWavLayout(Bytes bytes) {
  WavLayout layout;
  std::size_t at = RIFF_HEADER;
  while (at + CHUNK_HEADER <= bytes.size()) {
    const unsigned char* header = bytes.data() + at;
    const std::uint64_t length = readLe32(header + 4);
    const std::uint64_t left = bytes.size() - at - CHUNK_HEADER;
    if (length > left) {
      layout.problem = "its WAV chunk \"" + std::string(header, header + 4) + "\" claims " +
                       std::to_string(length) + " bytes, but only " + std::to_string(left) +
                       " follow";
      return layout;
    }
    const WavChunk chunk{at + CHUNK_HEADER, length};
    if (std::memcmp(header, "fmt ", 4) == 0 && !layout.format) layout.format = chunk;
    if (std::memcmp(header, "data", 4) == 0 && !layout.data) layout.data = chunk;
    at += CHUNK_HEADER + length + (length & 1);  // chunks are padded to even lengths
  }
  return layout;
}

// The format tags SDL decodes, and where their fields sit in "fmt ".
constexpr std::uint32_t TAG_PCM = 0x0001;
constexpr std::uint32_t TAG_MS_ADPCM = 0x0002;
constexpr std::uint32_t TAG_FLOAT = 0x0003;
constexpr std::uint32_t TAG_ALAW = 0x0006;
constexpr std::uint32_t TAG_MULAW = 0x0007;
constexpr std::uint32_t TAG_IMA_ADPCM = 0x0011;
constexpr std::uint32_t TAG_EXTENSIBLE = 0xFFFE;
constexpr std::size_t FMT_BASIC_LENGTH = 16;
constexpr std::size_t FMT_RATE_AT = 4;
constexpr std::size_t FMT_BLOCK_ALIGN_AT = 12;
constexpr std::size_t FMT_SAMPLES_PER_BLOCK_AT = 18;  // ADPCM, after the extension size
constexpr std::size_t FMT_SUBFORMAT_AT = 24;          // extensible: the tag heads the GUID

double wavSeconds(Bytes bytes) {
  const WavLayout layout = readWavLayout(bytes);
  if (!layout.format || !layout.data || layout.format->length < FMT_BASIC_LENGTH) return -1;
  const unsigned char* fmt = bytes.data() + layout.format->at;
  std::uint32_t tag = readLe16(fmt);
  if (tag == TAG_EXTENSIBLE && layout.format->length >= FMT_SUBFORMAT_AT + 2) {
    tag = readLe16(fmt + FMT_SUBFORMAT_AT);
  }
  const std::uint32_t rate = readLe32(fmt + FMT_RATE_AT);
  const std::uint64_t blockAlign = readLe16(fmt + FMT_BLOCK_ALIGN_AT);
  if (rate == 0 || blockAlign == 0) return -1;
  const std::uint64_t blocks = layout.data->length / blockAlign;
  const bool partBlock = layout.data->length % blockAlign != 0;
  std::uint64_t frames = 0;
  if (tag == TAG_MS_ADPCM || tag == TAG_IMA_ADPCM) {
    if (layout.format->length < FMT_SAMPLES_PER_BLOCK_AT + 2) return -1;
    const std::uint64_t perBlock = readLe16(fmt + FMT_SAMPLES_PER_BLOCK_AT);
    frames = (blocks + (partBlock ? 1 : 0)) * perBlock;
  } else if (tag == TAG_PCM || tag == TAG_FLOAT || tag == TAG_ALAW || tag == TAG_MULAW) {
    frames = blocks;
  } else {
    return -1;
  }
  return static_cast<double>(frames) / rate;
}

// ---- MP3 ---------------------------------------------------------------

constexpr std::size_t FRAME_HEADER = 4;
constexpr std::size_t ID3_HEADER = 10;
constexpr unsigned char ID3_FOOTER_FLAG = 0x10;
constexpr unsigned char PADDING_BIT = 0x02;

// Versions by their two header bits: 0 MPEG 2.5, 1 none, 2 MPEG 2, 3 MPEG 1.
constexpr int MPEG_1 = 3;
constexpr int MPEG_RESERVED = 1;
constexpr std::array<std::uint32_t, 3> MPEG_1_RATES = {44100, 48000, 32000};

// Bit rates in kbit/s by bit-rate index; index 0 is a free-format frame.
using BitRates = std::array<std::uint32_t, 15>;
constexpr BitRates MPEG_1_LAYER_1 = {0,   32,  64,  96,  128, 160, 192, 224,
                                     256, 288, 320, 352, 384, 416, 448};
constexpr BitRates MPEG_1_LAYER_2 = {0,   32,  48,  56,  64,  80,  96, 112,
                                     128, 160, 192, 224, 256, 320, 384};
constexpr BitRates MPEG_1_LAYER_3 = {0,   32,  40,  48,  56,  64,  80, 96,
                                     112, 128, 160, 192, 224, 256, 320};
constexpr BitRates MPEG_2_LAYER_1 = {0,   32,  48,  56,  64,  80,  96, 112,
                                     128, 144, 160, 176, 192, 224, 256};
constexpr BitRates MPEG_2_LAYERS_2_3 = {0,  8,  16, 24,  32,  40,  48, 56,
                                        64, 80, 96, 112, 128, 144, 160};

struct Mp3Frame {
  std::size_t length = 0;  // 0: free format, the length is not in the header
  std::uint32_t samples = 0;
  std::uint32_t rate = 0;
};

std::optional<Mp3Frame> mp3FrameAt(Bytes bytes, std::size_t at) {
  if (at + FRAME_HEADER > bytes.size()) return std::nullopt;
  const unsigned char* h = bytes.data() + at;
  if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return std::nullopt;
  const int version = (h[1] >> 3) & 3;
  const int layer = 4 - ((h[1] >> 1) & 3);  // 4 is the reserved layer
  const int bitRateIndex = h[2] >> 4;
  const int rateIndex = (h[2] >> 2) & 3;
  const std::uint32_t padding = (h[2] & PADDING_BIT) != 0 ? 1 : 0;
  if (version == MPEG_RESERVED || layer == 4 || bitRateIndex == 15 || rateIndex == 3) {
    return std::nullopt;
  }
  const bool mpeg1 = version == MPEG_1;
  const int rateShift = mpeg1 ? 0 : (version == 2 ? 1 : 2);
  Mp3Frame frame;
  frame.rate = MPEG_1_RATES[static_cast<std::size_t>(rateIndex)] >> rateShift;
  frame.samples = layer == 1 ? 384 : (layer == 3 && !mpeg1 ? 576 : 1152);
  const BitRates& rates = mpeg1 ? (layer == 1   ? MPEG_1_LAYER_1
                                   : layer == 2 ? MPEG_1_LAYER_2
                                                : MPEG_1_LAYER_3)
                                : (layer == 1 ? MPEG_2_LAYER_1 : MPEG_2_LAYERS_2_3);
  const std::uint64_t bitRate = rates[static_cast<std::size_t>(bitRateIndex)] * 1000ull;
  if (bitRate == 0) return frame;
  // Bytes per frame: samples / 8 bits per byte x bit rate / sample rate; a
  // layer I frame counts in 4-byte slots.
  if (layer == 1) {
    frame.length = static_cast<std::size_t>((12 * bitRate / frame.rate + padding) * 4);
  } else {
    frame.length = static_cast<std::size_t>(frame.samples / 8 * bitRate / frame.rate + padding);
  }
  return frame;
}

// A free-format frame runs up to the next frame with the same header (the
// padding bit aside), or to the end.
std::size_t freeFormatLength(Bytes bytes, std::size_t at) {
  const unsigned char* h = bytes.data() + at;
  for (std::size_t next = at + FRAME_HEADER; next + FRAME_HEADER <= bytes.size(); ++next) {
    const unsigned char* n = bytes.data() + next;
    if (n[0] == h[0] && n[1] == h[1] && (n[2] & ~PADDING_BIT) == (h[2] & ~PADDING_BIT)) {
      return next - at;
    }
  }
  return bytes.size() - at;
}

// An ID3v2 tag at the start: 10 bytes of header, its size in four 7-bit
// bytes, and a footer of 10 more when its flag says so.
std::size_t id3TagLength(Bytes bytes) {
  if (!startsWith(bytes, 0, "ID3") || bytes.size() < ID3_HEADER) return 0;
  std::size_t size = 0;
  for (std::size_t i = 6; i < ID3_HEADER; ++i)
    size = size << 7 | (bytes[i] & 0x7F);
  const std::size_t footer = (bytes[5] & ID3_FOOTER_FLAG) != 0 ? ID3_HEADER : 0;
  return ID3_HEADER + size + footer;
}

double mp3Seconds(Bytes bytes, double stopAfter) {
  double seconds = 0;
  std::size_t at = id3TagLength(bytes);
  while (at + FRAME_HEADER <= bytes.size() && seconds <= stopAfter) {
    const std::optional<Mp3Frame> frame = mp3FrameAt(bytes, at);
    if (!frame) {
      ++at;  // the decoder looks for the next frame byte by byte
      continue;
    }
    seconds += static_cast<double>(frame->samples) / frame->rate;
    at += frame->length != 0 ? frame->length : freeFormatLength(bytes, at);
  }
  return seconds;
}

std::string mebibytes(std::uint64_t bytes) {
  return std::to_string(bytes / MIB) + " MiB";
}

}  // namespace

SoundFormat soundFormatOf(Bytes bytes) {
  if (startsWith(bytes, 0, "RIFF") && startsWith(bytes, 8, "WAVE")) return SoundFormat::WAV;
  if (startsWith(bytes, 0, "ID3")) return SoundFormat::MP3;
  if (bytes.size() >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0) return SoundFormat::MP3;
  return SoundFormat::OTHER;
}

double soundSeconds(Bytes bytes, double stopAfter) {
  switch (soundFormatOf(bytes)) {
    case SoundFormat::WAV:
      return wavSeconds(bytes);
    case SoundFormat::MP3:
      return mp3Seconds(bytes, stopAfter);
    case SoundFormat::OTHER:
      break;
  }
  return -1;
}

std::string checkSoundFileSize(std::uint64_t bytes) {
  if (bytes <= MAX_SOUND_FILE_BYTES) return {};
  return "it holds " + std::to_string(bytes) + " bytes, more than the " +
         mebibytes(MAX_SOUND_FILE_BYTES) + " a sound effect may take";
}

std::string checkSoundBytes(Bytes bytes) {
  if (std::string problem = checkSoundFileSize(bytes.size()); !problem.empty()) return problem;
  const SoundFormat format = soundFormatOf(bytes);
  if (format == SoundFormat::OTHER) return "it is neither a WAV nor an MP3 file";
  if (format == SoundFormat::WAV) {
    if (std::string problem = readWavLayout(bytes).problem; !problem.empty()) return problem;
  }
  if (soundSeconds(bytes, MAX_SOUND_SECONDS) > MAX_SOUND_SECONDS) {
    return "it plays for more than " + std::to_string(static_cast<int>(MAX_SOUND_SECONDS)) +
           " s, longer than a sound effect may last";
  }
  return {};
}

}  // namespace zarnova
