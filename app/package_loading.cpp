/*
 * Runs the extraction beside the window thread and lets that thread steer its order. The course
 * reports each written entry to the shared file list, and a file wanted there comes back to the
 * course as a preference. The state goes from kIdle to kRunning and through EndFiles to kComplete
 * or kEnded; Settled, Prefer, Resume and Stop test it before they use the pointers, which are null
 * until StartExtraction.
 */
#include "app/package_loading.h"

#include <exception>
#include <utility>

#include "app/run_observer.h"
#include "package/extraction_course.h"

namespace app {

// The course of the extraction: each entry written goes to the files that
// pages wait for, and to a driver of the run that watches it.
class PackageLoading::Course final : public pkg::ExtractionCourse {
 public:
  Course(const std::vector<std::optional<std::wstring>>& names, os::FilesInWriting& files)
      : pkg::ExtractionCourse(names), m_files(files), m_stop(StopToken()) {}

  void EntryWritten(int index) override {
    // Recorded before the observer is called, so an observer that throws cannot lose the entry.
    m_files.Written(index);
    if (RunObserver* observer = GetRunObserver()) {
      try {
        observer->OnEntryWritten(index, m_stop);
      } catch (...) {
        // A driver's own failure does not stop the extraction.
      }
    }
  }
  void EntryWithdrawn(int index) override { m_files.Withdrawn(index); }

 private:
  os::FilesInWriting& m_files;
  const std::stop_token m_stop;
};

PackageLoading::PackageLoading() = default;

PackageLoading::~PackageLoading() { Stop(); }

void PackageLoading::StartExtraction(HWND window, const std::wstring& directory) {
  m_strDirectory = directory;
  const std::vector<std::optional<std::wstring>> names = pkg::FlatEntryTargets(m_archive);
  // The callback reads m_pWork when it is called, so the work may be created further down, but it
  // must exist before the first report.
  m_pFiles = std::make_shared<os::FilesInWriting>(names, [this] { m_pWork->Report(); });
  m_pCourse = std::make_unique<Course>(names, *m_pFiles);
  m_pFiles->SetWanted([course = m_pCourse.get()](int entry) { course->Prefer(entry); });
  m_pWork = std::make_unique<FileWork>(window, kExtractionMessage);
  // The hold and the first preference are set before Start, so the work finds them in place when
  // it begins.
  m_pCourse->HoldBack();
  if (const std::optional<int> settings = m_pFiles->LastPieceOf(content::kSettingsFileName)) {
    m_pCourse->Prefer(*settings);
  }
  os::AnnounceWriting(m_strDirectory, m_pFiles);
  m_state = State::kRunning;
  try {
    m_pWork->Start([this](const std::stop_token&) {
      m_extraction = pkg::ExtractEveryEntry(m_archive, m_strDirectory, m_pCourse.get());
    });
  } catch (...) {
    // Takes the announcement back and leaves kRunning, so a later Stop returns at once.
    EndFiles(false);
    throw;
  }
}

bool PackageLoading::ExtractionEnded() const { return m_state == State::kRunning && m_pWork->Ended(); }

void PackageLoading::Deliver(const std::function<bool(int)>& each) {
  if (m_pFiles) m_pFiles->Deliver(each);
}

void PackageLoading::TakeExtraction() {
  // The work fills m_extraction on its own thread, so it is read only after this wait.
  m_pWork->Wait();
  try {
    m_pWork->RethrowRaised();
  } catch (...) {
    EndFiles(false);
    throw;
  }
  EndFiles(m_extraction.AllExtracted());
}

void PackageLoading::EndFiles(bool complete) {
  m_state = complete ? State::kComplete : State::kEnded;
  // Whoever serves the folder from now on looks at it as it is.
  os::AnnounceWriting(m_strDirectory, nullptr);
  m_pFiles->End(complete);
}

bool PackageLoading::Settled(std::wstring_view name) const {
  return m_state != State::kRunning || m_pFiles->StateOf(name) != os::FilesInWriting::State::kComing;
}

void PackageLoading::Prefer(std::wstring_view name) {
  if (m_state != State::kRunning) return;
  if (const std::optional<int> entry = m_pFiles->LastPieceOf(name)) m_pCourse->Prefer(*entry);
}

void PackageLoading::Resume() {
  if (m_state == State::kRunning) m_pCourse->Resume();
}

void PackageLoading::Stop() {
  if (m_state != State::kRunning) return;
  m_pCourse->Stop();
  // The wait comes before EndFiles, so the files are not declared ended while the work may still
  // write. What the work raised is not rethrown here, which suits the destructor.
  m_pWork->Wait();
  EndFiles(false);
}

}  // namespace app
