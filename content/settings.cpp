/*
 * Reads a Flash version, a width, a height and an entry page name from the settings XML in an
 * extraction directory. ReadSettings loads the document, then hands it to ReadIntegerSetting and
 * ReadTextSetting, which both find their node through SelectText. Values go straight into the
 * caller's variables, while the optional outcome tells which stage failed. The page name is
 * checked for its form only; whether such a file exists is answered separately by EntryPageExists.
 */
#include "content/settings.h"

#include "content/decimal_text.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_ptr.h"
#include "platform/os/name_lookup.h"
#include "platform/os/text.h"

namespace content {
namespace {

// The node at `path` and its text; E_POINTER, E_FAIL as the readers return.
HRESULT SelectText(std::wstring_view path, IXMLDOMDocument* document, BSTR* text) {
  *text = nullptr;
  if (!document) return E_POINTER;
  BSTR query = com::AllocBstr(path);
  CComPtr<IXMLDOMNode> node;
  const HRESULT selected = document->selectSingleNode(query, &node);
  SysFreeString(query);
  // A query that matches nothing gives S_FALSE, a success code, so SUCCEEDED would not do here.
  if (selected != S_OK || !node) return E_FAIL;
  if (FAILED(node->get_text(text))) {
    SysFreeString(*text);  // whatever a failing call may have left
    *text = nullptr;
    return E_FAIL;
  }
  return S_OK;
}

}  // namespace

// S_OK means the element was found, not that it held a number: "640px" gives 640, while "wide"
// leaves `field` as it was and only `numberRead` tells.
HRESULT ReadIntegerSetting(std::wstring_view path, IXMLDOMDocument* document, int& field, bool* numberRead) {
  if (numberRead) *numberRead = false;
  BSTR text = nullptr;
  const HRESULT hr = SelectText(path, document, &text);
  if (hr != S_OK) return hr;
  const bool read = ScanDecimal(com::BstrText(text), field);
  if (numberRead) *numberRead = read;
  SysFreeString(text);
  return S_OK;
}

HRESULT ReadTextSetting(std::wstring_view path, IXMLDOMDocument* document, CComBSTR& field) {
  BSTR text = nullptr;
  const HRESULT hr = SelectText(path, document, &text);
  if (hr != S_OK) return hr;
  // Ownership of the string passes to `field`, hence no SysFreeString as in ReadIntegerSetting.
  field.AttachBstr(text);
  return S_OK;
}

bool IsPlainEntryPageName(std::wstring_view name) {
  if (name.empty() || name == L"." || name == L"..") return false;
  // The length 3 is spelled out because the set ends in a null character, which a view built from
  // the bare literal would drop.
  return name.find_first_of(std::wstring_view(L"/\\\0", 3)) == std::wstring_view::npos;
}

bool EntryPageExists(const std::wstring& extractDir, std::wstring_view name) {
  return os::FindFileInFolder(os::ToNativeName(extractDir), os::ToNativeName(name)).has_value();
}

bool ReadSettings(const std::wstring& extractDir, int& flashVersion, int& width, int& height, CComBSTR& htmlName,
                  SettingsOutcome* outcome) {
  SettingsOutcome local;
  SettingsOutcome& result = outcome ? *outcome : local;
  result = SettingsOutcome{};
  const auto fail = [&](SettingsFailure failure) {
    result.failure = failure;
    return false;
  };

  CLSID clsid{};
  if (FAILED(CLSIDFromProgID(kXmlDocumentProgId, &clsid))) return fail(SettingsFailure::kNoXmlDocument);
  CComPtr<IXMLDOMDocument> document;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IXMLDOMDocument, reinterpret_cast<void**>(&document))) ||
      !document) {
    return fail(SettingsFailure::kNoXmlDocument);
  }

  VARIANT source;
  VariantInit(&source);
  source.vt = VT_BSTR;
  source.bstrVal = com::AllocBstr(extractDir + kSettingsFileName);
  VARIANT_BOOL loaded = VARIANT_FALSE;
  const HRESULT hr = document->load(source, &loaded);
  // Frees the path string too, since the variant owns it as VT_BSTR.
  VariantClear(&source);
  // A file that is absent or malformed can come back as S_FALSE, which FAILED lets through, so
  // `loaded` is tested as well.
  if (FAILED(hr) || loaded != VARIANT_TRUE) {
    CComPtr<IXMLDOMParseError> error;
    if (SUCCEEDED(document->get_parseError(&error)) && error) {
      error->get_errorCode(&result.loadError);
      error->get_line(&result.errorLine);
    }
    return fail(SettingsFailure::kNotLoaded);
  }

  // In this order; the first that fails ends the read, and what the earlier
  // ones wrote stays.
  const struct {
    const wchar_t* path;
    int* field;
    bool* read;
  } numbers[] = {
      {kFlashVersionPath, &flashVersion, &result.flashVersionRead},
      {kWidthPath, &width, &result.widthRead},
      {kHeightPath, &height, &result.heightRead},
  };
  for (const auto& number : numbers) {
    if (ReadIntegerSetting(number.path, document, *number.field, number.read) != S_OK) {
      result.missingElement = number.path;
      return fail(SettingsFailure::kMissingElement);
    }
  }
  // `htmlName` is written before its form is checked, so after kUnsafeEntryPage it still holds the
  // refused name.
  if (ReadTextSetting(kHtmlNamePath, document, htmlName) != S_OK) {
    result.missingElement = kHtmlNamePath;
    return fail(SettingsFailure::kMissingElement);
  }
  // The page's location is the extraction directory followed by this name,
  // so anything but a plain file name could point outside the directory.
  if (!IsPlainEntryPageName(htmlName.Text())) return fail(SettingsFailure::kUnsafeEntryPage);
  return true;
}

}  // namespace content
