#pragma once
// The files of a folder that this process is still writing (a package's
// entries being extracted into its directory), for whoever reads them
// meanwhile: a file is read only once it is whole.
//
// The writing is known ahead as numbered pieces, each putting one name into
// the folder, or none. A name is the same as another by the Windows rule
// (name_case.h). It is on disk once the last piece of that name has been
// written and the reading thread has taken that piece (Deliver); a name
// that no piece puts into the folder is never coming, and its readers need
// not wait. Pieces are written in any order, by any thread.
//
// One thread reads (the window thread): it alone delivers, looks names up
// and waits for them, and the waits it registers are called on it. The
// writer's threads only tell what they wrote, without raising, blocking on
// the reader or allocating.

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace os {

class FilesInWriting {
 public:
  enum class State {
    kOnDisk,  // whole, or the writing is over: look in the folder
    kComing,  // not whole yet: wait for it (WhenSettled)
    kNever,   // nothing of this name is or will be written: there is none
  };

  // `names[i]`: the name that piece i puts into the folder, none for one that
  // puts none. `arrived` is called on a writer's thread, without a lock of
  // this object held, when a piece was written and the reading thread has
  // nothing else of it to take yet; it must not raise, and must not wait for
  // the reading thread. Memory running out raises std::bad_alloc.
  FilesInWriting(const std::vector<std::optional<std::wstring>>& names, std::function<void()> arrived);
  FilesInWriting(const FilesInWriting&) = delete;
  FilesInWriting& operator=(const FilesInWriting&) = delete;

  // --- The writer's threads. ---

  // Piece `piece` is written whole.
  void Written(int piece);
  // The file of piece `piece` is about to be removed (or written again):
  // its name is not on disk until the piece is written once more. Returns
  // once no reader can open it through this object (OpenIfOnDisk).
  void Withdrawn(int piece);

  // --- The reading thread. ---

  // Takes the pieces written since the last call, one by one in the order
  // they were written; after each, calls `each` with it (whose false ends
  // the delivery, leaving the rest for the next call) and then the waits
  // of a name that it made whole.
  void Deliver(const std::function<bool(int piece)>& each);
  // No piece comes any more: `complete` when every one was written. A name
  // not on disk is then kNever, or kOnDisk when the writing was complete
  // (anything else in the folder is looked for there again). Every wait is
  // called.
  void End(bool complete);

  State StateOf(std::wstring_view name) const;
  // The last piece of `name`; none when no piece puts it into the folder.
  std::optional<int> LastPieceOf(std::wstring_view name) const;
  // Calls `settled` once `name` is no longer kComing, on this thread, from
  // Deliver or End. Precondition: StateOf(name) is kComing. A name waited
  // for is first made known to the one who wants it (SetWanted).
  void WhenSettled(std::wstring_view name, std::function<void()> settled);
  // Who is told, with its last piece, of a name that a reader waits for:
  // the writer may write it sooner.
  void SetWanted(std::function<void(int piece)> wanted) { m_wanted = std::move(wanted); }

  // Calls `open` while no piece can be withdrawn, when `name` is kOnDisk,
  // and returns what it gives; `open()`'s type default-made otherwise.
  template <typename Open>
  auto OpenIfOnDisk(std::wstring_view name, Open open) const -> decltype(open());

 private:
  struct Waiter {
    int piece = 0;
    std::function<void()> settled;
  };
  State StateLocked(int piece) const;
  std::optional<int> LastPieceOfKey(const std::wstring& key) const;
  void CallWaiters(std::optional<int> piece);

  // Fixed from the start.
  std::vector<int> m_lastOfPiece;                  // each piece's name's last piece; -1 for none
  std::unordered_map<std::wstring, int> m_lastOf;  // by the name's key
  std::function<void()> m_arrived;

  mutable std::mutex m_mutex;
  std::vector<int> m_written;     // written, not taken yet; room for every piece
  std::vector<int> m_delivering;  // being taken; room for every piece
  std::vector<char> m_queued;     // whether a piece is in m_written
  std::vector<char> m_onDisk;     // taken, and not withdrawn since
  bool m_bEnded = false;
  bool m_bComplete = false;

  // The reading thread's own.
  std::size_t m_nNextDelivered = 0;  // in m_delivering
  std::vector<Waiter> m_waiters;
  std::function<void(int)> m_wanted;
};

template <typename Open>
auto FilesInWriting::OpenIfOnDisk(std::wstring_view name, Open open) const -> decltype(open()) {
  const std::optional<int> last = LastPieceOf(name);
  const std::lock_guard<std::mutex> lock(m_mutex);
  const bool onDisk = (m_bEnded && m_bComplete) || (last && StateLocked(*last) == State::kOnDisk);
  if (!onDisk) return {};
  return open();
}

// The writing into `folder` (the path as its writer names it, with its
// final separator) for whoever serves that folder's files; null when this
// process writes nothing there now. The writer announces it before anybody
// reads and withdraws it (null) once the folder is complete or gone.
void AnnounceWriting(const std::wstring& folder, std::shared_ptr<FilesInWriting> files);
std::shared_ptr<FilesInWriting> WritingInto(const std::wstring& folder);

}  // namespace os
