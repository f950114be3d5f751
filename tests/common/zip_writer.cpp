#include "tests/common/zip_writer.h"

#include <zlib.h>

#include <fstream>
#include <stdexcept>

namespace corvane_test {
namespace {

constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kDescriptorSignature = 0x08074b50;
constexpr std::uint32_t kEndSignature = 0x06054b50;

// Appends little-endian fields and remembers where each one went.
class Out {
 public:
  explicit Out(std::string& bytes) : m_bytes(bytes) {}
  std::size_t At() const { return m_bytes.size(); }
  std::size_t U16(std::uint16_t v) {
    std::size_t at = At();
    m_bytes += static_cast<char>(v & 0xFF);
    m_bytes += static_cast<char>(v >> 8);
    return at;
  }
  std::size_t U32(std::uint32_t v) {
    std::size_t at = U16(static_cast<std::uint16_t>(v & 0xFFFF));
    U16(static_cast<std::uint16_t>(v >> 16));
    return at;
  }
  std::size_t Raw(const std::string& s) {
    std::size_t at = At();
    m_bytes += s;
    return at;
  }

 private:
  std::string& m_bytes;
};

template <typename T, typename U>
T Pick(const std::optional<T>& override, U computed) {
  return override ? *override : static_cast<T>(computed);
}

}  // namespace

std::uint16_t DosDate(int year, int month, int day) {
  return static_cast<std::uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}

std::uint16_t DosTime(int hour, int minute, int second) {
  return static_cast<std::uint16_t>((hour << 11) | (minute << 5) | (second / 2));
}

std::uint32_t Crc32(const std::string& bytes) {
  return static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

std::string RawDeflate(const std::string& bytes, int level) {
  z_stream stream{};
  if (deflateInit2(&stream, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflateInit2 failed");
  std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  int result = deflate(&stream, Z_FINISH);
  deflateEnd(&stream);
  if (result != Z_STREAM_END) throw std::runtime_error("deflate did not finish");
  out.resize(stream.total_out);
  return out;
}

void ZipImage::Put8(std::size_t offset, std::uint8_t value) { bytes.at(offset) = static_cast<char>(value); }

void ZipImage::Put16(std::size_t offset, std::uint16_t value) {
  Put8(offset, static_cast<std::uint8_t>(value & 0xFF));
  Put8(offset + 1, static_cast<std::uint8_t>(value >> 8));
}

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
  if (size < bytes.size()) bytes.resize(size);
}

void ZipImage::WriteTo(const std::filesystem::path& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

ZipEntrySpec& ZipWriter::Add(std::string name, std::string data, std::uint16_t method) {
  ZipEntrySpec& entry = m_entries.emplace_back();
  entry.name = std::move(name);
  entry.data = std::move(data);
  entry.method = method;
  return entry;
}

ZipEntrySpec& ZipWriter::AddDirectory(std::string name) {
  ZipEntrySpec& entry = Add(std::move(name), "", kStored);
  entry.externalAttributes = kAttrDirectory;
  return entry;
}

ZipImage ZipWriter::Build() const {
  ZipImage image;
  Out out(image.bytes);
  out.Raw(m_strPrefix);
  const std::size_t base = m_strPrefix.size();  // offsets in the archive count from here

  struct Computed {
    std::string stored;
    std::uint32_t crc = 0;
    std::uint32_t localOffset = 0;
  };
  std::vector<Computed> computed(m_entries.size());
  image.entries.resize(m_entries.size());

  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    const ZipEntrySpec& e = m_entries[i];
    Computed& c = computed[i];
    c.crc = Crc32(e.data);
    if (e.rawData)
      c.stored = *e.rawData;
    else if (e.method == kDeflated)
      c.stored = RawDeflate(e.data);
    else
      c.stored = e.data;
    c.localOffset = static_cast<std::uint32_t>(out.At() - base);
    if (!e.writeLocal) continue;

    const bool streamed = (e.flags & kFlagDataDescriptor) != 0;
    const HeaderOverrides& o = e.local;
    LocalHeaderLayout l;
    l.start = out.U32(Pick(o.signature, kLocalSignature));
    l.versionNeeded = out.U16(Pick(o.versionNeeded, e.versionNeeded));
    l.flags = out.U16(Pick(o.flags, e.flags));
    l.method = out.U16(Pick(o.method, e.method));
    l.dosTime = out.U16(Pick(o.dosTime, e.dosTime));
    l.dosDate = out.U16(Pick(o.dosDate, e.dosDate));
    l.crc32 = out.U32(Pick(o.crc32, streamed ? 0 : c.crc));
    l.compressedSize = out.U32(Pick(o.compressedSize, streamed ? 0 : c.stored.size()));
    l.uncompressedSize = out.U32(Pick(o.uncompressedSize, streamed ? 0 : e.data.size()));
    l.nameLength = out.U16(Pick(o.nameLength, e.name.size()));
    l.extraLength = out.U16(Pick(o.extraLength, e.localExtra.size()));
    l.name = out.Raw(e.name);
    l.extra = out.Raw(e.localExtra);
    l.data = out.Raw(c.stored);
    l.dataEnd = out.At();
    image.entries[i].localHeader = l;
    image.entries[i].local = l;

    Descriptor kind = e.descriptor.value_or(streamed ? Descriptor::kWithSignature : Descriptor::kNone);
    if (kind != Descriptor::kNone) {
      DescriptorLayout d;
      d.start = out.At();
      if (kind == Descriptor::kWithSignature) out.U32(kDescriptorSignature);
      d.crc32 = out.U32(Pick(e.descriptorValues.crc32, c.crc));
      d.compressedSize = out.U32(Pick(e.descriptorValues.compressedSize, c.stored.size()));
      d.uncompressedSize = out.U32(Pick(e.descriptorValues.uncompressedSize, e.data.size()));
      d.end = out.At();
      image.entries[i].descriptor = d;
    }
  }

  out.Raw(m_strGap);
  image.centralDirectoryStart = out.At();
  std::uint16_t written = 0;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    const ZipEntrySpec& e = m_entries[i];
    if (!e.writeCentral) continue;
    const Computed& c = computed[i];
    const HeaderOverrides& o = e.central;
    CentralHeaderLayout h;
    h.start = out.U32(Pick(o.signature, kCentralSignature));
    h.versionMadeBy = out.U16(Pick(o.versionMadeBy, e.versionMadeBy));
    h.versionNeeded = out.U16(Pick(o.versionNeeded, e.versionNeeded));
    h.flags = out.U16(Pick(o.flags, e.flags));
    h.method = out.U16(Pick(o.method, e.method));
    h.dosTime = out.U16(Pick(o.dosTime, e.dosTime));
    h.dosDate = out.U16(Pick(o.dosDate, e.dosDate));
    h.crc32 = out.U32(Pick(o.crc32, c.crc));
    h.compressedSize = out.U32(Pick(o.compressedSize, c.stored.size()));
    h.uncompressedSize = out.U32(Pick(o.uncompressedSize, e.data.size()));
    h.nameLength = out.U16(Pick(o.nameLength, e.name.size()));
    h.extraLength = out.U16(Pick(o.extraLength, e.centralExtra.size()));
    h.commentLength = out.U16(Pick(o.commentLength, e.comment.size()));
    h.diskNumberStart = out.U16(Pick(o.diskNumberStart, 0));
    h.internalAttributes = out.U16(Pick(o.internalAttributes, 0));
    h.externalAttributes = out.U32(Pick(o.externalAttributes, e.externalAttributes));
    h.localHeaderOffset = out.U32(Pick(o.localHeaderOffset, c.localOffset));
    h.name = out.Raw(e.name);
    h.extra = out.Raw(e.centralExtra);
    h.comment = out.Raw(e.comment);
    h.end = out.At();
    image.entries[i].centralHeader = h;
    image.entries[i].central = h;
    ++written;
  }

  const std::size_t centralSize = out.At() - image.centralDirectoryStart;
  EndRecordLayout& r = image.end;
  r.start = out.U32(Pick(m_end.signature, kEndSignature));
  r.thisDisk = out.U16(Pick(m_end.thisDisk, 0));
  r.centralDirectoryDisk = out.U16(Pick(m_end.centralDirectoryDisk, 0));
  r.entriesOnThisDisk = out.U16(Pick(m_end.entriesOnThisDisk, written));
  r.totalEntries = out.U16(Pick(m_end.totalEntries, written));
  r.centralDirectorySize = out.U32(Pick(m_end.centralDirectorySize, centralSize));
  r.centralDirectoryOffset = out.U32(Pick(m_end.centralDirectoryOffset, image.centralDirectoryStart - base));
  r.commentLength = out.U16(Pick(m_end.commentLength, m_strComment.size()));
  r.comment = out.Raw(m_strComment);
  r.end = out.At();
  out.Raw(m_strTrailer);
  return image;
}

}  // namespace corvane_test
