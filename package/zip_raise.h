#pragma once
// The codes the reader raises, by name, and the two ways it raises them.

#include <new>

#include "support/zip_archive_exception.h"

namespace qk_zp {

inline constexpr int kCodeUnknown = 1;        // zlib: Z_ERRNO
inline constexpr int kCodeZlibStream = 2;     // zlib: Z_STREAM_ERROR
inline constexpr int kCodeDataError = 5;      // zlib: Z_DATA_ERROR
inline constexpr int kCodeMemory = 6;         // zlib: Z_MEM_ERROR; any failed allocation
inline constexpr int kCodeBufferError = 7;    // zlib: Z_BUF_ERROR
inline constexpr int kCodeVersionError = 8;   // zlib: Z_VERSION_ERROR
inline constexpr int kCodeDamaged = 9;        // records damaged, inconsistent or unsupported
inline constexpr int kCodeBadCrc = 10;
inline constexpr int kCodeNoEndRecord = 17;
inline constexpr int kCodeCannotOpen = 20;    // already open, or the file cannot be opened
inline constexpr int kCodeClosed = 23;
inline constexpr int kCodeEntryOpen = 24;     // another entry is still open
inline constexpr int kCodeNoPassword = 25;    // encrypted entry
inline constexpr int kCodeNoEntryToRead = 28;
inline constexpr int kCodeNoEntryToClose = 33;

// Every exception of the reader carries three empty inserts.
[[noreturn]] inline void Raise(int code) { throw ZipArchiveException(code, L"", L"", L""); }

// Runs one operation of the reader; an allocation that fails anywhere in it
// raises code 6.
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
