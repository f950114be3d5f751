#pragma once
// The packer's files by their paths, which are wide text on Windows: the C
// library's narrow fopen would take them for the ANSI code page there.

#include <cstdio>
#include <filesystem>

namespace mvktool {

// An existing file for reading, in binary; null with errno set on failure.
std::FILE* OpenForReading(const std::filesystem::path& path);

// A new file for writing, in binary: never an existing file or a link's
// target (errno EEXIST when something is there).
std::FILE* CreateForWriting(const std::filesystem::path& path);

}  // namespace mvktool
