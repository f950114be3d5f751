#pragma once
// The files of the packages that page tests show: a package from a list of
// files, pictures and Flash movies made byte by byte, so that every fixture
// is the test's own.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/desktop/screenshot.h"

namespace corvane_test {

struct PackageFile {
  std::string name;
  std::string bytes;
};

// "PXSettings.xml" naming `htmlName` as the entry page, for a client area
// of `width` by `height` pixels and Flash 6.
PackageFile Settings(const std::string& htmlName, int width, int height);

// A package of these files, with UTF-8 entry names, written to `path`.
void WritePackage(const std::filesystem::path& path, const std::vector<PackageFile>& files);

// A PNG picture of `width` by `height` pixels, all of one colour.
std::string PngPicture(int width, int height, const Rgb& colour);

// A one-frame Flash movie of `width` by `height` pixels whose stage is
// `background`; `actions` (swf::GetUrl and the like) run when the frame
// is shown.
std::string SwfMovie(int width, int height, const Rgb& background, const std::string& actions = {});

namespace swf {
// getURL(url, target): opens `url` in a window or frame, or, with the
// target "_levelN", loads a movie into that level (loadMovieNum).
std::string GetUrl(const std::string& url, const std::string& target);
// loadVariablesNum(url, 0): the variables of `url` into the movie.
std::string LoadVariables(const std::string& url);
}  // namespace swf

}  // namespace corvane_test
