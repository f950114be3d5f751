#pragma once
// An exception that carries a system error code and the system's text for
// it. Part of the family for completeness: nothing in the program raises it.

#include "platform/win_types.h"
#include "support/qk_basic_exception.h"

namespace qk_std {

class Win32Exception : public QKBasicException {
 public:
  // The code is the error; the message is the system's text for it (on this
  // platform the C library's error text, cut after 299 characters).
  explicit Win32Exception(DWORD error);
  Win32Exception(const Win32Exception& other) = default;
  Win32Exception& operator=(const Win32Exception& other) = default;
  ~Win32Exception() override;

  // Built from the calling thread's last system error (errno here), read
  // before anything else happens.
  static Win32Exception FromLastError();

  bool IsClass(int classId) const override;
  int GetClassId() const override;
  const wchar_t* GetExceptionClassName() const override;
  QKBasicException* Clone() const override;
  bool UsesResourceTexts() const override;
  const wchar_t* GetResourceModuleName() const override;
  const wchar_t* GetAuxiliaryName() const override;
  HMODULE GetResourceModule() const override;
  void SetResourceModule(HMODULE module) override;

  static constexpr int kClassId = 2;
  static constexpr const wchar_t* kClassName = L"Win32Exception";

 private:
  static HMODULE s_hResourceModule;
};

}  // namespace qk_std
