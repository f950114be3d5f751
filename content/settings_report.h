#pragma once
// The settings of a package as a checking tool reports them: read by the
// viewer's own code from the viewer's initial values, with what was not
// read, and whether the entry page is one of the package's files.

#include <string>
#include <vector>

#include "content/settings.h"

namespace content {

enum class EntryPageStatus {
  kNotRead,     // the settings failed before or at HtmlName
  kInPackage,   // a file of that name is extracted
  kSameByRule,  // only a name that Windows takes for it is (another letter case, trailing dots): the
                // viewer finds it as Windows does
  kMissing,     // no extracted file has that name
};

struct SettingsReport {
  bool read = false;  // ReadSettings succeeded
  SettingsOutcome outcome;
  int flashVersion = kDefaultFlashVersion;
  int width = kDefaultWidth;
  int height = kDefaultHeight;
  CComBSTR htmlName;
  EntryPageStatus entryPage = EntryPageStatus::kNotRead;
  std::wstring entryPageFile;  // the file found for it, kInPackage or kSameByRule

  // The viewer would refuse the package (message 134).
  bool Refused() const { return !read; }
};

// Reads `extractDir` + "PXSettings.xml" as the viewer does (`extractDir`
// ends in a separator) and looks the entry page up among `fileNames`, the
// names of the package's files as extraction writes them (flattened).
// Enters and leaves the COM apartment itself.
SettingsReport InspectSettings(const std::wstring& extractDir, const std::vector<std::wstring>& fileNames);

struct ReportLine {
  enum class Kind {
    kValue,    // a value as read ("Width 800")
    kWarning,  // the viewer goes on, perhaps not as meant (a number kept at its default, no entry page)
    kError,    // the viewer refuses the package (message 134)
  };
  Kind kind;
  std::wstring text;

  bool operator==(const ReportLine&) const = default;
};

// The report as lines of text: values first, then each error, then each
// warning.
std::vector<ReportLine> DescribeSettings(const SettingsReport& report);

}  // namespace content
