#pragma once
// What an extraction under way tells, and is asked, by whoever uses its
// files before it ends (the viewer shows the entry page as soon as it is on
// disk): each entry as soon as it is written, entries wanted before their
// turn, and a stop.
//
// The outcome stays the order's. Only an entry whose name (by the Windows
// rule) no other entry of the package has is written before its turn; the
// rest go in entry order. When an entry fails, the entries after it that
// were written before their turn are removed again, so that the directory
// holds what extracting in order would have left in it, and the failure
// reported is the first in entry order.

#include <atomic>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace pkg {

class ExtractionCourse {
 public:
  // `names[i]`: the name entry i is written under in the directory (none
  // when it writes nothing of its own), as FlatEntryTargets gives them.
  // Memory running out raises std::bad_alloc.
  explicit ExtractionCourse(const std::vector<std::optional<std::wstring>>& names);
  virtual ~ExtractionCourse() = default;
  ExtractionCourse(const ExtractionCourse&) = delete;
  ExtractionCourse& operator=(const ExtractionCourse&) = delete;

  // --- Any thread. Neither raises nor allocates. ---

  // Entry `index` is wanted before its turn. An entry of a name that others
  // have too, or that is written already, goes in its turn all the same.
  void Prefer(int index);
  // The extraction writes nothing more: it stops before its next entry, and
  // in the middle of an entry written beside the reader. What it wrote
  // stays.
  void Stop() { m_stop.request_stop(); }
  bool StopRequested() const { return m_stop.stop_requested(); }
  std::stop_token StopToken() const { return m_stop.get_token(); }

  // --- What the extraction tells, on the thread that wrote the entry. ---
  // Neither may raise.

  // Entry `index` is on disk, whole: its file (or directory) as extracting
  // it in order leaves it.
  virtual void EntryWritten(int /*index*/) {}
  // The file of entry `index`, told written, is about to be removed (an
  // earlier entry failed); called before it goes.
  virtual void EntryWithdrawn(int /*index*/) {}

  // --- For the extraction. ---

  // Whether an entry may be written before its turn.
  bool MayGoFirst(int index) const;
  // Whether an entry is wanted that TakePreferred has not given yet.
  bool HasPreferred() const { return m_bPreferred.load(); }
  // The entry wanted first of those not given yet.
  std::optional<int> TakePreferred();

 private:
  std::vector<char> m_aloneOfItsName;
  std::stop_source m_stop;

  mutable std::mutex m_mutex;
  std::vector<char> m_wanted;  // once wanted, never again
  std::vector<int> m_preferred;
  std::atomic<bool> m_bPreferred{false};
};

}  // namespace pkg
