/*
 * Reads a package's settings into a report and turns that report into lines of text for a checking
 * tool. InspectSettings does everything that touches the system: it enters COM, runs ReadSettings
 * and matches the entry page's name against the package's file names. DescribeSettings works from
 * the finished report alone, so the text can be made later and without COM. The outcome's failure
 * decides which values are worth showing and which error is given, while the entry page's status
 * adds its own warning.
 */
#include "content/settings_report.h"

#include <algorithm>

#include "platform/com/class_registry.h"
#include "platform/os/name_case.h"
#include "platform/os/system_error_text.h"

namespace content {

SettingsReport InspectSettings(const std::wstring& extractDir, const std::vector<std::wstring>& fileNames) {
  SettingsReport report;
  // S_FALSE, for a thread already initialised, counts as success too and needs its own
  // CoUninitialize. After a failure there is nothing to balance, so the call below is skipped.
  const bool entered = SUCCEEDED(CoInitialize(nullptr));
  // The report's own fields are the targets, so a setting that is not reached keeps the default
  // the report starts with.
  report.read =
      ReadSettings(extractDir, report.flashVersion, report.width, report.height, report.htmlName, &report.outcome);
  if (entered) CoUninitialize();

  const bool nameRead = report.read || report.outcome.failure == SettingsFailure::kUnsafeEntryPage;
  if (nameRead) {
    const std::wstring& name = report.htmlName.Text();
    const auto sameByRule = std::find_if(fileNames.begin(), fileNames.end(),
                                         [&](const std::wstring& file) { return os::IsSameFileName(file, name); });
    // The exact spelling is tested before the looser match. With "Index.htm" and "index.htm" both
    // listed, the name "index.htm" gives kInPackage even though the search by rule stops at
    // "Index.htm".
    if (std::find(fileNames.begin(), fileNames.end(), name) != fileNames.end()) {
      report.entryPage = EntryPageStatus::kInPackage;
      report.entryPageFile = name;
    } else if (sameByRule != fileNames.end()) {
      report.entryPage = EntryPageStatus::kSameByRule;
      // Keeps the spelling from the package's list, not the one in the settings, so that the
      // warning can name the actual file.
      report.entryPageFile = *sameByRule;
    } else {
      report.entryPage = EntryPageStatus::kMissing;
    }
  }
  return report;
}

namespace {

// What the document's load found wrong, after the document's name.
std::wstring LoadFailure(const SettingsOutcome& outcome) {
  if (outcome.loadError == XML_E_NOTWELLFORMED) {
    return L"is not well-formed XML (line " + std::to_wstring(outcome.errorLine) + L")";
  }
  if (IsSystemErrorStatus(outcome.loadError)) {
    // HRESULT_CODE takes the low 16 bits, which undoes HRESULT_FROM_WIN32: 0x80070002 becomes
    // error 2.
    return L"cannot be read: " + os::SystemErrorText(HRESULT_CODE(outcome.loadError));
  }
  return L"cannot be loaded";
}

}  // namespace

std::vector<ReportLine> DescribeSettings(const SettingsReport& report) {
  using Kind = ReportLine::Kind;
  std::vector<ReportLine> lines;
  std::vector<ReportLine> notes;
  const SettingsOutcome& outcome = report.outcome;
  // With the other failures no element was read, and the numbers would only be the initial values.
  const bool numbersReached = outcome.failure == SettingsFailure::kNone ||
                              outcome.failure == SettingsFailure::kMissingElement ||
                              outcome.failure == SettingsFailure::kUnsafeEntryPage;
  if (numbersReached) {
    lines.push_back({Kind::kValue, L"FlashVersion " + std::to_wstring(report.flashVersion)});
    lines.push_back({Kind::kValue, L"Width " + std::to_wstring(report.width)});
    lines.push_back({Kind::kValue, L"Height " + std::to_wstring(report.height)});
    if (!report.htmlName.IsNull()) lines.push_back({Kind::kValue, L"HtmlName \"" + report.htmlName.Text() + L"\""});
  }

  switch (outcome.failure) {
    case SettingsFailure::kNone:
      break;
    case SettingsFailure::kNoXmlDocument:
      lines.push_back({Kind::kError, L"the XML parser is not available"});
      break;
    case SettingsFailure::kNotLoaded:
      lines.push_back({Kind::kError, std::wstring(kSettingsFileName) + L" " + LoadFailure(outcome)});
      break;
    case SettingsFailure::kMissingElement:
      // Relies on missingElement being set whenever the failure is kMissingElement; a null pointer
      // must not be appended to a string.
      lines.push_back({Kind::kError, std::wstring(L"no element ") + outcome.missingElement});
      break;
    case SettingsFailure::kUnsafeEntryPage:
      lines.push_back({Kind::kError, L"HtmlName is not a plain file name in the package"});
      break;
  }

  // A number is reported as not read only when its element was found.
  // Warnings come after the errors.
  const struct {
    const wchar_t* name;
    const wchar_t* path;
    bool read;
    int value;
  } numbers[] = {
      {L"FlashVersion", kFlashVersionPath, outcome.flashVersionRead, report.flashVersion},
      {L"Width", kWidthPath, outcome.widthRead, report.width},
      {L"Height", kHeightPath, outcome.heightRead, report.height},
  };
  if (numbersReached) {
    for (const auto& number : numbers) {
      // Compares addresses, not text, so missingElement must point to the path constant itself.
      // The table must also keep the reading order: with Width missing, FlashVersion is still
      // checked and Height is not. With HtmlName missing nothing matches, and all three are
      // checked.
      if (outcome.missingElement == number.path) break;  // this one and the rest were never reached
      if (!number.read) {
        notes.push_back({Kind::kWarning,
                         std::wstring(number.name) + L" holds no number; kept at " + std::to_wstring(number.value)});
      }
    }
  }

  switch (report.entryPage) {
    case EntryPageStatus::kNotRead:
    case EntryPageStatus::kInPackage:
      break;
    case EntryPageStatus::kSameByRule:
      notes.push_back({Kind::kWarning, L"the entry page is the file \"" + report.entryPageFile +
                                           L"\" only as Windows compares names (letter case, trailing dots and "
                                           L"blanks do not count): the viewer finds it, a program that compares "
                                           L"names exactly would not"});
      break;
    case EntryPageStatus::kMissing:
      notes.push_back({Kind::kWarning, L"the entry page is not in the package: the browser shows an error page"});
      break;
  }
  lines.insert(lines.end(), notes.begin(), notes.end());
  return lines;
}

}  // namespace content
