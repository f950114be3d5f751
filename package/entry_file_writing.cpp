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

// The same through the write-behind thread, which has begun on the file.
bool CopyBehind(EntryReader& reader, WriteBehind& behind, const EntryFileOptions& options, DWORD& error) {
  constexpr DWORD kBlock = static_cast<DWORD>(WriteBehind::kBlockSize);
  DWORD written = 0;
  DWORD n = 0;
  try {
    do {
      BYTE* block = behind.NextBlock();
      if (!block) break;  // a write failed: Finish says so
      n = reader.Read(block, kBlock);
      behind.Write(n);
      written += n;
      if (n > 0 && options.progress && !options.progress(written, options.progressData)) break;
    } while (n == kBlock);
  } catch (...) {
    // What was read before the failure is written, as in place, before the
    // file is let go.
    behind.Finish(error);
    throw;
  }
  return behind.Finish(error);
}

}  // namespace

EntryFileResult WriteEntryData(EntryReader& reader, const EntryFields& entry, os::TargetFile& file,
                               const std::wstring& target, const EntryFileOptions& options) {
  EntryFileResult result;
  const bool behind =
      options.pWriteBehind && entry.m_uUncomprSize >= kWriteBehindFrom && options.pWriteBehind->Begin(file);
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
