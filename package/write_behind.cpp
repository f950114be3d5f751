/*
 * Writes a file's data on a second thread while the caller produces more of it. The two share a
 * ring of blocks under one mutex and one condition variable: the caller fills a free block and
 * hands it over, and the thread writes the full ones in order. For each file, Begin comes first,
 * then NextBlock and Write in turn, then Finish, which waits for the ring to drain. Thread and
 * blocks are kept for the next file.
 */
#include "package/write_behind.h"

#include <new>
#include <system_error>

#include "platform/os/system_error_text.h"
#include "platform/os/target_file.h"

namespace qk_zp {

WriteBehind::~WriteBehind() {
  if (!m_thread.joinable()) return;
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_bQuit = true;
  }
  m_changed.notify_all();
  m_thread.join();
}

bool WriteBehind::Begin(os::TargetFile& file) {
  try {
    if (!m_pBlocks) m_pBlocks = std::make_unique_for_overwrite<BYTE[]>(kBlocks * kBlockSize);
    if (!m_thread.joinable()) m_thread = std::thread([this] { WriteBlocks(); });
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::system_error&) {
    return false;
  }
  const std::lock_guard<std::mutex> lock(m_mutex);
  m_pFile = &file;
  m_nFirstFull = 0;
  m_nFull = 0;
  m_nFilling = 0;
  m_bFailed = false;
  m_dwError = 0;
  return true;
}

BYTE* WriteBehind::NextBlock() {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_changed.wait(lock, [this] { return m_nFull < kBlocks || m_bFailed; });
  if (m_bFailed) return nullptr;
  // The free block after the full ones: were kBlocks 4, with m_nFirstFull 3 and m_nFull 2, it is
  // (3 + 2) % 4 = 1.
  m_nFilling = (m_nFirstFull + m_nFull) % kBlocks;
  return m_pBlocks.get() + m_nFilling * kBlockSize;
}

void WriteBehind::Write(std::size_t size) {
  // An empty block is not queued; NextBlock then hands out the same one again.
  if (size == 0) return;
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_sizes[m_nFilling] = size;
    ++m_nFull;
  }
  m_changed.notify_all();
}

bool WriteBehind::Finish(DWORD& error) {
  std::unique_lock<std::mutex> lock(m_mutex);
  // After a failure the thread drops what is left: nothing touches the file
  // once this returns.
  m_changed.wait(lock, [this] { return m_nFull == 0; });
  m_pFile = nullptr;
  error = m_dwError;
  return !m_bFailed;
}

// The thread: writes the oldest full block, outside the lock, until told to
// quit.
void WriteBehind::WriteBlocks() {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    m_changed.wait(lock, [this] { return m_nFull > 0 || m_bQuit; });
    if (m_nFull == 0) return;  // told to quit, and nothing left
    const std::size_t block = m_nFirstFull;
    const std::size_t size = m_sizes[block];
    const bool failed = m_bFailed;
    os::TargetFile* file = m_pFile;
    lock.unlock();
    bool written = failed;  // after a failure the rest is dropped
    DWORD error = 0;
    if (!failed) {
      written = file->Write(m_pBlocks.get() + block * kBlockSize, size);
      if (!written) error = os::LastSystemError();
    }
    lock.lock();
    // Dropped blocks count as written, so the first error is kept.
    if (!written) {
      m_bFailed = true;
      m_dwError = error;
    }
    // Only now is the block free: counted as full while being written, it could not be refilled.
    m_nFirstFull = (m_nFirstFull + 1) % kBlocks;
    --m_nFull;
    m_changed.notify_all();
  }
}

}  // namespace qk_zp
