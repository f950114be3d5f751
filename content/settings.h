#pragma once
// The settings document "PXSettings.xml" of a package: the required Flash
// major version, the client size of the window and the entry page's name,
// read with the system's XML document into the main window's record.
//
// The document is package content. Its numbers are read as decimal integers
// (see decimal_text.h); its entry page name must be a plain file name, since
// it is appended to the extraction directory to make the page's location.

#include <string>
#include <string_view>

#include "platform/com/bstr.h"
#include "platform/com/xml_dom.h"

namespace content {

inline constexpr wchar_t kSettingsFileName[] = L"PXSettings.xml";

// The main window's values before the settings are read.
inline constexpr int kDefaultFlashVersion = 6;
inline constexpr int kDefaultWidth = 720;
inline constexpr int kDefaultHeight = 650;

// Location paths of the four settings, evaluated from the document node, in
// the order they are read.
inline constexpr wchar_t kFlashVersionPath[] = L"PXSettings/FlashVersion";
inline constexpr wchar_t kWidthPath[] = L"PXSettings/Width";
inline constexpr wchar_t kHeightPath[] = L"PXSettings/Height";
inline constexpr wchar_t kHtmlNamePath[] = L"PXSettings/HtmlName";

// Reads the first element at `path` and converts its text into `field`.
// S_OK also when the text holds no number: `field` then keeps its value and
// *numberRead (when given) is false. E_FAIL when the element is missing or
// its text cannot be obtained; E_POINTER without a document.
HRESULT ReadIntegerSetting(std::wstring_view path, IXMLDOMDocument* document, int& field, bool* numberRead = nullptr);

// Reads the text of the first element at `path` into `field`, replacing it
// whole. Statuses as ReadIntegerSetting.
HRESULT ReadTextSetting(std::wstring_view path, IXMLDOMDocument* document, CComBSTR& field);

// Whether `name` names a file directly inside the extraction directory: not
// empty, not "." or "..", and without a path separator ('/' or '\') or NUL.
bool IsPlainEntryPageName(std::wstring_view name);

// Whether the extraction directory `extractDir` (ending in a separator)
// holds the entry page `name` (a plain file name) as a regular file, found
// as the Windows file system finds a name.
bool EntryPageExists(const std::wstring& extractDir, std::wstring_view name);

// Why a read of the settings failed, and what it found; for reports.
enum class SettingsFailure {
  kNone,
  kNoXmlDocument,    // the XML document class is missing or cannot be created
  kNotLoaded,        // the file is missing, unreadable, too large or not well-formed (loadError says which)
  kMissingElement,   // an element is missing (SettingsOutcome::missingElement)
  kUnsafeEntryPage,  // HtmlName is no plain file name
};

struct SettingsOutcome {
  SettingsFailure failure = SettingsFailure::kNone;
  // The location path of the element that was not found, or null.
  const wchar_t* missingElement = nullptr;
  // kNotLoaded: why, as the document's parse error says it (the system's
  // error as HRESULT_FROM_WIN32, ENOENT for a missing file, EFBIG for one
  // too large; XML_E_NOTWELLFORMED with the line the parser stopped at).
  HRESULT loadError = S_OK;
  LONG errorLine = 0;
  // Which integer settings were found and held a number.
  bool flashVersionRead = false;
  bool widthRead = false;
  bool heightRead = false;
};

// Loads `extractDir` + "PXSettings.xml" (no separator added: `extractDir`
// ends in one) and reads FlashVersion, Width, Height and HtmlName in that
// order into the fields, stopping at the first that fails; fields written
// before the failure keep their new values. True when all four were read and
// the entry page name is a plain file name (IsPlainEntryPageName). False,
// without a message, when the XML document class is missing, the file cannot
// be loaded, an element is missing, or the name would lead elsewhere.
// Precondition: COM is initialised on this thread.
bool ReadSettings(const std::wstring& extractDir, int& flashVersion, int& width, int& height, CComBSTR& htmlName,
                  SettingsOutcome* outcome = nullptr);

}  // namespace content
