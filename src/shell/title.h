// The title screen: seven lines of text in Hungarian or English over a spray
// of 21 dots flying out from the centre.
#pragma once

#include <array>
#include <string_view>

namespace zarnova {

struct World;

struct TitleLine {
  int x;  // CENTRED, or the column of the first character
  int y;
  std::string_view hungarian;
  std::string_view english;
};

constexpr int CENTRED = -1;

constexpr std::array<TitleLine, 7> TITLE_LINES = {{
    {CENTRED, 5, "-= ZELMIRA =-", "-= ZARNOVA =-"},
    {CENTRED, 20, "KESZITETTE A ZARNOVA CSAPAT, 2026 - v.1.0",
     "MADE BY THE ZARNOVA TEAM, 2026 - v.1.0"},
    {5, 80, "KEZDES: <ENTER>; KILEPES: <ESC>; IN ENGLISH: <L>",
     "BEGIN: <ENTER>; EXIT: <ESC>; MAGYARUL: <L>"},
    {10, 140, "JATEK KOZBENI GOMBOK:", "IN GAME KEYS:"},
    {5, 160, "MOZGAS: JOBBRA-BALRA NYIL; TUZ: <CTRL> vagy <SPACE>; KILEPES: <Q>",
     "MOVE: RIGHT-LEFT ARROW; FIRE: <CTRL> or <SPACE>; QUIT: <Q>"},
    {5, 180, "<O>-<P>: hangero -/+; <Alt>+<ENTER>; ablakos/teljeskepernyos mod",
     "<O>-<P>: sound volume -/+; <Alt>+<ENTER>; windowed/full screen mode"},
    {5, 470, "KOSZONET AZ SDL, AZ SDL_MIXER, A LAME ES A GCC KESZITOINEK ES KOZOSSEGEINEK!",
     "THANKS TO THE MAKERS AND COMMUNITIES OF SDL, SDL_MIXER, LAME AND GCC!"},
}};

constexpr int TITLE_CENTRE_X = 320;
constexpr int TITLE_CENTRE_Y = 240;

// The column at which a centred line of that many characters starts.
int centredColumn(std::size_t characters);

void initTitleDots(World& world);
void runTitleDots(World& world);
void drawTitleLines(World& world);

}  // namespace zarnova
