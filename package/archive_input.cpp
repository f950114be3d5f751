/*
 * Serves small reads from a window that is refilled at the offset asked for, and sends reads of
 * half a window or more straight to the file. Open and ReadFileOf call Close first, which empties
 * the window, so bytes of an earlier file are not served.
 */
#include "package/archive_input.h"

#include <cstring>

namespace qk_zp {

bool ArchiveInput::Open(const std::wstring& path) {
  Close();
  return m_file.Open(path);
}

void ArchiveInput::ReadFileOf(const ArchiveInput& other) {
  Close();
  m_pFile = other.m_pFile;
}

void ArchiveInput::Close() {
  m_file.Close();
  m_pFile = &m_file;
  m_nWindowLength = 0;
  m_uWindowStart = 0;
}

std::size_t ArchiveInput::Read(std::uint64_t offset, void* buffer, std::size_t size) {
  if (size == 0) return 0;
  // With a window of 500 bytes from 1000, 100 bytes at 1400 are a hit and at 1401 a miss.
  if (offset >= m_uWindowStart && offset - m_uWindowStart + size <= m_nWindowLength) {
    std::memcpy(buffer, m_pWindow.get() + (offset - m_uWindowStart), size);
    return size;
  }
  if (size >= kWindowSize / 2) return m_pFile->ReadAt(offset, buffer, size);
  if (!m_pWindow) m_pWindow = std::make_unique_for_overwrite<BYTE[]>(kWindowSize);
  m_uWindowStart = offset;
  m_nWindowLength = m_pFile->ReadAt(offset, m_pWindow.get(), kWindowSize);
  const std::size_t n = m_nWindowLength < size ? m_nWindowLength : size;
  std::memcpy(buffer, m_pWindow.get(), n);
  return n;
}

}  // namespace qk_zp
