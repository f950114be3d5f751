#include "support/zip_archive_exception.h"

#include <new>

#include "support/win32_exception.h"

namespace qk_zp {

const wchar_t* LookupZipErrorText(int code) {
  // The closing pair's code 0 ends the walk, so no length is needed: code 38 passes every pair, 39
  // included, and gets the closing pair's empty text.
  const ZipErrorText* pair = ZipErrorTexts;
  while (pair->nCode != 0 && pair->nCode != code) ++pair;
  return pair->pszText;
}

HMODULE ZipArchiveException::s_hResourceModule = nullptr;

ZipArchiveException::ZipArchiveException(int code, const wchar_t* insert1, const wchar_t* insert2,
                                         const wchar_t* insert3) {
  LoadMessage(static_cast<UINT>(code));
  SetMessageText(LookupZipErrorText(code), insert1, insert2, insert3, nullptr);
}

ZipArchiveException::~ZipArchiveException() = default;

bool ZipArchiveException::IsClass(int classId) const { return classId == kClassId; }
int ZipArchiveException::GetClassId() const { return kClassId; }
const wchar_t* ZipArchiveException::GetExceptionClassName() const { return kClassName; }
qk_std::QKBasicException* ZipArchiveException::Clone() const { return new (std::nothrow) ZipArchiveException(*this); }
bool ZipArchiveException::UsesResourceTexts() const { return false; }
const wchar_t* ZipArchiveException::GetResourceModuleName() const { return L""; }
const wchar_t* ZipArchiveException::GetAuxiliaryName() const { return L""; }
HMODULE ZipArchiveException::GetResourceModule() const { return s_hResourceModule; }
void ZipArchiveException::SetResourceModule(HMODULE module) { s_hResourceModule = module; }

const qk_std::QKBasicException* SystemReasonOf(const ZipArchiveException& e) {
  const qk_std::QKBasicException* cause = e.GetInner();
  if (e.GetCode() != kCodeCannotOpen || cause == nullptr || !cause->IsClass(qk_std::Win32Exception::kClassId)) {
    return nullptr;
  }
  return cause;
}

std::wstring DescribeZipFailure(const ZipArchiveException& e) {
  std::wstring text = L"code " + std::to_wstring(e.GetCode());
  if (const qk_std::QKBasicException* cause = SystemReasonOf(e)) {
    return text + L": the file cannot be opened: " + cause->GetMessageText();
  }
  if (*e.GetMessageText() != L'\0') text += std::wstring(L": ") + e.GetMessageText();
  return text;
}

}  // namespace qk_zp
