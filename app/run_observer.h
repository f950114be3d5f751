#pragma once
// What a driver of the whole program (corvane-headless) learns of a run
// beyond what the window system shows: the extraction directory's name, an
// entry page that is not in the package.
// The program itself installs no observer.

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
};

// One observer at a time; null for none. It must outlive its registration.
void SetRunObserver(RunObserver* observer);
RunObserver* GetRunObserver();

}  // namespace app
