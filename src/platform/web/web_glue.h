// The functions of zarnova_glue.js as C++ sees them. Those marked "waits"
// suspend the game (through asyncify) until the browser has the answer.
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
// Starts fetching a file that zarnova_fetch_file will soon ask for.
void zarnova_prefetch(const char* path);
// Waits. A malloc'd copy of the file, or nullptr with the reason. With
// maxBytes above 0 a larger file is refused, the reason starting with
// tooLarge; with 0, the page's own limit and words apply.
unsigned char* zarnova_fetch_file(const char* path, int maxBytes, const char* tooLarge, int* size,
                                  char* reason, int reasonSize);
// Waits. Malloc'd R, G, B, A bytes of the decoded image, or nullptr with the reason.
unsigned char* zarnova_decode_image(const void* data, int size, const char* mimeType, int* width,
                                    int* height, char* reason, int reasonSize);

// The page's touch buttons and pads: the keys they can hold, handed over once
// a run (pageKeyTable's JSON); and, once a pass, which of those keys are held
// (count bytes, 0 or 1, in the key table's order), returning how many
// presses they have made so far.
void zarnova_page_set_keys(const char* table);
int zarnova_page_input_poll(unsigned char* held, int count);
// 1 once after a pad's pause button went down (seen at a poll), else 0.
int zarnova_page_pause_asked();
// Waits. The game has ended: the page says so, offers the recorded game
// (size bytes of a demo file; none when size is 0) and returns when the
// player asks to play again.
void zarnova_game_ended(const void* demo, int size);

int zarnova_audio_open(int mixRate, int channels);
void zarnova_audio_set_volume(int volume);
// Waits. A handle, or -1 with the reason.
int zarnova_audio_decode(const void* data, int size, char* reason, int reasonSize);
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
