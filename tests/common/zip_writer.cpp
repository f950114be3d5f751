/*
 * Lays out a ZIP archive in memory and notes where each field lands, so that a test can patch
 * exact bytes of the image afterwards. Local headers with their data come first, then the central
 * directory, then the end record; checksums, stored bytes and offsets from the first pass are
 * reused in the second. Each record is filled in as a fixed part, with overrides taking the place
 * of computed values, and then appended. An override changes only the number written, not the
 * bytes laid out around it.
 */
#include "tests/common/zip_writer.h"

#include <zlib.h>

#include <fstream>
#include <stdexcept>

#include "package/zip_records.h"

namespace corvane_test {
namespace {

using namespace qk_zp::records;

// The fixed part of a record that starts at `start`: each field is put as
// its override gives it, or as computed, and its place in the image is
// returned.
template <typename R>
class RecordAt {
 public:
  // The start has to be the image's size at that moment, and the record has to be appended before
  // anything else; otherwise the returned places are wrong.
  explicit RecordAt(std::size_t start) : m_nStart(start) {}
  template <typename T, typename U>
  std::size_t Put(Field<R, T> field, const std::optional<T>& override, U computed) {
    // Computed values are cut to the field's width: a size of 70000 in a 16-bit field becomes
    // 4464.
    m_fixed.Put(field, override ? *override : static_cast<T>(computed));
    // Counted from the start of the image, prefix included, unlike the offsets stored in the
    // archive.
    return m_nStart + field.offset;
  }
  const FixedPart<R>& Fixed() const { return m_fixed; }

 private:
  std::size_t m_nStart;
  FixedPart<R> m_fixed;
};

// The fields that the local and the central file header both have, in the
// same order.
template <typename R>
struct FileHeaderFields {
  Field<R, WORD> versionNeeded, flags, method, time, date;
  Field<R, DWORD> crc, comprSize, uncomprSize;
  Field<R, WORD> nameLength, extraLength;
};
// Filled by position, so the names have to follow the order of the members above. Two swapped
// fields of the same width would still compile and put values in the wrong places.
constexpr FileHeaderFields<LocalFileHeader> kLocalFields{
    kLocalVersionNeeded, kLocalFlags,     kLocalMethod,      kLocalTime,       kLocalDate,
    kLocalCrc,           kLocalComprSize, kLocalUncomprSize, kLocalNameLength, kLocalExtraLength};
constexpr FileHeaderFields<CentralFileHeader> kCentralFields{
    kCentralVersionNeeded, kCentralFlags,     kCentralMethod,      kCentralTime,       kCentralDate,
    kCentralCrc,           kCentralComprSize, kCentralUncomprSize, kCentralNameLength, kCentralExtraLength};

// The values a file header's shared fields get unless overridden.
struct FileHeaderValues {
  std::uint32_t crc;
  std::size_t compressedSize;
  std::size_t uncompressedSize;
  std::size_t extraLength;
};

// Serves both kinds of header: the layout type only needs members of these names. The extra length
// comes with the values because an entry has separate local and central extra data.
template <typename R, typename Layout>
void PutFileHeaderFields(RecordAt<R>& fixed, const FileHeaderFields<R>& f, const ZipEntrySpec& e,
                         const HeaderOverrides& o, const FileHeaderValues& v, Layout& at) {
  at.versionNeeded = fixed.Put(f.versionNeeded, o.versionNeeded, e.versionNeeded);
  at.flags = fixed.Put(f.flags, o.flags, e.flags);
  at.method = fixed.Put(f.method, o.method, e.method);
  at.dosTime = fixed.Put(f.time, o.dosTime, e.dosTime);
  at.dosDate = fixed.Put(f.date, o.dosDate, e.dosDate);
  at.crc32 = fixed.Put(f.crc, o.crc32, v.crc);
  at.compressedSize = fixed.Put(f.comprSize, o.compressedSize, v.compressedSize);
  at.uncompressedSize = fixed.Put(f.uncomprSize, o.uncompressedSize, v.uncompressedSize);
  at.nameLength = fixed.Put(f.nameLength, o.nameLength, e.name.size());
  at.extraLength = fixed.Put(f.extraLength, o.extraLength, v.extraLength);
}

// Appends records and raw bytes, and says where each one went.
class Out {
 public:
  // Holds a reference, so the string has to outlive it; Build passes the bytes of the image it
  // returns.
  explicit Out(std::string& bytes) : m_bytes(bytes) {}
  std::size_t At() const { return m_bytes.size(); }
  template <typename R>
  void Record(const RecordAt<R>& record) {
    m_bytes.append(reinterpret_cast<const char*>(record.Fixed().data()), record.Fixed().size());
  }
  // Apart from the records because a data descriptor may come with or without its signature.
  void Signature(DWORD signature) {
    BYTE bytes[4];
    PutSignature(bytes, signature);
    m_bytes.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
  }
  // An empty string also has a place: the position where the next bytes will go.
  std::size_t Raw(const std::string& s) {
    std::size_t at = At();
    m_bytes += s;
    return at;
  }

 private:
  std::string& m_bytes;
};

}  // namespace

std::uint32_t Crc32(const std::string& bytes) {
  return static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// Replaces a byte that exists: an offset past the end throws and never lengthens the image.
void ZipImage::Put8(std::size_t offset, std::uint8_t value) { bytes.at(offset) = static_cast<char>(value); }

void ZipImage::Put16(std::size_t offset, std::uint16_t value) {
  Put8(offset, static_cast<std::uint8_t>(value & 0xFF));
  Put8(offset + 1, static_cast<std::uint8_t>(value >> 8));
}

// Low half first, and low byte first within it: 0x11223344 is laid down as 44 33 22 11.
void ZipImage::Put32(std::size_t offset, std::uint32_t value) {
  Put16(offset, static_cast<std::uint16_t>(value & 0xFFFF));
  Put16(offset + 2, static_cast<std::uint16_t>(value >> 16));
}

std::uint16_t ZipImage::Get16(std::size_t offset) const {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes.at(offset)) |
                                    (static_cast<unsigned char>(bytes.at(offset + 1)) << 8));
}

std::uint32_t ZipImage::Get32(std::size_t offset) const {
  return Get16(offset) | (static_cast<std::uint32_t>(Get16(offset + 2)) << 16);
}

void ZipImage::Truncate(std::size_t size) {
  // Only ever shortens. The noted places stay as they were, so some may then lie past the end.
  if (size < bytes.size()) bytes.resize(size);
}

void ZipImage::WriteTo(const std::filesystem::path& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Also catches a file that could not be opened, since writing to such a stream leaves it in a
  // failed state.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

ZipEntrySpec& ZipWriter::Add(std::string name, std::string data, std::uint16_t method) {
  // The caller gets the writer's own entry, so flags or overrides set through the reference take
  // effect in Build.
  ZipEntrySpec& entry = m_entries.emplace_back();
  entry.name = std::move(name);
  entry.data = std::move(data);
  entry.method = method;
  return entry;
}

ZipEntrySpec& ZipWriter::AddDirectory(std::string name) {
  // The name is used as given; no closing slash is added.
  ZipEntrySpec& entry = Add(std::move(name), "", kStored);
  entry.externalAttributes = kAttrDirectory;
  return entry;
}

ZipImage ZipWriter::Build() const {
  ZipImage image;
  Out out(image.bytes);
  out.Raw(m_strPrefix);
  // With a prefix of 100 bytes, the first local header is at 100 in the image but has offset 0 in
  // the archive.
  const std::size_t base = m_strPrefix.size();  // offsets in the archive count from here

  struct Computed {
    std::string stored;
    std::uint32_t crc = 0;
    std::uint32_t localOffset = 0;
  };
  std::vector<Computed> computed(m_entries.size());
  // Sized up front, so that index i means the same entry in all three lists even when one of its
  // headers is skipped.
  image.entries.resize(m_entries.size());

  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    const ZipEntrySpec& e = m_entries[i];
    Computed& c = computed[i];
    // The checksum and the uncompressed size come from the plain data, even when rawData supplies
    // the stored bytes.
    c.crc = Crc32(e.data);
    // Raw data wins over the method. With any method other than deflate the data goes in
    // unchanged, under the number the entry names.
    if (e.rawData)
      c.stored = *e.rawData;
    else if (e.method == kDeflated)
      c.stored = RawDeflate(e.data);
    else
      c.stored = e.data;
    // Set before the skip below, because a central header may still refer to an entry without a
    // local one. It then points to where that header would have started.
    c.localOffset = static_cast<std::uint32_t>(out.At() - base);
    if (!e.writeLocal) continue;

    // Decided by the entry's own flags. Overriding the flags of the local header changes that
    // field but neither the zeros in it nor the descriptor.
    const bool streamed = (e.flags & kFlagDataDescriptor) != 0;
    const HeaderOverrides& o = e.local;
    RecordAt<LocalFileHeader> fixed(out.At());
    LocalHeaderLayout l;
    l.start = fixed.Put(kLocalSignatureField, o.signature, kLocalSignature);
    // Streamed, the values follow the data.
    const FileHeaderValues values = streamed
                                        ? FileHeaderValues{0, 0, 0, e.localExtra.size()}
                                        : FileHeaderValues{c.crc, c.stored.size(), e.data.size(), e.localExtra.size()};
    PutFileHeaderFields(fixed, kLocalFields, e, o, values, l);
    out.Record(fixed);
    // Name, extra data and contents are appended in full, whatever lengths the header claims.
    l.name = out.Raw(e.name);
    l.extra = out.Raw(e.localExtra);
    l.data = out.Raw(c.stored);
    l.dataEnd = out.At();
    image.entries[i].localHeader = l;
    image.entries[i].local = l;

    // An explicit choice wins over the flag, so a descriptor can be written without the flag or
    // left out despite it.
    Descriptor kind = e.descriptor.value_or(streamed ? Descriptor::kWithSignature : Descriptor::kNone);
    if (kind != Descriptor::kNone) {
      DescriptorLayout d;
      d.start = out.At();
      if (kind == Descriptor::kWithSignature) out.Signature(kDescriptorSignature);
      const DescriptorOverrides& v = e.descriptorValues;
      // Starts after the signature if there is one, so the checksum's place is then four bytes
      // past d.start.
      RecordAt<DataDescriptor> values(out.At());
      d.crc32 = values.Put(kDescriptorCrc, v.crc32, c.crc);
      d.compressedSize = values.Put(kDescriptorComprSize, v.compressedSize, c.stored.size());
      d.uncompressedSize = values.Put(kDescriptorUncomprSize, v.uncompressedSize, e.data.size());
      out.Record(values);
      d.end = out.At();
      image.entries[i].descriptor = d;
    }
  }

  out.Raw(m_strGap);
  // Taken after the gap, which therefore belongs neither to the entries nor to the directory.
  image.centralDirectoryStart = out.At();
  // Counts the headers written rather than the entries, since those with writeCentral off are left
  // out.
  std::uint16_t written = 0;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    const ZipEntrySpec& e = m_entries[i];
    if (!e.writeCentral) continue;
    const Computed& c = computed[i];
    const HeaderOverrides& o = e.central;
    RecordAt<CentralFileHeader> fixed(out.At());
    CentralHeaderLayout h;
    h.start = fixed.Put(kCentralSignatureField, o.signature, kCentralSignature);
    h.versionMadeBy = fixed.Put(kCentralVersionMadeBy, o.versionMadeBy, e.versionMadeBy);
    // Unlike a streamed local header, this one gets the real checksum and sizes unless they are
    // overridden.
    PutFileHeaderFields(fixed, kCentralFields, e, o,
                        FileHeaderValues{c.crc, c.stored.size(), e.data.size(), e.centralExtra.size()}, h);
    h.commentLength = fixed.Put(kCentralCommentLength, o.commentLength, e.comment.size());
    h.diskNumberStart = fixed.Put(kCentralDiskStart, o.diskNumberStart, 0);
    h.internalAttributes = fixed.Put(kCentralInternalAttr, o.internalAttributes, 0);
    h.externalAttributes = fixed.Put(kCentralExternalAttr, o.externalAttributes, e.externalAttributes);
    h.localHeaderOffset = fixed.Put(kCentralLocalOffset, o.localHeaderOffset, c.localOffset);
    out.Record(fixed);
    h.name = out.Raw(e.name);
    h.extra = out.Raw(e.centralExtra);
    h.comment = out.Raw(e.comment);
    h.end = out.At();
    image.entries[i].centralHeader = h;
    image.entries[i].central = h;
    ++written;
  }

  // Measured before the end record is appended, so it covers the central headers alone.
  const std::size_t centralSize = out.At() - image.centralDirectoryStart;
  RecordAt<EndOfCentralDirectory> fixed(out.At());
  EndRecordLayout& r = image.end;
  r.start = fixed.Put(kEndSignatureField, m_end.signature, kEndSignature);
  r.thisDisk = fixed.Put(kEndThisDisk, m_end.thisDisk, 0);
  r.centralDirectoryDisk = fixed.Put(kEndCentralDisk, m_end.centralDirectoryDisk, 0);
  r.entriesOnThisDisk = fixed.Put(kEndEntriesOnDisk, m_end.entriesOnThisDisk, written);
  r.totalEntries = fixed.Put(kEndEntriesTotal, m_end.totalEntries, written);
  r.centralDirectorySize = fixed.Put(kEndCentralSize, m_end.centralDirectorySize, centralSize);
  // Relative to the archive: a directory at 350 behind a prefix of 100 is stored as 250.
  r.centralDirectoryOffset =
      fixed.Put(kEndCentralOffset, m_end.centralDirectoryOffset, image.centralDirectoryStart - base);
  r.commentLength = fixed.Put(kEndCommentLength, m_end.commentLength, m_strComment.size());
  out.Record(fixed);
  r.comment = out.Raw(m_strComment);
  // Taken before the trailer, whose bytes are counted neither here nor in the comment length.
  r.end = out.At();
  out.Raw(m_strTrailer);
  return image;
}

}  // namespace corvane_test
