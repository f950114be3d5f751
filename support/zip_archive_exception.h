#pragma once
// The archive reader's exception: a code of the list in zip_error_codes.h
// and that code's text as the message. It is thrown by value; a handler may
// catch it as ZipArchiveException or as qk_std::QKBasicException.

#include <string>

#include "platform/win_types.h"
#include "support/qk_basic_exception.h"
#include "support/zip_error_codes.h"

namespace qk_zp {

class ZipArchiveException : public qk_std::QKBasicException {
 public:
  // Stores the code and sets the message to the code's text with the
  // inserts expanded (no text of the table has a percent sign, so the
  // message is the text unchanged). A code without a text gives an empty
  // message and keeps the code. Inserts may be null.
  ZipArchiveException(int code, const wchar_t* insert1, const wchar_t* insert2, const wchar_t* insert3);
  ZipArchiveException(const ZipArchiveException& other) = default;
  ZipArchiveException& operator=(const ZipArchiveException& other) = default;
  ~ZipArchiveException() override;

  bool IsClass(int classId) const override;
  int GetClassId() const override;
  const wchar_t* GetExceptionClassName() const override;
  QKBasicException* Clone() const override;
  bool UsesResourceTexts() const override;
  const wchar_t* GetResourceModuleName() const override;
  const wchar_t* GetAuxiliaryName() const override;
  HMODULE GetResourceModule() const override;
  void SetResourceModule(HMODULE module) override;

  static constexpr int kClassId = 0x400;
  static constexpr const wchar_t* kClassName = L"ZipArchiveException";

 private:
  static HMODULE s_hResourceModule;
};

// The system's reason attached to a "cannot open" (code 20) of a file that
// could not be opened for reading (the code also stands for an archive that
// is already open, which has none); null for every other failure.
const qk_std::QKBasicException* SystemReasonOf(const ZipArchiveException& e);

// A reader failure as the command-line tools show it: "code 9: Damaged or
// incompatible zip file.", or "code 38" for a code without a text; for an
// archive file that cannot be opened, "code 20: the file cannot be opened:
// " and the system's reason (No such file or directory, Is a directory).
std::wstring DescribeZipFailure(const ZipArchiveException& e);

}  // namespace qk_zp
