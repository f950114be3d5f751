#pragma once
// The archive file as the reader reads it: positioned reads through one
// read-ahead window, so that the small records of an archive (headers,
// names, the data of small entries) cost one system call per window rather
// than one per record. Large reads bypass the window.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/os/read_only_file.h"
#include "platform/win_types.h"

namespace qk_zp {

class ArchiveInput {
 public:
  static constexpr std::size_t kWindowSize = 65536;

  ArchiveInput() = default;
  ArchiveInput(const ArchiveInput&) = delete;
  ArchiveInput& operator=(const ArchiveInput&) = delete;

  bool Open(const std::wstring& path);
  // Reads the file that `other` has open, through a window of its own, so
  // that another thread can read the same archive beside it (reads at an
  // offset share no position). Precondition: `other` stays open meanwhile.
  void ReadFileOf(const ArchiveInput& other);
  void Close();
  bool IsOpen() const { return m_pFile->IsOpen(); }
  std::uint64_t Length() const { return m_pFile->Length(); }

  // Copies up to size bytes at offset into buffer; returns how many: fewer
  // only at the end of the file or when reading fails.
  std::size_t Read(std::uint64_t offset, void* buffer, std::size_t size);

 private:
  os::ReadOnlyFile m_file;
  const os::ReadOnlyFile* m_pFile = &m_file;  // m_file, or the file of another input
  std::unique_ptr<BYTE[]> m_pWindow;
  std::uint64_t m_uWindowStart = 0;
  std::size_t m_nWindowLength = 0;
};

}  // namespace qk_zp
