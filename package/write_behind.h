#pragma once
// A file written on a thread of its own while its next parts are read and
// inflated, so that a large entry is inflated as fast as one thread can and
// written as it comes. The parts go through a few blocks of a fixed size:
// the memory does not grow with the entry, and a reader that runs ahead
// waits for a free block.

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/win_types.h"

namespace os {
class TargetFile;
}

namespace qk_zp {

class WriteBehind {
 public:
  static constexpr std::size_t kBlockSize = 256 * 1024;
  static constexpr std::size_t kBlocks = 4;

  WriteBehind() = default;
  // Waits for the thread to end; nothing may be being written then.
  ~WriteBehind();
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;

  // Starts writing to `file`, which is open and stays so until Finish.
  // False when no thread or memory can be had: the caller writes in place.
  bool Begin(os::TargetFile& file);

  // The next block to fill, kBlockSize bytes, once one is free; null when
  // a write has failed, so that the caller stops.
  BYTE* NextBlock();
  // The first `size` bytes of the block from NextBlock are to be written.
  void Write(std::size_t size);

  // Waits until everything given is written. False when a write failed,
  // with the system's reason in `error` (an errno value).
  bool Finish(DWORD& error);

 private:
  void WriteBlocks();

  std::unique_ptr<BYTE[]> m_pBlocks;
  std::thread m_thread;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  os::TargetFile* m_pFile = nullptr;  // while writing
  std::size_t m_sizes[kBlocks] = {};
  std::size_t m_nFirstFull = 0;  // the oldest block given and not yet written
  std::size_t m_nFull = 0;       // blocks given and not yet written
  std::size_t m_nFilling = 0;    // the block from NextBlock
  bool m_bFailed = false;
  DWORD m_dwError = 0;
  bool m_bQuit = false;
};

}  // namespace qk_zp
