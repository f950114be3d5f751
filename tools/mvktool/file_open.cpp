#include "tools/mvktool/file_open.h"

namespace mvktool {

std::FILE* OpenForReading(const std::filesystem::path& path) { return std::fopen(path.c_str(), "rb"); }

// "x": created here, never an existing file or a link's target.
std::FILE* CreateForWriting(const std::filesystem::path& path) { return std::fopen(path.c_str(), "wbx"); }

}  // namespace mvktool
