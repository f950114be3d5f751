#include "package/entry_file_writing.h"

#include "package/dos_date_time.h"
#include "package/entry_reader.h"
#include "package/write_behind.h"
#include "platform/os/file_system.h"
#include "platform/os/system_error_text.h"
#include "platform/os/target_file.h"

namespace qk_zp {
namespace {

// Copies the data part by part; false when a write failed, with its reason.
bool CopyInPlace(EntryReader& reader, os::TargetFile& file, const EntryFileOptions& options, DWORD& error) {
  DWORD written = 0;
  DWORD n = 0;
  do {
    n = reader.Read(options.pBuffer, options.uBufferSize);
    if (n > 0) {
      if (!file.Write(options.pBuffer, n)) {
        error = os::LastSystemError();
        return false;
      }
      written += n;
      if (options.progress && !options.progress(written, options.progressData)) break;
    }
  } while (n == options.uBufferSize);
  return true;
}

// The same through the write-behind thread, which has begun on the file:
// parts of the caller's size, as many as fit in a block, so that what a
// failed read leaves in the file is what writing in place leaves.
bool CopyBehind(EntryReader& reader, WriteBehind& behind, const EntryFileOptions& options, DWORD& error) {
  const DWORD part = options.uBufferSize;
  const std::size_t parts = WriteBehind::kBlockSize / part;
  DWORD written = 0;
  bool more = true;
  while (more) {
    BYTE* block = behind.NextBlock();
    if (!block) break;  // a write failed: Finish says so
    std::size_t filled = 0;
    try {
      for (std::size_t i = 0; i < parts && more; ++i) {
        const DWORD n = reader.Read(block + filled, part);
        filled += n;
        written += n;
        more = n == part;
        if (n > 0 && options.progress && !options.progress(written, options.progressData)) more = false;
      }
    } catch (...) {
      // The parts read before the failure are written, as in place, before
      // the file is let go.
      behind.Write(filled);
      behind.Finish(error);
      throw;
    }
    behind.Write(filled);
  }
  return behind.Finish(error);
}

}  // namespace

EntryFileResult WriteEntryData(EntryReader& reader, const EntryFields& entry, os::TargetFile& file,
                               const std::wstring& target, const EntryFileOptions& options) {
  EntryFileResult result;
  const bool behind = options.pWriteBehind && entry.m_uUncomprSize >= kWriteBehindFrom &&
                      options.uBufferSize <= WriteBehind::kBlockSize && options.pWriteBehind->Begin(file);
  const bool copied = behind ? CopyBehind(reader, *options.pWriteBehind, options, result.dwError)
                             : CopyInPlace(reader, file, options, result.dwError);
  if (!copied) {
    // Disk full or an I/O error: the file is incomplete and must not count
    // as extracted, nor stay for something else to take for the entry. The
    // entry is let go, so the reader can go on.
    result.bWriteFailed = true;
    file.Close();
    os::RemoveFile(target);
    reader.Drop();
    return result;
  }
  result.nFinish = reader.End();
  std::int64_t seconds = 0;
  if (DosDateTimeToSeconds(entry.m_uModDate, entry.m_uModTime, seconds)) file.SetTimes(seconds);
  if (!file.SetAttributes(entry.m_uExternalAttr)) result.nFinish = -2;
  reader.CheckDataDescriptor();
  reader.Drop();
  result.bClosed = file.Close();
  return result;
}

}  // namespace qk_zp
