#pragma once
// ZipArchive: the reader of ZIP archives that opens a package read-only and
// extracts its entries.
//
// Everything in an archive is untrusted input. Sizes, offsets, counts,
// names and attributes come from the file and are checked before use; no
// allocation grows with a size the archive declares; an entry is written
// only under the last component of its name, directly into the directory
// given, and never when that component is empty, "." or "..". An entry whose
// bytes overlap another entry's or the central directory, or run past them,
// is refused before any of it is read.
//
// Failures raise ZipArchiveException with a code named in
// support/zip_error_codes.h; ExtractEntry reports some outcomes by returning
// false instead. One thread at a time.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "package/archive_input.h"
#include "package/entry_extents.h"
#include "package/entry_file_writing.h"
#include "package/entry_header.h"
#include "package/entry_reader.h"
#include "package/entry_records.h"
#include "platform/win_types.h"

namespace os {
class FolderNames;
class TargetFile;
}  // namespace os

namespace qk_zp {

class WriteBehind;

class ZipArchive {
 public:
  // Modes of Open. Only reading is supported: modes 0 and 1 both open the
  // archive read-only; the creating modes (2, and 3 for several volumes)
  // raise kCodeCannotOpen.
  static constexpr int kOpenReadWrite = 0;
  static constexpr int kOpenReadOnly = 1;

  static constexpr DWORD kInputBufferSize = EntryReader::kInputBufferSize;
  // The buffer the viewer extracts with: 65535 bytes, not 65536.
  static constexpr DWORD kExtractBufferSize = 65535;

  // A closed reader.
  ZipArchive();
  // Frees every buffer and the decompressor's memory and closes the file.
  // Never raises, never writes.
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // Opens the archive and reads its central directory. Raises
  // kCodeCannotOpen when the reader is open or the file cannot be opened;
  // kCodeNoEndRecord when the file is empty or has no end record in its last
  // 65557 bytes; kCodeDamaged for a damaged end record, comment or central
  // directory and for an archive of several volumes. A reader whose Open raised is to be closed with Close(true) or
  // destroyed.
  void Open(const std::wstring& path, int mode = kOpenReadOnly, int volumeSize = 0);

  // The archive comment decoded under the entry-name encoding switch as it
  // is now (never converted from the OEM code page). Raises kCodeClosed
  // while closed.
  std::wstring GetArchiveComment() const;

  // The process-wide entry-name encoding switch (see
  // package/entry_name_encoding.h): 1 selects UTF-8 names.
  static void SetEntryNameEncoding(int value);
  static int GetEntryNameEncoding();

  // The number of entries; 0 while closed.
  int GetEntryCount() const;

  // Writes entry index into directory under the last component of its name
  // (or of newName), or with its stored folders when keepPath is set.
  //
  // The last component is stored as Windows stores it, without its trailing
  // dots and blanks, and when a name that is the same by the Windows rule
  // (platform/os/name_case.h) is in the directory already, the entry is
  // written under that name: a later entry replaces an earlier one's file,
  // which keeps the name it got first. The stored folders of keepPath are
  // taken as they are.
  //
  // Returns false, having created nothing, for bufferSize 0, a null
  // directory, an index out of range, or a file entry whose name gives no
  // last component (empty, "." or ".." once trailing dots and blanks go); a
  // directory entry of such a name names the directory itself and gives true,
  // changing nothing. For a file entry it also returns false when the target file
  // cannot be created (the entry then stays open), when a write fails, when
  // the data ends before the stated size, and when the attributes cannot be
  // set. A directory entry always gives true. Raises kCodeClosed while
  // closed, kCodeEntryOpen while another entry is open, and the codes of
  // OpenEntry, ReadEntry and CloseEntry (kCodeDamaged, kCodeNoPassword,
  // kCodeDataError, kCodeBufferError, kCodeBadCrc and the others). A file
  // whose write failed (disk full) is removed: no half-written file stays.
  bool ExtractEntry(WORD index, const wchar_t* directory, bool keepPath = false, const wchar_t* newName = nullptr,
                    ExtractProgress progress = nullptr, void* progressData = nullptr,
                    DWORD bufferSize = kExtractBufferSize);

  // Closes the archive. Without afterException, an open entry is finished
  // first as CloseEntry(null, false) does, which can raise kCodeBadCrc or
  // kCodeDamaged. With it,
  // the open entry is dropped unchecked and the decompressor's memory freed;
  // this also releases a file that a failed Open left open.
  void Close(bool afterException = false);

  // --- The members ExtractEntry is built from. ---

  // Copies the entry's record into header with its name converted (see
  // ConvertEntryName); false, leaving header alone, for an index out of
  // range. Raises kCodeClosed while closed.
  bool GetEntryHeader(WORD index, EntryHeader& header) const;

  // Whether the entry's external attributes carry 0x10; false for an index
  // out of range. Raises kCodeClosed while closed.
  bool IsEntryDirectory(WORD index) const;

  // Checks the entry's local header and prepares its data for reading.
  // False for an index out of range. Raises kCodeEntryOpen while another
  // entry is open; kCodeDamaged when the local header is cut short or
  // disagrees with the central record, the method is neither 0 nor 8, the
  // entry lies on another volume, or its extent overlaps another entry or
  // the central directory; kCodeNoPassword for an encrypted entry; the
  // translated zlib result when inflate cannot start. After an exception no entry is open.
  bool OpenEntry(WORD index);

  // Delivers up to size uncompressed bytes of the open entry, never more
  // than its stated uncompressed size; fewer when its data ends. Raises
  // kCodeNoEntryToRead when no entry is open, kCodeDamaged when the data is
  // cut short, and the translated zlib result of damaged deflate data
  // (kCodeDataError, or kCodeBufferError for a stream that ends without its
  // end).
  DWORD ReadEntry(void* buffer, DWORD size);

  // Finishes the open entry. Unless afterException: compares the CRC-32 when
  // all the data was read (kCodeBadCrc when it differs), ends inflate, and
  // sets the times and attributes of targetPath when one is given. Then
  // checks the data descriptor of an entry with flag bit 3 at the current
  // position (kCodeDamaged when it disagrees). Returns 1, or -1 when the data
  // was not read to its end, or -2 when the attributes could not be set.
  // Raises kCodeNoEntryToClose when no entry is open.
  int CloseEntry(const wchar_t* targetPath = nullptr, bool afterException = false);

  // Creates the directory and every missing parent. True when it exists
  // afterwards (a root always does).
  static bool CreateDirectoryPath(const std::wstring& path);

  // Sets the file's last-write time to the MS-DOS date and time taken as
  // UTC, and its access time to now; sets nothing when they are not a valid
  // calendar value. Failures are ignored.
  static void SetFileTimes(const std::wstring& path, WORD dosDate, WORD dosTime);

  // Lets ExtractEntry write the data of a large entry on a thread of its own
  // while the rest is read and inflated (when it has no progress to
  // report): for a machine with a processor to spare. Off at first.
  void SetWriteBehind(bool on);

  // --- What a parallel extraction is built from (package/parallel_extraction.h). ---

  // What extracting every entry would write, from the central directory: the
  // file entries, their stated uncompressed bytes and the largest of them.
  // Untrusted: an estimate of the work, never a bound on it.
  struct ExtractionWork {
    std::size_t nFiles = 0;
    std::uint64_t uBytes = 0;
    std::uint64_t uLargest = 0;
  };
  ExtractionWork GetExtractionWork() const;

  // What ExtractEntry(index, directory) flattened, without a new name, would
  // do with the entry, found without writing anything.
  struct FlatEntryPlan {
    enum class Kind {
      kResult,     // nothing to write: ExtractEntry gives bResult
      kDirectory,  // a directory entry: strTarget is made, its attributes set
      kFile,       // a file entry: written to strTarget, its data from uDataStart on
      kInOrder,    // its name meets one given out before, by the Windows rule:
                   // only ExtractEntry can write it, once the entries before it are
    };
    Kind kind = Kind::kResult;
    bool bResult = false;
    std::wstring strTarget;
    EntryFields fields;
    std::uint64_t uDataStart = 0;
  };
  // The name of a kDirectory or kFile plan is given out: a later entry of
  // the same name is kInOrder. The local header of a kFile plan is checked as
  // OpenEntry checks it, raising its codes; no entry is opened. Raises
  // kCodeClosed while closed and kCodeEntryOpen while an entry is open.
  FlatEntryPlan PlanFlatEntry(WORD index, const wchar_t* directory);

  // Forgets the names given out, so that the next extraction lists the
  // directory again: for when files were removed from it.
  void ForgetTargetNames();

  // The archive file, to be read by another thread beside this reader
  // through an input of its own (ArchiveInput::ReadFileOf). Precondition:
  // open, and no Close until that thread is done.
  const ArchiveInput& Input() const { return m_input; }

 private:
  struct EndRecord {
    WORD uThisDisk = 0;
    WORD uCentralDisk = 0;
    WORD uEntriesOnDisk = 0;
    WORD uEntriesTotal = 0;
    DWORD uCentralSize = 0;
    DWORD uCentralOffset = 0;
    std::string bufComment;
  };

  bool IsClosed() const { return m_nCurrentVolume == -1; }
  void ThrowIfClosed() const;
  void OpenArchive(const std::wstring& path, int mode);
  std::uint64_t LocateEndRecord();
  void ReadCentralDirectory();
  void ReadCentralHeaders();
  bool OpenEntryChecked(WORD index);
  std::uint64_t LocateEntryData(WORD index);
  std::uint64_t CheckLocalHeader(WORD index);
  std::uint64_t ClaimedExtentEnd(const EntryFields& entry);
  int FinishEntry(const std::wstring* targetPath, bool afterException);
  void DropOpenEntry();
  // The target of `name` inside directory, flattened unless keepPath; none
  // when the name gives none. With onlyNewNames, none as well when the
  // flattened name meets one given out before: *met is then set.
  std::optional<std::wstring> TargetPath(const std::wstring& name, const wchar_t* directory, bool keepPath,
                                         bool onlyNewNames, bool* met);
  bool ExtractFile(WORD index, const std::wstring& target, ExtractProgress progress, void* progressData,
                   DWORD bufferSize);

 public:
  // The system's reason (an errno value) why the last ExtractEntry could
  // not create or write its file; 0 when it had no such failure.
  DWORD GetLastFileError() const { return m_dwLastFileError; }
  // The file the last ExtractEntry created (or replaced) and left on disk,
  // whatever it then raised or returned; empty when it left none (a
  // directory entry, a failure before the file was made, a failed write,
  // which removes it). What a caller that keeps the files removes when the
  // entry failed.
  const std::wstring& GetLastTargetFile() const { return m_strLastTargetFile; }

 private:
  DWORD m_dwLastFileError = 0;
  std::wstring m_strLastTargetFile;

  // Archive file and where the archive stands in it.
  ArchiveInput m_input;
  int m_nCurrentVolume = -1;  // -1 exactly while closed
  EndRecord m_endRecord;
  std::uint64_t m_uEndRecordPosition = 0;
  std::uint64_t m_uBytesBeforeArchive = 0;
  EntryRecords m_entries;
  EntryExtents m_extents;

  // The open entry and its data.
  int m_nOpenEntry = -1;
  std::string m_bufLocalExtra;
  EntryReader m_reader{m_input};

  std::unique_ptr<BYTE[]> m_pExtractBuffer;
  DWORD m_uExtractBufferSize = 0;
  bool m_bWriteBehind = false;
  std::unique_ptr<WriteBehind> m_pWriteBehind;  // made at the first large entry
  // The names in the directory extracted into, listed at its first entry.
  std::unique_ptr<os::FolderNames> m_pTargetNames;
};

}  // namespace qk_zp
