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

#include "package/entry_file_writing.h"
#include "package/entry_reader.h"
#include "package/write_behind.h"
#include "platform/os/file_system.h"
#include "platform/os/processors.h"
#include "platform/os/target_file.h"

namespace pkg {
namespace {

std::atomic<int> g_nForcedWorkers{0};

// Entries given out beyond the first one not yet written: bounds the memory
// of the bookkeeping, and what a failure can leave to be removed.
constexpr std::size_t kAheadEntries = 256;
// A worker's buffer, for entries written in place.
constexpr DWORD kWorkerBufferSize = 256 * 1024;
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
  int nIndex = 0;
  bool bDirectory = false;
  std::wstring strTarget;
  qk_zp::EntryFields fields;
  std::uint64_t uDataStart = 0;
  State state = State::kQueued;
  bool bCreated = false;  // its file or directory was made: it is the job's
};

class WorkerPool {
 public:
  WorkerPool(const qk_zp::ZipArchive& archive, bool writeBehind) : m_archive(archive), m_bWriteBehind(writeBehind) {}
  // Stops and joins the workers.
  ~WorkerPool();

  // Starts up to `count` workers; how many could be had.
  int Start(int count);

  // Waits until another entry may be given out; false once an entry failed.
  bool WaitForRoom();
  // Waits until every entry given out is written; false once one failed.
  bool WaitForAllWritten();
  void Give(Job job);
  // An entry that failed outside the workers: the ones after it stop.
  void Fail(int index);

  // Waits for the workers to be idle. Then returns the first entry that
  // failed, having removed what the entries from it on put on disk, or
  // kNoFailure.
  int Settle();

 private:
  struct Worker;
  void Work(Worker& worker);
  bool Run(Worker& worker, const Job& job, bool& created);
  static bool KeepGoing(DWORD, void* worker);
  void DropWrittenFront();

  const qk_zp::ZipArchive& m_archive;
  const bool m_bWriteBehind;
  std::vector<std::unique_ptr<Worker>> m_workers;
  std::vector<std::thread> m_threads;

  std::mutex m_mutex;
  std::condition_variable m_jobGiven;  // workers wait for it
  std::condition_variable m_jobDone;   // the calling thread waits for it
  std::deque<Job> m_jobs;              // from the first entry not yet written on, in entry order
  std::size_t m_nNextQueued = 0;       // the position in m_jobs of the next job to take
  std::size_t m_nRunning = 0;
  bool m_bQuit = false;
  std::atomic<int> m_nFirstFailure{kNoFailure};
};

struct WorkerPool::Worker {
  explicit Worker(WorkerPool& pool) : m_pool(pool) { m_input.ReadFileOf(pool.m_archive.Input()); }
  WorkerPool& m_pool;
  qk_zp::ArchiveInput m_input;
  qk_zp::EntryReader m_reader{m_input};
  std::unique_ptr<BYTE[]> m_pBuffer = std::make_unique_for_overwrite<BYTE[]>(kWorkerBufferSize);
  std::unique_ptr<qk_zp::WriteBehind> m_pWriteBehind;
  int m_nIndex = 0;  // of the entry being written
};

WorkerPool::~WorkerPool() {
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
      m_workers.push_back(std::make_unique<Worker>(*this));
      if (m_bWriteBehind) m_workers.back()->m_pWriteBehind = std::make_unique<qk_zp::WriteBehind>();
      Worker& worker = *m_workers.back();
      m_threads.emplace_back([this, &worker] { Work(worker); });
    }
  } catch (const std::system_error&) {
    // No more threads to be had: the ones made do the work.
  } catch (const std::bad_alloc&) {
  }
  return static_cast<int>(m_threads.size());
}

bool WorkerPool::WaitForRoom() {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_jobDone.wait(lock, [this] { return m_jobs.size() < kAheadEntries || m_nFirstFailure != kNoFailure; });
  return m_nFirstFailure == kNoFailure;
}

bool WorkerPool::WaitForAllWritten() {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_jobDone.wait(lock, [this] { return m_jobs.empty() || m_nFirstFailure != kNoFailure; });
  return m_nFirstFailure == kNoFailure;
}

void WorkerPool::Give(Job job) {
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_jobs.push_back(std::move(job));
  }
  m_jobGiven.notify_one();
}

void WorkerPool::Fail(int index) {
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (index < m_nFirstFailure) m_nFirstFailure = index;
  }
  m_jobDone.notify_all();
}

// Jobs written at the front leave the bookkeeping: every entry before them
// is written too.
void WorkerPool::DropWrittenFront() {
  while (!m_jobs.empty() && m_jobs.front().state == Job::State::kDone) {
    m_jobs.pop_front();
    --m_nNextQueued;
  }
}

void WorkerPool::Work(Worker& worker) {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    m_jobGiven.wait(lock, [this] { return m_bQuit || m_nNextQueued < m_jobs.size(); });
    if (m_nNextQueued >= m_jobs.size()) return;  // quit, nothing left
    // Stays where it is: the deque moves no element when others are added
    // or dropped at its ends, and jobs are dropped only once written.
    Job& job = m_jobs[m_nNextQueued++];
    if (job.nIndex > m_nFirstFailure) {
      job.state = Job::State::kSkipped;  // an earlier entry failed: never started
      m_jobDone.notify_all();
      continue;
    }
    job.state = Job::State::kRunning;
    ++m_nRunning;
    lock.unlock();
    bool created = false;
    const bool written = Run(worker, job, created);
    lock.lock();
    --m_nRunning;
    job.bCreated = created;
    job.state = written ? Job::State::kDone : Job::State::kFailed;
    if (!written && job.nIndex < m_nFirstFailure) m_nFirstFailure = job.nIndex;
    DropWrittenFront();
    m_jobDone.notify_all();
  }
}

bool WorkerPool::KeepGoing(DWORD, void* data) {
  const Worker& worker = *static_cast<const Worker*>(data);
  return worker.m_nIndex < worker.m_pool.m_nFirstFailure.load();
}

// Writes one entry as ExtractEntry would; false for every way it can fail,
// whatever it raised.
bool WorkerPool::Run(Worker& worker, const Job& job, bool& created) {
  worker.m_nIndex = job.nIndex;
  try {
    if (job.bDirectory) {
      // Both results are ignored: a directory entry never fails.
      created = true;
      qk_zp::ZipArchive::CreateDirectoryPath(job.strTarget);
      os::SetFileAttributes(job.strTarget, job.fields.m_uExternalAttr);
      return true;
    }
    worker.m_reader.Start(job.fields, job.uDataStart);
    os::TargetFile file;
    // Not made again after a failure, as ExtractEntry does for a folder that
    // may be missing: the entry is extracted in order then.
    if (!file.Create(job.strTarget)) {
      worker.m_reader.Drop();
      return false;
    }
    created = true;
    qk_zp::EntryFileOptions options;
    options.pBuffer = worker.m_pBuffer.get();
    options.uBufferSize = kWorkerBufferSize;
    options.progress = &KeepGoing;
    options.progressData = &worker;
    options.pWriteBehind = worker.m_pWriteBehind.get();
    return qk_zp::WriteEntryData(worker.m_reader, job.fields, file, job.strTarget, options).Extracted();
  } catch (...) {
    worker.m_reader.Drop();
    return false;
  }
}

int WorkerPool::Settle() {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_jobDone.wait(lock, [this] { return m_nRunning == 0 && m_nNextQueued >= m_jobs.size(); });
  const int first = m_nFirstFailure;
  if (first == kNoFailure) return first;
  for (const Job& job : m_jobs) {
    if (job.nIndex < first || !job.bCreated) continue;
    // Its name was new to the directory: what is at it is the job's.
    if (!os::RemoveFile(job.strTarget)) os::RemoveEmptyDirectory(job.strTarget);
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
                       Extraction& extraction) {
  using Plan = qk_zp::ZipArchive::FlatEntryPlan;
  WorkerPool pool(archive, choice.bWriteBehind);
  if (pool.Start(choice.nWorkers) == 0) return true;  // no thread: all in order
  for (int index = extraction.nExtracted; index < extraction.nEntryCount; ++index) {
    if (!pool.WaitForRoom()) break;
    Plan plan;
    try {
      plan = archive.PlanFlatEntry(static_cast<WORD>(index), directory.c_str());
      if (plan.kind == Plan::Kind::kFile || plan.kind == Plan::Kind::kDirectory) {
        pool.Give(
            Job{index, plan.kind == Plan::Kind::kDirectory, std::move(plan.strTarget), plan.fields, plan.uDataStart});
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
      if (!pool.WaitForAllWritten()) break;
      extraction.nExtracted = index;
      if (!ExtractNextEntry(archive, directory, extraction)) return false;
    }
  }
  const int failed = pool.Settle();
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
