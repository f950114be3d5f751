/*
 * Turns a system error number into an exception by fetching its text, giving the base class the
 * number and then the text, and answering the base's virtual queries from class constants and one
 * module handle that all instances share.
 */
#include "support/win32_exception.h"

#include <new>
#include <string>

#include "platform/os/system_error_text.h"

namespace qk_std {

HMODULE Win32Exception::s_hResourceModule = nullptr;

Win32Exception::Win32Exception(DWORD error) {
  const std::wstring text = os::SystemErrorText(error);
  LoadMessage(error);
  SetMessageText(text.c_str(), nullptr, nullptr, nullptr, nullptr);
}

Win32Exception::~Win32Exception() = default;

Win32Exception Win32Exception::FromLastError() { return Win32Exception(os::LastSystemError()); }

bool Win32Exception::IsClass(int classId) const { return classId == kClassId; }
int Win32Exception::GetClassId() const { return kClassId; }
const wchar_t* Win32Exception::GetExceptionClassName() const { return kClassName; }
// The copy lives on the heap, and null comes back when there is no memory for it, so a caller has
// to check the result.
QKBasicException* Win32Exception::Clone() const { return new (std::nothrow) Win32Exception(*this); }
bool Win32Exception::UsesResourceTexts() const { return false; }
const wchar_t* Win32Exception::GetResourceModuleName() const { return L""; }
const wchar_t* Win32Exception::GetAuxiliaryName() const { return L""; }
HMODULE Win32Exception::GetResourceModule() const { return s_hResourceModule; }
void Win32Exception::SetResourceModule(HMODULE module) { s_hResourceModule = module; }

}  // namespace qk_std
