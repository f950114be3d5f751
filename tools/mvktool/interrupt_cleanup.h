#pragma once
// The temporary file of a tool that is interrupted (SIGINT, SIGTERM,
// SIGHUP: Ctrl+C, a kill, a closed terminal) goes with it: the file is
// removed and the tool then ends as the signal would have ended it, so its
// caller sees the usual status. One file at a time.

#include <filesystem>

namespace mvktool {

// Holds the three signals back while it lives, so that a file can be made
// and armed below without one coming in between; a signal that came
// meanwhile arrives when it goes.
class HeldInterrupts {
 public:
  HeldInterrupts();
  ~HeldInterrupts();
  HeldInterrupts(const HeldInterrupts&) = delete;
  HeldInterrupts& operator=(const HeldInterrupts&) = delete;
};

// From now on an interruption removes `path`. A path too long to keep is
// not armed.
void RemoveOnInterrupt(const std::filesystem::path& path);
// The file is no longer the tool's to remove (it took its final name, or
// was removed).
void KeepOnInterrupt();

}  // namespace mvktool
