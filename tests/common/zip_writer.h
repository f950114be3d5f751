#pragma once
// A small ZIP writer for tests, with control over every byte it writes.
//
// It writes the records of the ZIP format (their layout is the reader's,
// package/zip_records.h) in their usual order: optional data
// in front of the archive, per entry a local file header (30 fixed bytes, name,
// extra field), the entry's data and an optional data descriptor, then the
// central directory (one 46-byte file header with name, extra field and
// comment per entry) and the end of central directory record (22 bytes and
// the archive comment). Every value it would compute (CRC-32, sizes, offsets,
// counts, lengths) can be overridden per record, and `Build` reports the
// offset of every record and field so that a test can change one byte of an
// otherwise good archive:
//
//   corvane_test::ZipWriter zip;
//   zip.Add("a.txt", "hello");                          // deflated
//   zip.Add("b.bin", "raw", corvane_test::kStored).central.crc32 = 1;
//   corvane_test::ZipImage image = zip.Build();
//   image.Put16(image.entries[0].local.method, 12);     // patch after the fact
//   image.WriteTo(dir / "t.zip");
//
// All multi-byte fields are little-endian, as the format has them. Names and
// comments are raw bytes: no encoding is applied.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "package/dos_date_time.h"
#include "package/zip_format.h"
#include "tests/common/raw_deflate.h"

namespace corvane_test {

// The format's values under the names the tests use; each is defined once,
// in the reader's package/zip_format.h.
inline constexpr std::uint16_t kStored = qk_zp::kMethodStored;
inline constexpr std::uint16_t kDeflated = qk_zp::kMethodDeflated;

inline constexpr std::uint16_t kFlagEncrypted = qk_zp::kFlagEncrypted;            // bit 0
inline constexpr std::uint16_t kFlagDataDescriptor = qk_zp::kFlagDataDescriptor;  // bit 3
inline constexpr std::uint16_t kFlagUtf8 = qk_zp::kFlagUtf8Name;                  // bit 11

inline constexpr std::uint32_t kAttrReadOnly = qk_zp::kAttributeReadOnly;
inline constexpr std::uint32_t kAttrDirectory = qk_zp::kAttributeDirectory;
inline constexpr std::uint32_t kAttrArchive = qk_zp::kAttributeArchive;

// MS-DOS date of 1 January 1980 (year 0, month 1, day 1) and time 00:00:00.
inline constexpr std::uint16_t kDosDate1980 = 0x0021;
inline constexpr std::uint16_t kDosTimeMidnight = 0;

// Encodes a calendar value the MS-DOS way (seconds are halved), as the
// reader decodes it.
using qk_zp::DosDate;
using qk_zp::DosTime;

// CRC-32 as the ZIP format defines it (zlib's crc32).
std::uint32_t Crc32(const std::string& bytes);

// The values of a local or central file header that the writer computes.
// Any field left empty is computed; a set field is written as given.
struct HeaderOverrides {
  std::optional<std::uint16_t> versionMadeBy;  // central header only
  std::optional<std::uint16_t> versionNeeded;
  std::optional<std::uint16_t> flags;
  std::optional<std::uint16_t> method;
  std::optional<std::uint16_t> dosTime;
  std::optional<std::uint16_t> dosDate;
  std::optional<std::uint32_t> crc32;
  std::optional<std::uint32_t> compressedSize;
  std::optional<std::uint32_t> uncompressedSize;
  std::optional<std::uint16_t> nameLength;  // the name bytes written stay the entry's name
  std::optional<std::uint16_t> extraLength;
  std::optional<std::uint16_t> commentLength;       // central header only
  std::optional<std::uint16_t> diskNumberStart;     // central header only
  std::optional<std::uint16_t> internalAttributes;  // central header only
  std::optional<std::uint32_t> externalAttributes;  // central header only
  std::optional<std::uint32_t> localHeaderOffset;   // central header only
  std::optional<std::uint32_t> signature;
};

// How the data descriptor after an entry's data is written.
enum class Descriptor {
  kNone,              // no descriptor
  kWithSignature,     // 0x08074b50, CRC-32, compressed size, uncompressed size: 16 bytes
  kWithoutSignature,  // CRC-32, compressed size, uncompressed size: 12 bytes
};

struct DescriptorOverrides {
  std::optional<std::uint32_t> crc32;
  std::optional<std::uint32_t> compressedSize;
  std::optional<std::uint32_t> uncompressedSize;
};

// One entry to write. `data` is the uncompressed content; for method 8 it is
// deflated, for method 0 stored. `rawData`, when set, is written as the
// entry's compressed data verbatim (any method, hand-made deflate streams);
// the CRC-32 and the uncompressed size are still computed from `data`.
struct ZipEntrySpec {
  std::string name;  // raw name bytes
  std::string data;
  std::uint16_t method = kDeflated;
  std::optional<std::string> rawData;
  std::uint16_t flags = 0;
  std::uint32_t externalAttributes = kAttrArchive;
  std::uint16_t dosTime = kDosTimeMidnight;
  std::uint16_t dosDate = kDosDate1980;
  std::uint16_t versionMadeBy = qk_zp::kVersionMadeByDos;
  std::uint16_t versionNeeded = qk_zp::kVersionNeededDeflated;
  std::string localExtra;
  std::string centralExtra;
  std::string comment;  // the entry comment, central header only
  // With flag bit 3 set, the descriptor is written with its signature unless
  // this says otherwise, and the local header's CRC-32 and sizes are written
  // as 0 (as streaming writers do) unless `local` overrides them.
  std::optional<Descriptor> descriptor;
  DescriptorOverrides descriptorValues;
  HeaderOverrides local;
  HeaderOverrides central;
  bool writeLocal = true;    // false: no local header or data (central record only)
  bool writeCentral = true;  // false: no central record (local header and data only)
};

// Overrides of the end of central directory record.
struct EndOverrides {
  std::optional<std::uint32_t> signature;
  std::optional<std::uint16_t> thisDisk;
  std::optional<std::uint16_t> centralDirectoryDisk;
  std::optional<std::uint16_t> entriesOnThisDisk;
  std::optional<std::uint16_t> totalEntries;
  std::optional<std::uint32_t> centralDirectorySize;
  std::optional<std::uint32_t> centralDirectoryOffset;
  std::optional<std::uint16_t> commentLength;
};

// Absolute byte offsets (in the image, prefix included) of what `Build` wrote.
struct LocalHeaderLayout {
  std::size_t start = 0;  // the signature
  std::size_t versionNeeded = 0, flags = 0, method = 0, dosTime = 0, dosDate = 0;
  std::size_t crc32 = 0, compressedSize = 0, uncompressedSize = 0;
  std::size_t nameLength = 0, extraLength = 0;
  std::size_t name = 0, extra = 0;
  std::size_t data = 0;     // first byte of the entry's data
  std::size_t dataEnd = 0;  // one past its last byte
};

struct DescriptorLayout {
  std::size_t start = 0;  // signature, or the CRC-32 when there is none
  std::size_t crc32 = 0, compressedSize = 0, uncompressedSize = 0;
  std::size_t end = 0;
};

struct CentralHeaderLayout {
  std::size_t start = 0;
  std::size_t versionMadeBy = 0, versionNeeded = 0, flags = 0, method = 0, dosTime = 0, dosDate = 0;
  std::size_t crc32 = 0, compressedSize = 0, uncompressedSize = 0;
  std::size_t nameLength = 0, extraLength = 0, commentLength = 0;
  std::size_t diskNumberStart = 0, internalAttributes = 0, externalAttributes = 0, localHeaderOffset = 0;
  std::size_t name = 0, extra = 0, comment = 0;
  std::size_t end = 0;
};

struct EntryLayout {
  std::optional<LocalHeaderLayout> localHeader;  // empty when writeLocal is false
  std::optional<DescriptorLayout> descriptor;
  std::optional<CentralHeaderLayout> centralHeader;
  // Shorthands for the common case (both headers written).
  LocalHeaderLayout local;
  CentralHeaderLayout central;
};

struct EndRecordLayout {
  std::size_t start = 0;
  std::size_t thisDisk = 0, centralDirectoryDisk = 0, entriesOnThisDisk = 0, totalEntries = 0;
  std::size_t centralDirectorySize = 0, centralDirectoryOffset = 0, commentLength = 0;
  std::size_t comment = 0;
  std::size_t end = 0;
};

// The bytes of an archive and where each of its fields stands.
struct ZipImage {
  std::string bytes;
  std::vector<EntryLayout> entries;  // in the order the entries were added
  std::size_t centralDirectoryStart = 0;
  EndRecordLayout end;

  // Little-endian patches at an absolute offset; the offset must be inside.
  void Put8(std::size_t offset, std::uint8_t value);
  void Put16(std::size_t offset, std::uint16_t value);
  void Put32(std::size_t offset, std::uint32_t value);
  std::uint16_t Get16(std::size_t offset) const;
  std::uint32_t Get32(std::size_t offset) const;
  // Cuts the image to its first `size` bytes.
  void Truncate(std::size_t size);
  void WriteTo(const std::filesystem::path& path) const;
};

class ZipWriter {
 public:
  // Adds an entry; the reference stays valid until the next Add.
  ZipEntrySpec& Add(std::string name, std::string data, std::uint16_t method = kDeflated);
  // A directory entry: stored, empty, attributes 0x10.
  ZipEntrySpec& AddDirectory(std::string name);
  ZipEntrySpec& Entry(std::size_t index) { return m_entries.at(index); }

  void SetComment(std::string comment) { m_strComment = std::move(comment); }
  // Bytes written before the archive (a self-extracting stub, for example).
  void SetPrefix(std::string prefix) { m_strPrefix = std::move(prefix); }
  // Bytes between the last entry and the central directory.
  void SetGapBeforeCentralDirectory(std::string gap) { m_strGap = std::move(gap); }
  // Bytes after the end record (past the comment).
  void SetTrailer(std::string trailer) { m_strTrailer = std::move(trailer); }
  EndOverrides& End() { return m_end; }

  ZipImage Build() const;
  void WriteTo(const std::filesystem::path& path) const { Build().WriteTo(path); }

 private:
  std::vector<ZipEntrySpec> m_entries;
  std::string m_strComment;
  std::string m_strPrefix;
  std::string m_strGap;
  std::string m_strTrailer;
  EndOverrides m_end;
};

}  // namespace corvane_test
