// Writes the demo package's Flash movie: a square slides across the stage
// and back while a diamond stays in the middle; 48 frames at 24 frames a
// second, looping. Run by the build: demo_movie OUTPUT.

#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>

#include "tools/swf/swf_movie.h"

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr int kFrames = 48;
constexpr double kSquare = 60;
constexpr double kDiamond = 50;  // from its centre to each corner
constexpr double kMargin = 20;

swf::Movie DemoMovie() {
  swf::Movie movie(6, kWidth, kHeight);
  movie.Background(0x12345A);
  const swf::CharacterId square = movie.DefineRectangle(0xF2A93B, kSquare, kSquare);
  const swf::CharacterId diamond =
      movie.DefineShape(0xFFE08A, {{0, -kDiamond}, {kDiamond, 0}, {0, kDiamond}, {-kDiamond, 0}});
  movie.Place(1, diamond, {kWidth / 2.0, kHeight / 2.0});
  const double travel = kWidth - kSquare - 2 * kMargin;
  const double y = (kHeight - kSquare) / 2;
  for (int frame = 0; frame < kFrames; ++frame) {
    // There and back again: a triangle wave over the frames.
    const double phase = frame / (kFrames / 2.0);
    const double share = phase <= 1 ? phase : 2 - phase;
    const swf::Point at{kMargin + travel * share, y};
    if (frame == 0) {
      movie.Place(2, square, at);
    } else {
      movie.Move(2, at);
    }
    movie.ShowFrame();
  }
  return movie;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: demo_movie OUTPUT\n");
    return 2;
  }
  try {
    const std::string bytes = DemoMovie().Bytes();
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "demo_movie: cannot write %s\n", argv[1]);
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "demo_movie: %s\n", e.what());
    return 1;
  }
  return 0;
}
