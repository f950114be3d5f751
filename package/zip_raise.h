#pragma once
// The two ways the reader raises a code of support/zip_error_codes.h.

#include <new>

#include "support/zip_archive_exception.h"

namespace qk_zp {

// Every exception of the reader carries three empty inserts.
[[noreturn]] inline void Raise(int code) { throw ZipArchiveException(code, L"", L"", L""); }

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
