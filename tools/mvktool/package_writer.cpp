/*
 * Streams source files into ZIP entries of a temporary file, then renames that file over the
 * destination. Begin must succeed first, AddFile follows for each entry, and Commit finishes; the
 * destructor clears up if Commit did not succeed. The shared m_nOffset counts the archive bytes
 * that are valid so far: it gives an entry's local offset, the place to return to after a header
 * is patched, and the final length. m_entries carries the sizes and checksums that AddFile
 * measured to the central directory that Commit writes.
 */
#include "tools/mvktool/package_writer.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <random>
#include <system_error>

#include "package/dos_date_time.h"
#include "package/zip_format.h"
#include "package/zip_records.h"
#include "platform/os/local_clock.h"
#include "tools/mvktool/file_open.h"
#include "tools/mvktool/interrupt_cleanup.h"

namespace mvktool {
namespace {

using namespace qk_zp::records;

constexpr std::size_t kBlockSize = 65536;
// The highest value of the 32-bit size and offset fields; staying at or below it is what makes the
// narrowing casts below lossless.
constexpr std::uint64_t kMaxOffset = 0xFFFFFFFFu;
// The end record counts entries in 16 bits, so Commit can cast the number of entries to a WORD.
constexpr std::size_t kMaxEntries = 65535;

// Used for source files, which are only read, so the result of fclose can be dropped. A null
// FilePtr never calls it.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

WORD VersionNeeded(WORD method) {
  return method == qk_zp::kMethodDeflated ? qk_zp::kVersionNeededDeflated : qk_zp::kVersionNeededStored;
}

// A record: its fixed part, then the name or comment that follows it.
template <typename R>
std::vector<unsigned char> RecordBytes(const FixedPart<R>& fixed, const std::string& tail) {
  std::vector<unsigned char> bytes(fixed.size() + tail.size());
  std::copy(fixed.data(), fixed.data() + fixed.size(), bytes.begin());
  std::copy(tail.begin(), tail.end(), bytes.begin() + static_cast<std::ptrdiff_t>(fixed.size()));
  return bytes;
}

// AddFile builds this twice for an entry, first with zeros and later with the real values. Both
// have the same length, because only fixed-width fields differ, so the second can overwrite the
// first in place.
std::vector<unsigned char> LocalHeader(const PackageEntrySource& e, WORD method, DWORD crc, DWORD compressed,
                                       DWORD uncompressed) {
  FixedPart<LocalFileHeader> h;
  h.Put(kLocalVersionNeeded, VersionNeeded(method)).Put(kLocalFlags, e.nFlags).Put(kLocalMethod, method);
  h.Put(kLocalTime, e.nDosTime).Put(kLocalDate, e.nDosDate);
  h.Put(kLocalCrc, crc).Put(kLocalComprSize, compressed).Put(kLocalUncomprSize, uncompressed);
  h.Put(kLocalNameLength, static_cast<WORD>(e.strName.size()));
  return RecordBytes(h, e.strName);
}

}  // namespace

void ToDosDateTime(std::int64_t seconds, std::uint16_t& dosDate, std::uint16_t& dosTime) {
  const os::LocalTime t = os::LocalTimeAt(seconds);
  const qk_zp::DosDateTime dos = qk_zp::ToDosDateTime({t.nYear, t.nMonth, t.nDay, t.nHour, t.nMinute, t.nSecond});
  dosDate = dos.date;
  dosTime = dos.time;
}

PackageWriter::PackageWriter(std::filesystem::path destination) : m_destination(std::move(destination)) {}

PackageWriter::~PackageWriter() {
  // The file is closed before it is removed, as Windows normally refuses to delete an open file.
  if (m_pFile) std::fclose(m_pFile);
  // m_temporary is empty unless Begin created the file, so a failed Begin removes nothing.
  if (!m_bCommitted && !m_temporary.empty()) {
    std::error_code ec;
    std::filesystem::remove(m_temporary, ec);
    KeepOnInterrupt();
  }
}

bool PackageWriter::Begin(std::string& error) {
  std::random_device random;
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::filesystem::path candidate = m_destination;
    // The suffix joins the file name itself, so out.zip becomes something like out.zip.part4711 in
    // the same folder, and the final rename stays within one file system.
    candidate += ".part" + std::to_string(random() % 1000000);
    // "x": created here, never an existing file or a link's target. An
    // interruption from here on takes the file with it.
    HeldInterrupts held;
    m_pFile = CreateForWriting(candidate);
    if (m_pFile) {
      // Set only once the file is ours; the destructor deletes whatever this names.
      m_temporary = candidate;
      RemoveOnInterrupt(m_temporary);
      return true;
    }
    // Only a name that is already taken is worth another try; other errors, such as a missing
    // folder, would come back with every name.
    if (errno != EEXIST) {
      error = "cannot create " + candidate.string() + ": " + std::generic_category().message(errno);
      return false;
    }
  }
  error = "cannot create a temporary file next to " + m_destination.string();
  return false;
}

// Appends at the current position. m_nOffset moves only after a complete write, and deflate may
// well hand over zero bytes while it gathers input.
bool PackageWriter::Write(const void* data, std::size_t size) {
  if (size == 0) return true;
  if (std::fwrite(data, 1, size, m_pFile) != size) return false;
  m_nOffset += size;
  return true;
}

// Overwrites bytes that were already written, without changing m_nOffset, and returns to the
// append position even when the write failed.
bool PackageWriter::WriteAt(std::uint64_t offset, const std::vector<unsigned char>& bytes) {
  if (std::fseek(m_pFile, static_cast<long>(offset), SEEK_SET) != 0) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), m_pFile) == bytes.size();
  return std::fseek(m_pFile, static_cast<long>(m_nOffset), SEEK_SET) == 0 && written;
}

bool PackageWriter::AddFile(const PackageEntrySource& entry, std::string& error) {
  if (m_entries.size() >= kMaxEntries) {
    error = "more than 65535 files";
    return false;
  }
  if (m_nOffset > kMaxOffset) {
    error = "the package would pass 4 GiB";
    return false;
  }
  WrittenEntry written{entry, qk_zp::kMethodDeflated, 0, 0, 0, static_cast<std::uint32_t>(m_nOffset)};
  // The sizes and the CRC are known only after the data has been read, so this header holds their
  // place with zeros.
  const auto header = LocalHeader(entry, qk_zp::kMethodDeflated, 0, 0, 0);
  if (!Write(header.data(), header.size())) {
    error = "cannot write the package";
    return false;
  }
  const std::uint64_t dataOffset = m_nOffset;
  if (!WriteDeflated(entry, written, error)) return false;
  // Stored when deflating does not make it smaller.
  if (written.nCompressedSize >= written.nUncompressedSize && !RewriteStored(entry, dataOffset, written, error)) {
    return false;
  }
  const auto patched =
      LocalHeader(entry, written.nMethod, written.nCrc, written.nCompressedSize, written.nUncompressedSize);
  if (!WriteAt(written.nLocalOffset, patched)) {
    error = "cannot write the package";
    return false;
  }
  // Listed only when data and header are both complete, since Commit writes a directory record for
  // each element.
  m_entries.push_back(written);
  return true;
}

bool PackageWriter::WriteDeflated(const PackageEntrySource& entry, WrittenEntry& written, std::string& error) {
  FilePtr in(OpenForReading(entry.source));
  if (!in) {
    error = "cannot read " + entry.source.string() + ": " + std::generic_category().message(errno);
    return false;
  }
  z_stream stream = {};
  // Negative window bits ask zlib for raw deflate with a 32 KiB window and no zlib header or
  // trailer, which is the form ZIP entries hold.
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    error = "the compressor cannot start";
    return false;
  }
  // Calls deflateEnd on every way out, the error returns included; the stream itself lives on the
  // stack and is not deleted.
  std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&stream, deflateEnd);
  std::vector<unsigned char> input(kBlockSize), output(kBlockSize);
  std::uint64_t total = 0, compressed = 0;
  uLong crc = crc32(0, nullptr, 0);
  int flush = Z_NO_FLUSH;
  do {
    const std::size_t got = std::fread(input.data(), 1, input.size(), in.get());
    if (std::ferror(in.get())) {
      error = "cannot read " + entry.source.string();
      return false;
    }
    total += got;
    crc = crc32(crc, input.data(), static_cast<uInt>(got));
    // End of file shows only when a read comes up short. A file of exactly 65536 bytes takes two
    // rounds: a full block with Z_NO_FLUSH, then 0 bytes with Z_FINISH, which lets deflate end the
    // stream.
    flush = std::feof(in.get()) ? Z_FINISH : Z_NO_FLUSH;
    stream.next_in = input.data();
    stream.avail_in = static_cast<uInt>(got);
    // A full output buffer means deflate may hold more, so it is called again until it leaves
    // room; by then it has used all the input of this block.
    do {
      stream.next_out = output.data();
      stream.avail_out = static_cast<uInt>(output.size());
      deflate(&stream, flush);
      const std::size_t produced = output.size() - stream.avail_out;
      compressed += produced;
      if (!Write(output.data(), produced)) {
        error = "cannot write the package";
        return false;
      }
    } while (stream.avail_out == 0);
    // Checked after every block, so an oversized file stops early and the casts to 32 bits below
    // lose nothing.
    if (total > kMaxOffset || compressed > kMaxOffset || m_nOffset > kMaxOffset) {
      error = entry.source.string() + " is too large: a package holds files and archives of up to 4 GiB";
      return false;
    }
  } while (flush != Z_FINISH);
  written.nCrc = static_cast<std::uint32_t>(crc);
  written.nCompressedSize = static_cast<std::uint32_t>(compressed);
  written.nUncompressedSize = static_cast<std::uint32_t>(total);
  return true;
}

// Second pass over the source, copying it unchanged over the deflated data. It runs only when that
// data is at least as long, so the copy fits within the bytes already written.
bool PackageWriter::RewriteStored(const PackageEntrySource& entry, std::uint64_t dataOffset, WrittenEntry& written,
                                  std::string& error) {
  FilePtr in(OpenForReading(entry.source));
  if (!in || std::fseek(m_pFile, static_cast<long>(dataOffset), SEEK_SET) != 0) {
    error = "cannot read " + entry.source.string();
    return false;
  }
  // Winds the append position back. With 1000 bytes that deflated to 1005, it ends 5 bytes before
  // the old end, and the next entry or the directory overwrites that remainder.
  m_nOffset = dataOffset;
  std::vector<unsigned char> block(kBlockSize);
  std::uint64_t total = 0;
  uLong crc = crc32(0, nullptr, 0);
  while (const std::size_t got = std::fread(block.data(), 1, block.size(), in.get())) {
    total += got;
    crc = crc32(crc, block.data(), static_cast<uInt>(got));
    if (!Write(block.data(), got)) {
      error = "cannot write the package";
      return false;
    }
  }
  // The loop ends on a read error as well as at the end of the file. Size and CRC must match the
  // first pass, or the source was altered between the two reads.
  if (std::ferror(in.get()) || total != written.nUncompressedSize || crc != written.nCrc) {
    error = entry.source.string() + " changed while it was packed";
    return false;
  }
  written.nMethod = qk_zp::kMethodStored;
  written.nCompressedSize = written.nUncompressedSize;
  return true;
}

bool PackageWriter::Commit(const std::string& comment, std::string& error) {
  if (comment.size() > kMaxCommentLength) {
    error = "the comment is too long";
    return false;
  }
  const std::uint64_t directoryOffset = m_nOffset;
  for (const WrittenEntry& e : m_entries) {
    const PackageEntrySource& s = e.source;
    FixedPart<CentralFileHeader> h;
    h.Put(kCentralVersionMadeBy, qk_zp::kVersionMadeByDos).Put(kCentralVersionNeeded, VersionNeeded(e.nMethod));
    h.Put(kCentralFlags, s.nFlags).Put(kCentralMethod, e.nMethod).Put(kCentralTime, s.nDosTime);
    h.Put(kCentralDate, s.nDosDate).Put(kCentralCrc, e.nCrc).Put(kCentralComprSize, e.nCompressedSize);
    h.Put(kCentralUncomprSize, e.nUncompressedSize).Put(kCentralNameLength, static_cast<WORD>(s.strName.size()));
    h.Put(kCentralExternalAttr, s.nAttributes).Put(kCentralLocalOffset, e.nLocalOffset);
    const auto record = RecordBytes(h, s.strName);
    if (!Write(record.data(), record.size())) {
      error = "cannot write the package";
      return false;
    }
  }
  const std::uint64_t directorySize = m_nOffset - directoryOffset;
  // The directory's offset and size are both at most m_nOffset, so this one check covers the two
  // casts below.
  if (m_nOffset > kMaxOffset) {
    error = "the package would pass 4 GiB";
    return false;
  }
  const auto count = static_cast<WORD>(m_entries.size());
  FixedPart<EndOfCentralDirectory> end;
  end.Put(kEndEntriesOnDisk, count).Put(kEndEntriesTotal, count);
  end.Put(kEndCentralSize, static_cast<DWORD>(directorySize))
      .Put(kEndCentralOffset, static_cast<DWORD>(directoryOffset));
  end.Put(kEndCommentLength, static_cast<WORD>(comment.size()));
  const auto record = RecordBytes(end, comment);
  const bool written = Write(record.data(), record.size());
  // fclose flushes buffered bytes, so its failure counts as a failed write. The pointer is cleared
  // either way, or the destructor would close the file twice.
  const bool closed = std::fclose(m_pFile) == 0;
  m_pFile = nullptr;
  if (!written || !closed) {
    error = "cannot write the package";
    return false;
  }
  // A stored rewrite can leave deflated bytes behind the last entry's data;
  // the end record must be the last thing in the file.
  std::error_code ec;
  std::filesystem::resize_file(m_temporary, m_nOffset, ec);
  if (!ec) {
    // The rename and the withdrawal of the interrupt removal belong together under one hold. If
    // the rename fails, the removal stays registered and the destructor deletes the temporary
    // file.
    HeldInterrupts held;
    std::filesystem::rename(m_temporary, m_destination, ec);
    if (!ec) KeepOnInterrupt();
  }
  if (ec) {
    error = "cannot write " + m_destination.string() + ": " + ec.message();
    return false;
  }
  m_bCommitted = true;
  return true;
}

}  // namespace mvktool
