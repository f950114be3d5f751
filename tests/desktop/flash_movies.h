#pragma once
// The movies that pages drive in the Flash control's tests, from our SWF
// writer, and what the tests read of them on the screen.
//
// The counter movie (400 by 300 pixels, 12 frames a second, 10 frames)
// draws its frame twice: as text ("frame 3", a text field that shows the
// variable `shown`) and as a row of blocks along its bottom, one more each
// frame, which a screenshot counts. Its frames are labelled "start" (1),
// "middle" (5) and "end" (10); each sets `frame` and gives the FSCommand
// "entered" with its number. Its first frame sets `score` to 7 and
// `Greeting` to "hello", and it holds a clip named "Clip": a green square
// with four frames of its own, stopped at its first (which sets the clip's
// `label` to "in clip"), whose second is labelled "two", whose third gives
// the FSCommand "clip" "3" and whose fourth sets the root's `called`. From
// SWF 6 it answers a `request` that the page sets with the FSCommand
// "reply" and the request, at its next frame.

#include <string>

#include "tests/desktop/screenshot.h"

namespace corvane_test {

inline constexpr int kCounterWidth = 400;
inline constexpr int kCounterHeight = 300;
inline constexpr int kCounterFrames = 10;
inline constexpr Rgb kCounterStage{0x20, 0x30, 0x60};
inline constexpr Rgb kCounterBlock{0xF0, 0xA0, 0x30};
inline constexpr Rgb kClipSquare{0x30, 0xC0, 0x50};

struct CounterMovieOptions {
  int version = 6;
  bool stopAtFirstFrame = false;  // stop() in its first frame
  bool compressed = false;
  bool actionScript3 = false;  // a FileAttributes tag that says so, no code
};

std::string CounterMovie(const CounterMovieOptions& options);

// How many of the counter's blocks a screenshot shows, the movie's stage
// at (left, top) and `scale` times its size: its frame, from 1.
int CounterFrameShown(const Screenshot& shot, int left, int top, double scale = 1);

// A movie that a page loads into a level with LoadMovie: a magenta square
// at (300, 200) of 60 pixels, a variable `loaded` of "yes" and the
// FSCommand "other" "loaded".
inline constexpr Rgb kOtherSquare{0xE0, 0x20, 0xC0};
std::string OtherMovie();

// A movie (SWF 6, 400 by 300 pixels) to zoom into: a red square of 40
// pixels in the middle of its stage, a blue one of 40 at (20, 20).
inline constexpr Rgb kTargetMiddle{0xE0, 0x20, 0x20};
inline constexpr Rgb kTargetCorner{0x20, 0x40, 0xE0};
std::string TargetMovie();

// A movie (SWF 8) that gives the page the ExternalInterface callback
// ping(x), which answers "pong:" and x, and calls the page's
// fromMovie("hello").
std::string ExternalInterfaceMovie();

// A movie (SWF 6) that gives these FSCommands in its first frame, with its
// `question` set to "42?", and the standalone player's commands among them;
// then, from its second frame on, waits for its `answer` (a number: SWF 6
// takes text for false) and gives it as
// the FSCommand "seen".
struct FsCommand {
  const char* command;
  const char* args;
};
inline constexpr FsCommand kMovieCommands[] = {
    {"first", "1"},        {"Second", "Two Words"}, {"ask", ""},
    {"quit", ""},          {"fullscreen", "true"},  {"allowscale", "false"},
    {"showmenu", "false"}, {"exec", "setup.exe"},   {"trapallkeys", "true"},
};
std::string FsCommandMovie();

}  // namespace corvane_test
