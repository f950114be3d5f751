#pragma once
// The settings of a package as a checking tool reports them: read by the
// viewer's own code from the viewer's initial values, with what was not
// read, and whether the entry page is one of the package's files.

#include <string>
#include <vector>

#include "content/settings.h"

namespace content {

enum class EntryPageStatus {
  kNotRead,      // the settings failed before or at HtmlName
  kInPackage,    // a file of that name is extracted
  kCaseDiffers,  // only a name differing in letter case is: found where names ignore case
  kMissing,      // no extracted file has that name
};

struct SettingsReport {
  bool read = false;  // ReadSettings succeeded
  SettingsOutcome outcome;
  int flashVersion = kDefaultFlashVersion;
  int width = kDefaultWidth;
  int height = kDefaultHeight;
  CComBSTR htmlName;
  EntryPageStatus entryPage = EntryPageStatus::kNotRead;

  // The viewer would refuse the package (message 134) or show no page.
  bool HasProblem() const { return !read || entryPage != EntryPageStatus::kInPackage; }
};

// Reads `extractDir` + "PXSettings.xml" as the viewer does (`extractDir`
// ends in a separator) and looks the entry page up among `fileNames`, the
// names of the package's files as extraction writes them (flattened).
// Enters and leaves the COM apartment itself.
SettingsReport InspectSettings(const std::wstring& extractDir, const std::vector<std::wstring>& fileNames);

// The report as lines of text, values first, then each problem.
std::vector<std::wstring> DescribeSettings(const SettingsReport& report);

}  // namespace content
