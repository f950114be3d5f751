#pragma once
// A directory of the fuzzing process's own, holding the input package and
// the extraction directories, and the checks that nothing escaped them.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

class ScratchArea {
 public:
  // Creates a fresh directory under $CORVANE_FUZZ_DIR, /dev/shm or the
  // temporary folder; it is removed when the process exits normally.
  ScratchArea();

  const std::filesystem::path& Package() const { return m_package; }
  // Writes the input as the package file.
  void WritePackage(const std::uint8_t* data, std::size_t size) const;
  // A fresh, empty extraction directory of that name.
  std::filesystem::path MakeTarget(const std::string& name) const;

  // Aborts unless the area holds only the package and the given targets,
  // each holding only plain files and directories, and the package still
  // holds the input. Then removes the targets.
  void CheckAndClear(const std::uint8_t* data, std::size_t size, std::initializer_list<std::string> targets) const;

  // Names, sizes and contents of everything in a target, for comparisons.
  std::string Describe(const std::string& target) const;

 private:
  std::filesystem::path m_root;
  std::filesystem::path m_package;
};
