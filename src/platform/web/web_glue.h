// The functions of zarnova_glue.js as C++ sees them. None of them waits: what
// the browser answers later comes back through a callback.
#pragma once

#include <cstddef>

extern "C" {

int zarnova_canvas_open();
void zarnova_canvas_show(const void* rgbaPixels);
void zarnova_toggle_fullscreen();
// A line of text under the picture.
void zarnova_page_note(const char* text);
// window.zarnovaDemoResult: {passes, hash} or, with an error, {error}.
void zarnova_demo_result(int passes, const char* hash, const char* error);
// Start-up and a demo's replay take their files from the page before they
// begin: each file is fetched (and a bitmap or sound decoded) ahead, and
// taken at once when the game asks for it.
//
// Starts fetching a file of the page's folder. With maxBytes above 0 a
// larger file is refused, the reason starting with tooLarge; with 0, the
// page's own limit and words apply.
void zarnova_prefetch(const char* path, int maxBytes, const char* tooLarge);
// Calls done(data), from a browser task of its own, once every file and
// decoding asked for ahead is had or refused.
void zarnova_when_ready(void (*done)(void*), void* data);
// A malloc'd copy of a file fetched ahead, or nullptr with the reason. The
// file stays had until zarnova_forget_ahead.
unsigned char* zarnova_fetched_file(const char* path, int* size, char* reason, int reasonSize);
// Lets go of every file, image and sound had ahead and not yet taken.
void zarnova_forget_ahead();
// Starts decoding an image file (bytes of the file at path) with the browser's decoder.
void zarnova_predecode_image(const char* path, const void* data, int size, const char* mimeType);
// Malloc'd R, G, B, A bytes of the image decoded ahead for path, or nullptr
// with the reason.
unsigned char* zarnova_decoded_image(const char* path, int* width, int* height, char* reason,
                                     int reasonSize);

// The page's touch buttons and pads: the keys they can hold, handed over once
// a run (pageKeyTable's JSON); and, once a pass, which of those keys are held
// (count bytes, 0 or 1, in the key table's order), returning how many
// presses they have made so far.
void zarnova_page_set_keys(const char* table);
int zarnova_page_input_poll(unsigned char* held, int count);
// 1 once after a pad's pause button went down (seen at a poll), else 0.
int zarnova_page_pause_asked();
// The game has ended: the page says so, offers the recorded game (size
// bytes of a demo file, copied at once; none when size is 0) and calls
// again(data) when the player asks to play again.
void zarnova_game_ended(const void* demo, int size, void (*again)(void*), void* data);

int zarnova_audio_open(int mixRate, int channels);
void zarnova_audio_set_volume(int volume);
// Starts decoding WAV or MP3 bytes (the file at path) at the game's mix rate.
void zarnova_predecode_audio(const char* path, const void* data, int size, int mixRate);
// A handle to the sound decoded ahead for path, or -1 with the reason.
int zarnova_audio_decoded(const char* path, char* reason, int reasonSize);
int zarnova_audio_play(int handle);
void zarnova_audio_free(int handle);
// 1: suspends the audio context (a pause); 0: lets it run again.
void zarnova_audio_hold(int held);
void zarnova_audio_close();
}

namespace zarnova {

// Room for the reason a browser call gives for a failure.
constexpr std::size_t WEB_REASON_SIZE = 256;

}  // namespace zarnova
