#include "package/parallel_extraction.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "package/entries_ahead.h"
#include "package/extraction_course.h"
#include "package/planned_entry_writer.h"
#include "package/write_behind.h"
#include "platform/os/file_system.h"
#include "platform/os/processors.h"

namespace pkg {
namespace {

std::atomic<int> g_nForcedWorkers{0};

// Entries given out beyond the first one not yet written: bounds the memory
// of the bookkeeping, and what a failure can leave to be removed.
constexpr std::size_t kAheadEntries = 256;
// The most workers for the bytes of a package (its inflating and writing),
// and for its files: the kernel creates the files of one directory one at a
// time, and more workers only spin on its lock (20,000 small files: as fast
// with 3 or 4 as with 6, which took half as much processor time again, and
// slower with 8).
constexpr std::uint64_t kMostWorkers = 6;
constexpr std::uint64_t kMostFileWorkers = 4;
constexpr int kFewestForFiles = 4;

// What an entry costs, as measured on the benchmark packages (bench/): the
// creation of its file, and its bytes.
constexpr std::uint64_t kMicrosecondsAFile = 25;
constexpr std::uint64_t kBytesAMicrosecond = 500;
// Work worth a thread more.
constexpr std::uint64_t kMicrosecondsAWorker = 10000;

// The stored name for a message; none when even that cannot be had.
std::string StoredName(const qk_zp::ZipArchive& archive, WORD index) {
  qk_zp::EntryHeader header;
  try {
    archive.GetEntryHeader(index, header);
  } catch (const qk_zp::ZipArchiveException&) {
    return {};
  }
  return header.m_bufName;
}

constexpr int kNoFailure = std::numeric_limits<int>::max();

struct Job {
  enum class State { kQueued, kRunning, kDone, kFailed, kSkipped };
  qk_zp::PlannedEntry entry;
  State state = State::kQueued;
  bool bCreated = false;  // its file or directory was made: it is the job's
};

class WorkerPool {
 public:
  // `course` may be null.
  WorkerPool(const qk_zp::ZipArchive& archive, bool writeBehind, ExtractionCourse* course)
      : m_archive(archive), m_bWriteBehind(writeBehind), m_pCourse(course) {
    if (m_pCourse) m_pCourse->SetWake(&Wake, this);
  }
  // Stops and joins the workers.
  ~WorkerPool();

  // Starts up to `count` workers; how many could be had.
  int Start(int count);

  enum class Wait {
    kDone,    // what was waited for
    kWanted,  // an entry is wanted sooner: the reader is to look
    kEnd,     // an entry failed, or the extraction is to stop
  };
  // Waits until another entry may be given out.
  Wait WaitForRoom();
  // Waits until every entry given out is written.
  Wait WaitForAllWritten();
  // Waits until no worker has anything more to do.
  Wait WaitForIdle();
  void Give(Job job);
  // Entry `index`, when it is given out and not yet taken, is taken next.
  void Prefer(int index);
  // An entry that failed outside the workers: the ones after it stop.
  void Fail(int index);

  // Waits for the workers to be idle. Then returns the first entry that
  // failed, having removed what the entries from it on put on disk, or
  // kNoFailure.
  int Settle();

 private:
  struct Worker;
  void Work(Worker& worker);
  // The job to take next, or null: a wanted one first, then in entry order
  // unless the others are held back.
  Job* NextJob();
  bool HasQueuedJob() const;
  // Whether the entries not wanted wait: held back, and nothing failed
  // or is to stop.
  bool Held() const { return m_pCourse && m_pCourse->Holding() && !Stopping() && m_nFirstFailure == kNoFailure; }
  // Waits on `condition` for what it is told, or the hold's end.
  void WaitOn(std::condition_variable& condition, std::unique_lock<std::mutex>& lock) const;
  static void Wake(void* pool);
  static bool KeepGoing(DWORD, void* worker);
  void DropWrittenFront();
  bool Stopping() const { return m_pCourse && m_pCourse->StopRequested(); }
  template <typename Done>
  Wait WaitForReader(std::unique_lock<std::mutex>& lock, Done done);

  const qk_zp::ZipArchive& m_archive;
  const bool m_bWriteBehind;
  ExtractionCourse* const m_pCourse;
  std::vector<std::unique_ptr<Worker>> m_workers;
  std::vector<std::thread> m_threads;

  std::mutex m_mutex;
  std::condition_variable m_jobGiven;  // workers wait for it
  std::condition_variable m_jobDone;   // the calling thread waits for it
  // From the first entry not yet written on, in the order given (entry
  // order); jobs before m_nNextQueued are taken.
  std::deque<Job> m_jobs;
  std::size_t m_nNextQueued = 0;
  std::deque<int> m_preferred;  // entries to take first, when they are queued
  std::size_t m_nRunning = 0;
  bool m_bQuit = false;
  std::atomic<int> m_nFirstFailure{kNoFailure};
};

struct WorkerPool::Worker {
  Worker(WorkerPool& pool, bool writeBehind) : m_pool(pool), m_writer(pool.m_archive, writeBehind) {}
  WorkerPool& m_pool;
  qk_zp::PlannedEntryWriter m_writer;
  int m_nIndex = 0;  // of the entry being written
};

WorkerPool::~WorkerPool() {
  if (m_pCourse) m_pCourse->SetWake(nullptr, nullptr);
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_bQuit = true;
  }
  m_jobGiven.notify_all();
  for (std::thread& thread : m_threads) thread.join();
}

int WorkerPool::Start(int count) {
  try {
    m_workers.reserve(count);
    m_threads.reserve(count);
    for (int i = 0; i < count; ++i) {
      m_workers.push_back(std::make_unique<Worker>(*this, m_bWriteBehind));
      Worker& worker = *m_workers.back();
      m_threads.emplace_back([this, &worker] { Work(worker); });
    }
  } catch (const std::system_error&) {
    // No more threads to be had: the ones made do the work.
  } catch (const std::bad_alloc&) {
  }
  return static_cast<int>(m_threads.size());
}

void WorkerPool::Wake(void* pool) {
  auto* self = static_cast<WorkerPool*>(pool);
  // Under the lock: a wait that has just found nothing is asleep first.
  const std::lock_guard<std::mutex> lock(self->m_mutex);
  self->m_jobGiven.notify_all();
  self->m_jobDone.notify_all();
}

void WorkerPool::WaitOn(std::condition_variable& condition, std::unique_lock<std::mutex>& lock) const {
  if (Held()) {
    condition.wait_until(lock, m_pCourse->HoldEnds());
  } else {
    condition.wait(lock);
  }
}

// Waits until `done` holds, unless an entry failed, the extraction is to
// stop, or an entry is wanted sooner.
template <typename Done>
WorkerPool::Wait WorkerPool::WaitForReader(std::unique_lock<std::mutex>& lock, Done done) {
  for (;;) {
    if (m_nFirstFailure != kNoFailure || Stopping()) return Wait::kEnd;
    if (done()) return Wait::kDone;
    if (m_pCourse && m_pCourse->HasPreferred()) return Wait::kWanted;
    WaitOn(m_jobDone, lock);
  }
}

WorkerPool::Wait WorkerPool::WaitForRoom() {
  std::unique_lock<std::mutex> lock(m_mutex);
  return WaitForReader(lock, [this] { return m_jobs.size() < kAheadEntries; });
}

WorkerPool::Wait WorkerPool::WaitForAllWritten() {
  std::unique_lock<std::mutex> lock(m_mutex);
  return WaitForReader(lock, [this] { return m_jobs.empty(); });
}

WorkerPool::Wait WorkerPool::WaitForIdle() {
  std::unique_lock<std::mutex> lock(m_mutex);
  return WaitForReader(lock, [this] { return m_nRunning == 0 && !HasQueuedJob(); });
}

void WorkerPool::Give(Job job) {
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_jobs.push_back(std::move(job));
  }
  m_jobGiven.notify_one();
}

void WorkerPool::Prefer(int index) {
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_preferred.push_back(index);
  }
  m_jobGiven.notify_one();
}

Job* WorkerPool::NextJob() {
  while (!m_preferred.empty()) {
    const int index = m_preferred.front();
    for (std::size_t i = m_nNextQueued; i < m_jobs.size(); ++i) {
      if (m_jobs[i].entry.nIndex == index && m_jobs[i].state == Job::State::kQueued) return &m_jobs[i];
    }
    m_preferred.pop_front();  // taken already, or not given out
  }
  while (m_nNextQueued < m_jobs.size() && m_jobs[m_nNextQueued].state != Job::State::kQueued) ++m_nNextQueued;
  if (!Held()) return m_nNextQueued < m_jobs.size() ? &m_jobs[m_nNextQueued] : nullptr;
  for (std::size_t i = m_nNextQueued; i < m_jobs.size(); ++i) {
    if (m_jobs[i].state == Job::State::kQueued && m_pCourse->Wanted(m_jobs[i].entry.nIndex)) return &m_jobs[i];
  }
  return nullptr;
}

bool WorkerPool::HasQueuedJob() const {
  for (std::size_t i = m_nNextQueued; i < m_jobs.size(); ++i) {
    if (m_jobs[i].state == Job::State::kQueued) return true;
  }
  return false;
}

void WorkerPool::Fail(int index) {
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (index < m_nFirstFailure) m_nFirstFailure = index;
  }
  m_jobGiven.notify_all();
  m_jobDone.notify_all();
}

// Jobs written at the front leave the bookkeeping: every entry before them
// is written too.
void WorkerPool::DropWrittenFront() {
  while (!m_jobs.empty() && m_jobs.front().state == Job::State::kDone) {
    m_jobs.pop_front();
    // A job taken before its turn may be dropped before m_nNextQueued
    // has passed it.
    if (m_nNextQueued > 0) --m_nNextQueued;
  }
}

void WorkerPool::Work(Worker& worker) {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    Job* next = nullptr;
    while ((next = NextJob()) == nullptr && !m_bQuit) WaitOn(m_jobGiven, lock);
    if (next == nullptr) return;  // quit, nothing left
    // Stays where it is: the deque moves no element when others are added
    // or dropped at its ends, and jobs are dropped only once written.
    Job& job = *next;
    const int index = job.entry.nIndex;
    if (index > m_nFirstFailure || Stopping()) {
      job.state = Job::State::kSkipped;  // an earlier entry failed, or a stop: never started
      m_jobDone.notify_all();
      continue;
    }
    job.state = Job::State::kRunning;
    ++m_nRunning;
    lock.unlock();
    bool created = false;
    worker.m_nIndex = index;
    const bool written = worker.m_writer.Write(job.entry, created, &KeepGoing, &worker);
    if (written && m_pCourse) m_pCourse->EntryWritten(index);
    lock.lock();
    --m_nRunning;
    job.bCreated = created;
    job.state = written ? Job::State::kDone : Job::State::kFailed;
    if (!written && index < m_nFirstFailure) {
      m_nFirstFailure = index;
      m_jobGiven.notify_all();  // nothing is held back any more: the jobs after it are passed over
    }
    DropWrittenFront();
    m_jobDone.notify_all();
  }
}

bool WorkerPool::KeepGoing(DWORD, void* data) {
  const Worker& worker = *static_cast<const Worker*>(data);
  const ExtractionCourse* course = worker.m_pool.m_pCourse;
  return worker.m_nIndex < worker.m_pool.m_nFirstFailure.load() && !(course && course->StopRequested());
}

int WorkerPool::Settle() {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_jobDone.wait(lock, [this] { return m_nRunning == 0 && !HasQueuedJob(); });
  const int first = m_nFirstFailure;
  if (first == kNoFailure) return first;
  for (const Job& job : m_jobs) {
    if (job.entry.nIndex < first || !job.bCreated) continue;
    if (m_pCourse && job.state == Job::State::kDone) m_pCourse->EntryWithdrawn(job.entry.nIndex);
    // Its name was new to the directory: what is at it is the job's.
    if (!os::RemoveFile(job.entry.strTarget)) os::RemoveEmptyDirectory(job.entry.strTarget);
  }
  return first;
}

}  // namespace

void SetExtractionWorkers(int count) { g_nForcedWorkers = std::max(0, count); }

int GetExtractionWorkers() { return g_nForcedWorkers; }

ExtractionChoice ChooseExtraction(const qk_zp::ZipArchive& archive) {
  ExtractionChoice choice;
  const qk_zp::ZipArchive::ExtractionWork work = archive.GetExtractionWork();
  const int processors = os::UsableProcessorCount();
  if (const int forced = g_nForcedWorkers.load(); forced > 0) {
    choice.nWorkers = forced;
  } else if (processors > 1) {
    const std::uint64_t bytes = work.uBytes / kBytesAMicrosecond;
    const std::uint64_t all = work.nFiles * kMicrosecondsAFile + bytes;
    std::uint64_t worth = std::max(std::min(all / kMicrosecondsAWorker, kMostFileWorkers),
                                   std::min(bytes / kMicrosecondsAWorker, kMostWorkers));
    // Mostly files: on fewer than four processors the workers' spinning on
    // the directory's lock takes what they would gain.
    if (work.nFiles * kMicrosecondsAFile > bytes && processors < kFewestForFiles) worth = 1;
    choice.nWorkers = static_cast<int>(std::min<std::uint64_t>({worth, work.nFiles, std::uint64_t(processors)}));
    if (choice.nWorkers < 2) choice.nWorkers = 1;
  }
  // A thread that writes beside each one that reads, where there are the
  // processors for both and one to spare: on two, the hand-overs wait for
  // the other thread to be scheduled, and a busy machine made one large
  // entry slower so, not faster.
  choice.bWriteBehind = work.uLargest >= qk_zp::kWriteBehindFrom && 2 * choice.nWorkers < processors;
  return choice;
}

bool ExtractNextEntry(qk_zp::ZipArchive& archive, const std::wstring& directory, Extraction& extraction) {
  const auto index = static_cast<WORD>(extraction.nExtracted);
  bool extracted = false;
  try {
    extracted = archive.ExtractEntry(index, directory.c_str(), false, nullptr, nullptr, nullptr,
                                     qk_zp::ZipArchive::kExtractBufferSize);
  } catch (const qk_zp::ZipArchiveException&) {
    extraction.strFailedName = StoredName(archive, index);
    extraction.strFailedFile = archive.GetLastTargetFile();
    throw;
  }
  if (!extracted) {
    extraction.bEntryFailed = true;
    extraction.strFailedName = StoredName(archive, index);
    extraction.strFailedFile = archive.GetLastTargetFile();
    extraction.dwFileError = archive.GetLastFileError();
    return false;
  }
  ++extraction.nExtracted;
  return true;
}

bool ExtractInParallel(qk_zp::ZipArchive& archive, const std::wstring& directory, const ExtractionChoice& choice,
                       Extraction& extraction, EntriesAhead& ahead) {
  using Plan = qk_zp::ZipArchive::FlatEntryPlan;
  WorkerPool pool(archive, choice.bWriteBehind, ahead.Course());
  if (pool.Start(choice.nWorkers) == 0) return true;  // no thread: all in order
  // Entries given out are taken sooner by the workers; the others are
  // written ahead by this thread.
  const auto sooner = [&pool](int index) { pool.Prefer(index); };
  using Wait = WorkerPool::Wait;
  for (int index = extraction.nExtracted; index < extraction.nEntryCount; ++index) {
    Wait wait = Wait::kWanted;
    while ((wait = pool.WaitForRoom()) == Wait::kWanted) ahead.WriteWanted(index, sooner);
    if (wait == Wait::kEnd) break;
    if (ahead.Written(index)) continue;
    Plan plan;
    try {
      plan = archive.PlanFlatEntry(static_cast<WORD>(index), directory.c_str());
      if (plan.kind == Plan::Kind::kFile || plan.kind == Plan::Kind::kDirectory) {
        pool.Give(
            Job{{index, plan.kind == Plan::Kind::kDirectory, std::move(plan.strTarget), plan.fields, plan.uDataStart}});
        continue;
      }
    } catch (const qk_zp::ZipArchiveException&) {
      pool.Fail(index);  // raised again when it is extracted in order
      break;
    } catch (const std::bad_alloc&) {
      pool.Fail(index);
      break;
    }
    if (plan.kind == Plan::Kind::kResult && !plan.bResult) {
      pool.Fail(index);
      break;
    }
    if (plan.kind == Plan::Kind::kInOrder) {
      while ((wait = pool.WaitForAllWritten()) == Wait::kWanted) ahead.WriteWanted(index + 1, sooner);
      if (wait == Wait::kEnd) break;
      extraction.nExtracted = index;
      if (!ExtractNextEntry(archive, directory, extraction)) return false;
      ahead.Told(index);
    }
  }
  // What is wanted meanwhile is still taken sooner.
  while (pool.WaitForIdle() == Wait::kWanted) ahead.WriteWanted(extraction.nEntryCount, sooner);
  const int failed = pool.Settle();
  if (ahead.Stopped()) {
    extraction.bStopped = true;
    return false;
  }
  if (failed == kNoFailure) {
    extraction.nExtracted = extraction.nEntryCount;
    return true;
  }
  // Files were removed: the names the reader gave out are known again from
  // what is in the directory now, as an extraction in order would know them.
  archive.ForgetTargetNames();
  extraction.nExtracted = failed;
  return true;
}

}  // namespace pkg
