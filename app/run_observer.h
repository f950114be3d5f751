#pragma once
// What a driver of the whole program (corvane-headless) learns of a run
// beyond what the window system shows: the extraction directory's name, an
// entry page that is not in the package, each entry as it is written.
// The program itself installs no observer.

#include <stop_token>
#include <string>

namespace app {

class RunObserver {
 public:
  virtual ~RunObserver() = default;
  // The loading sequence has made the extraction directory `directory`
  // (created true), or failed to, `directory` being the name it tried last,
  // which is not the program's (created false).
  virtual void OnExtractionDirectory(const std::wstring& directory, bool created) = 0;
  // The settings name the entry page `name`, which is not in the package:
  // the browser shows a page of the program's own in its place.
  virtual void OnMissingEntryPage(const std::wstring& /*name*/) {}
  // Entry `index` of the package is on disk, whole. Called on the thread
  // that wrote it, beside the window thread, before the extraction goes on
  // there: a driver may hold the extraction here, until `stop` asks it to
  // end (the window is closing) at the latest.
  virtual void OnEntryWritten(int /*index*/, const std::stop_token& /*stop*/) {}
};

// One observer at a time; null for none. It must outlive its registration.
void SetRunObserver(RunObserver* observer);
RunObserver* GetRunObserver();

}  // namespace app
