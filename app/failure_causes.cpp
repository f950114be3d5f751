#include "app/failure_causes.h"

#include "package/entry_name_encoding.h"
#include "platform/os/system_error_text.h"
#include "resources/resource_ids.h"
#include "resources/strings.h"

namespace app {
namespace {

// An entry's stored name as the user may read it on one line.
std::wstring ShownEntryName(const std::string& storedName) {
  return qk_zp::EscapeControlCharacters(qk_zp::DecodeArchiveText(storedName));
}

// Text for an HTML document: &, < and > as references, quotation marks too.
std::wstring HtmlText(std::wstring_view text) {
  std::wstring escaped;
  for (const wchar_t c : text) {
    switch (c) {
      case L'&':
        escaped += L"&amp;";
        break;
      case L'<':
        escaped += L"&lt;";
        break;
      case L'>':
        escaped += L"&gt;";
        break;
      case L'"':
        escaped += L"&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

}  // namespace

std::wstring OpeningCause(const qk_zp::ZipArchiveException& raised) {
  if (const qk_std::QKBasicException* reason = qk_zp::SystemReasonOf(raised)) return reason->GetMessageText();
  return res::Format(res::kIdsCauseNotPackage, {raised.GetMessageText()});
}

std::wstring DirectoryCause(DWORD error) { return error != 0 ? os::SystemErrorText(error) : std::wstring(); }

std::wstring ExtractionCause(const pkg::Extraction& extraction) {
  const std::wstring name = ShownEntryName(extraction.strFailedName);
  if (extraction.raised) return res::Format(res::kIdsCauseEntryDamaged, {name, extraction.raised->GetMessageText()});
  if (!extraction.bEntryFailed) return {};
  if (extraction.dwFileError != 0) {
    return res::Format(res::kIdsCauseEntryNotWritten, {name, os::SystemErrorText(extraction.dwFileError)});
  }
  return res::Format(res::kIdsCauseEntryNotExtracted, {name});
}

std::wstring SettingsCause(const content::SettingsOutcome& outcome, const CComBSTR& htmlName) {
  const std::wstring_view document = content::kSettingsFileName;
  switch (outcome.failure) {
    case content::SettingsFailure::kNone:
    case content::SettingsFailure::kNoXmlDocument:
      return {};
    case content::SettingsFailure::kNotLoaded:
      if (outcome.loadError == XML_E_NOTWELLFORMED) {
        return res::Format(res::kIdsCauseSettingsNotXml, {document, static_cast<std::int32_t>(outcome.errorLine)});
      }
      if (!IsSystemErrorStatus(outcome.loadError)) return {};
      if (os::IsNotFoundError(HRESULT_CODE(outcome.loadError))) {
        return res::Format(res::kIdsCauseSettingsMissing, {document});
      }
      return res::Format(res::kIdsCauseSettingsUnreadable,
                         {document, os::SystemErrorText(HRESULT_CODE(outcome.loadError))});
    case content::SettingsFailure::kMissingElement:
      return res::Format(res::kIdsCauseSettingsNoElement, {document, outcome.missingElement});
    case content::SettingsFailure::kUnsafeEntryPage:
      return res::Format(res::kIdsCauseEntryPageNotPlain, {document, qk_zp::EscapeControlCharacters(htmlName.Text())});
  }
  return {};
}

std::wstring MissingEntryPage(const std::wstring& name) {
  const std::wstring title = HtmlText(res::LoadString(res::kIdsMissingPageTitle));
  const std::wstring text = HtmlText(res::Format(res::kIdsMissingPageText, {qk_zp::EscapeControlCharacters(name)}));
  return L"<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
         L"</title><style>body{font-family:sans-serif;margin:2em;color:#222;background:#fff}"
         L"h1{font-size:1.4em;font-weight:normal}</style></head><body><h1>" +
         title + L"</h1><p>" + text + L"</p></body></html>";
}

}  // namespace app
