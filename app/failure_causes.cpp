/*
 * Turns the results of the loading steps into the text that explains a failure. Each function
 * tests the most telling evidence first and falls back to a plainer text, or to an empty one when
 * there is nothing to add. Entry names and the entry page's name have their control characters
 * escaped before they are put into a text.
 */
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

}  // namespace

std::wstring OpeningCause(const qk_zp::ZipArchiveException& raised) {
  if (const qk_std::QKBasicException* reason = qk_zp::SystemReasonOf(raised)) return reason->GetMessageText();
  return res::Format(res::kIdsCauseNotPackage, {raised.GetMessageText()});
}

std::wstring DirectoryCause(DWORD error) { return error != 0 ? os::SystemErrorText(error) : std::wstring(); }

std::wstring ExtractionCause(const pkg::Extraction& extraction) {
  const std::wstring name = ShownEntryName(extraction.strFailedName);
  // Tested first: the reader's exception decides the text even when a file error is recorded as
  // well.
  if (extraction.raised) return res::Format(res::kIdsCauseEntryDamaged, {name, extraction.raised->GetMessageText()});
  if (!extraction.bEntryFailed) return {};
  if (extraction.dwFileError != 0) {
    return res::Format(res::kIdsCauseEntryNotWritten, {name, os::SystemErrorText(extraction.dwFileError)});
  }
  // The entry failed without an exception or an error code, so its name is all there is to tell.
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
      // Only a system error status carries a system error code in its low 16 bits, so other
      // statuses leave here without a text.
      if (!IsSystemErrorStatus(outcome.loadError)) return {};
      // HRESULT_CODE keeps the low 16 bits: 0x80070002 becomes 2, ERROR_FILE_NOT_FOUND.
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

}  // namespace app
