#pragma once
// The two ways the reader raises a code of support/zip_error_codes.h.

#include <new>

#include "support/win32_exception.h"
#include "support/zip_archive_exception.h"

namespace qk_zp {

// Every exception of the reader carries three empty inserts.
[[noreturn]] inline void Raise(int code) { throw ZipArchiveException(code, L"", L"", L""); }

// The archive file cannot be opened: kCodeCannotOpen, with the system's
// reason (`error`, as os::LastSystemError gives it) as the inner exception,
// so that what is told of it can say more than the code's text.
[[noreturn]] inline void RaiseCannotOpenFile(DWORD error) {
  ZipArchiveException e(kCodeCannotOpen, L"", L"", L"");
  e.AttachInner(qk_std::Win32Exception(error));
  throw e;
}

// Runs one operation of the reader; an allocation that fails anywhere in it
// raises kCodeMemory.
template <typename Operation>
auto GuardAllocation(Operation&& operation) -> decltype(operation()) {
  try {
    return operation();
  } catch (const std::bad_alloc&) {
    Raise(kCodeMemory);
  }
}

// A zlib result as the reader reports it: nothing for Z_OK, Z_STREAM_END,
// Z_NEED_DICT and unknown values; a raised code for the errors.
void RaiseForInflateResult(int result);

}  // namespace qk_zp
