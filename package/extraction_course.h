#pragma once
// What an extraction under way tells, and is asked, by whoever uses its
// files before it ends (the viewer shows the entry page as soon as it is on
// disk): each entry as soon as it is written, entries wanted before their
// turn, the rest held back for a while, and a stop.
//
// The outcome stays the order's. Only an entry whose name (by the Windows
// rule) no other entry of the package has is written before its turn; the
// rest go in entry order. When an entry fails, the entries after it that
// were written before their turn are removed again, so that the directory
// holds what extracting in order would have left in it, and the failure
// reported is the first in entry order.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace pkg {

class ExtractionCourse {
 public:
  using Clock = std::chrono::steady_clock;
  // The longest that the entries not wanted are held back.
  static constexpr Clock::duration kHoldAtMost = std::chrono::seconds(2);

  // `names[i]`: the name entry i is written under in the directory (none
  // when it writes nothing of its own), as FlatEntryTargets gives them.
  // Memory running out raises std::bad_alloc.
  explicit ExtractionCourse(const std::vector<std::optional<std::wstring>>& names);
  virtual ~ExtractionCourse() = default;
  ExtractionCourse(const ExtractionCourse&) = delete;
  ExtractionCourse& operator=(const ExtractionCourse&) = delete;

  // Before the extraction starts: only the entries wanted sooner are
  // written, the others wait until Resume (kHoldAtMost at the longest), so
  // that what the wanted ones are for (a page starting) has the machine to
  // itself meanwhile.
  void HoldBack();

  // --- Any thread. Neither raises nor allocates. ---

  // Entry `index` is wanted before its turn. An entry of a name that others
  // have too goes in its turn all the same, and the entries held back go on
  // then, so that it is not held.
  void Prefer(int index);
  // The entries held back go on.
  void Resume();
  // The extraction writes nothing more: it stops before its next entry, and
  // in the middle of an entry written beside the reader. What it wrote
  // stays.
  void Stop();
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
  // Whether the entry has been wanted sooner.
  bool Wanted(int index) const;
  // Whether an entry is wanted that TakePreferred has not given yet.
  bool HasPreferred() const { return m_bPreferred.load(); }
  // The entry wanted first of those not given yet.
  std::optional<int> TakePreferred();
  // Whether the entries not wanted are held back now, and until when at
  // the latest.
  bool Holding() const { return m_bHolding.load() && Clock::now() < m_holdEnds; }
  Clock::time_point HoldEnds() const { return m_holdEnds; }
  // Waits until entry `index` is not held back, an entry is wanted, or a
  // stop is asked for.
  void WaitWhileHeld(int index);
  // `wake(data)` is called, under the course's lock, whenever what a waiting
  // extraction looks at changes (an entry wanted, the hold's end, a stop);
  // null for none. It must not call the course.
  void SetWake(void (*wake)(void*), void* data);

 private:
  void Changed();  // precondition: m_mutex held

  std::vector<char> m_aloneOfItsName;
  std::unique_ptr<std::atomic<bool>[]> m_wanted;  // once wanted, never again
  std::size_t m_nEntries = 0;
  std::stop_source m_stop;
  std::atomic<bool> m_bHolding{false};
  Clock::time_point m_holdEnds;

  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<int> m_preferred;
  std::atomic<bool> m_bPreferred{false};
  void (*m_wake)(void*) = nullptr;
  void* m_wakeData = nullptr;
};

}  // namespace pkg
