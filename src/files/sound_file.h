// What a sound file must be before a decoder sees it: a WAV or an MP3 file,
// no WAV chunk claiming more bytes than follow it, and no larger or longer
// than a sound effect can need. Only the bytes are read; nothing is decoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace zarnova {

// The game's longest effect plays for 5 s. A sound file may be larger and
// longer than that, but a file beyond these bounds is refused before it is
// decoded, so that no file can stall the start or take a great deal of
// memory: 30 s of 16-bit stereo at 48000 Hz take 5.5 MiB.
constexpr std::uint64_t MAX_SOUND_FILE_BYTES = 8 * 1024 * 1024;
constexpr double MAX_SOUND_SECONDS = 30.0;

enum class SoundFormat { WAV, MP3, OTHER };

// WAV: "RIFF" and "WAVE"; MP3: an ID3 tag or a frame sync at the start.
SoundFormat soundFormatOf(std::span<const unsigned char> bytes);

// How long the file plays, in seconds, as its headers tell: for a WAV file
// the "fmt " and "data" chunks, for an MP3 file its frame headers one by one
// (what lies between frames counts for nothing, as the decoder skips it).
// Counting stops once past `stopAfter`. Negative when the headers do not tell
// (a WAV without those chunks, or in a layout the decoder will refuse).
double soundSeconds(std::span<const unsigned char> bytes, double stopAfter);

// Why a file of that many bytes is not read at all; empty when it may be.
std::string checkSoundFileSize(std::uint64_t bytes);

// Why these bytes must not reach a decoder, in a few words; empty when they
// may: neither WAV nor MP3, a WAV chunk that claims more bytes than follow
// it (SDL would reserve what it claims), larger or longer than the bounds.
std::string checkSoundBytes(std::span<const unsigned char> bytes);

}  // namespace zarnova
