#pragma once
// The records of the ZIP format, as the reader reads them and our writers
// (mvktool pack, the tests' archive writer) write them: each record's
// signature, the size of its fixed part, and every field of that part with
// its place and width. All fields are little-endian; places are counted
// from the record's first byte. Packages have 32-bit sizes and offsets
// only: there are no ZIP64 records.

#include <array>
#include <cstddef>
#include <type_traits>

#include "platform/win_types.h"

namespace qk_zp::records {

// A field of the fixed part of a record of kind R: where it stands, and its
// width by its type (WORD or DWORD). A field is only put into a record of
// its own kind.
template <typename R, typename T>
struct Field {
  static_assert(std::is_same_v<T, WORD> || std::is_same_v<T, DWORD>);
  std::size_t offset;
  constexpr std::size_t End() const { return offset + sizeof(T); }
};

// End of central directory record: 22 bytes, then the archive comment.
inline constexpr DWORD kEndSignature = 0x06054b50;
inline constexpr std::size_t kEndSize = 22;
struct EndOfCentralDirectory {
  static constexpr DWORD kSignature = kEndSignature;
  static constexpr std::size_t kSize = kEndSize;
};
inline constexpr Field<EndOfCentralDirectory, DWORD> kEndSignatureField{0};
inline constexpr Field<EndOfCentralDirectory, WORD> kEndThisDisk{4};
inline constexpr Field<EndOfCentralDirectory, WORD> kEndCentralDisk{6};
inline constexpr Field<EndOfCentralDirectory, WORD> kEndEntriesOnDisk{8};
inline constexpr Field<EndOfCentralDirectory, WORD> kEndEntriesTotal{10};
inline constexpr Field<EndOfCentralDirectory, DWORD> kEndCentralSize{12};
inline constexpr Field<EndOfCentralDirectory, DWORD> kEndCentralOffset{16};
inline constexpr Field<EndOfCentralDirectory, WORD> kEndCommentLength{20};
static_assert(kEndCommentLength.End() == kEndSize);
// The longest archive comment. The end record is searched in the last
// 22 + 65535 bytes, in blocks of 32768 bytes that overlap by 3.
inline constexpr std::size_t kMaxCommentLength = 65535;
inline constexpr std::size_t kEndSearchLength = kEndSize + kMaxCommentLength;
inline constexpr std::size_t kEndSearchBlock = 32768;

// Central directory file header: 46 bytes, then name, extra field, comment.
inline constexpr DWORD kCentralSignature = 0x02014b50;
inline constexpr std::size_t kCentralSize = 46;
struct CentralFileHeader {
  static constexpr DWORD kSignature = kCentralSignature;
  static constexpr std::size_t kSize = kCentralSize;
};
inline constexpr Field<CentralFileHeader, DWORD> kCentralSignatureField{0};
inline constexpr Field<CentralFileHeader, WORD> kCentralVersionMadeBy{4};
inline constexpr Field<CentralFileHeader, WORD> kCentralVersionNeeded{6};
inline constexpr Field<CentralFileHeader, WORD> kCentralFlags{8};
inline constexpr Field<CentralFileHeader, WORD> kCentralMethod{10};
inline constexpr Field<CentralFileHeader, WORD> kCentralTime{12};
inline constexpr Field<CentralFileHeader, WORD> kCentralDate{14};
inline constexpr Field<CentralFileHeader, DWORD> kCentralCrc{16};
inline constexpr Field<CentralFileHeader, DWORD> kCentralComprSize{20};
inline constexpr Field<CentralFileHeader, DWORD> kCentralUncomprSize{24};
inline constexpr Field<CentralFileHeader, WORD> kCentralNameLength{28};
inline constexpr Field<CentralFileHeader, WORD> kCentralExtraLength{30};
inline constexpr Field<CentralFileHeader, WORD> kCentralCommentLength{32};
inline constexpr Field<CentralFileHeader, WORD> kCentralDiskStart{34};
inline constexpr Field<CentralFileHeader, WORD> kCentralInternalAttr{36};
inline constexpr Field<CentralFileHeader, DWORD> kCentralExternalAttr{38};
inline constexpr Field<CentralFileHeader, DWORD> kCentralLocalOffset{42};
static_assert(kCentralLocalOffset.End() == kCentralSize);

// Local file header: 30 bytes, then name and extra field, then the data.
inline constexpr DWORD kLocalSignature = 0x04034b50;
inline constexpr std::size_t kLocalSize = 30;
struct LocalFileHeader {
  static constexpr DWORD kSignature = kLocalSignature;
  static constexpr std::size_t kSize = kLocalSize;
};
inline constexpr Field<LocalFileHeader, DWORD> kLocalSignatureField{0};
inline constexpr Field<LocalFileHeader, WORD> kLocalVersionNeeded{4};
inline constexpr Field<LocalFileHeader, WORD> kLocalFlags{6};
inline constexpr Field<LocalFileHeader, WORD> kLocalMethod{8};
inline constexpr Field<LocalFileHeader, WORD> kLocalTime{10};
inline constexpr Field<LocalFileHeader, WORD> kLocalDate{12};
inline constexpr Field<LocalFileHeader, DWORD> kLocalCrc{14};
inline constexpr Field<LocalFileHeader, DWORD> kLocalComprSize{18};
inline constexpr Field<LocalFileHeader, DWORD> kLocalUncomprSize{22};
inline constexpr Field<LocalFileHeader, WORD> kLocalNameLength{26};
inline constexpr Field<LocalFileHeader, WORD> kLocalExtraLength{28};
static_assert(kLocalExtraLength.End() == kLocalSize);

// Data descriptor, after an entry's data when flag bit 3 is set: an
// optional 4-byte signature, then CRC-32, compressed and uncompressed size.
// Its fixed part is what follows the signature.
inline constexpr DWORD kDescriptorSignature = 0x08074b50;
inline constexpr std::size_t kDescriptorSignatureSize = 4;
inline constexpr std::size_t kDescriptorSize = 12;
struct DataDescriptor {
  static constexpr std::size_t kSize = kDescriptorSize;
};
inline constexpr Field<DataDescriptor, DWORD> kDescriptorCrc{0};
inline constexpr Field<DataDescriptor, DWORD> kDescriptorComprSize{4};
inline constexpr Field<DataDescriptor, DWORD> kDescriptorUncomprSize{8};
static_assert(kDescriptorUncomprSize.End() == kDescriptorSize);

namespace detail {
template <typename T>
constexpr T Load(const BYTE* p) {
  DWORD value = 0;
  for (std::size_t i = sizeof(T); i-- > 0;) value = (value << 8) | p[i];
  return static_cast<T>(value);
}
template <typename T>
constexpr void Store(BYTE* p, T value) {
  for (std::size_t i = 0; i < sizeof(T); ++i) p[i] = static_cast<BYTE>(value >> (8 * i));
}
}  // namespace detail

// The field's value in a record's fixed part.
template <typename R, typename T>
constexpr T Get(const BYTE* record, Field<R, T> field) {
  return detail::Load<T>(record + field.offset);
}

// The four bytes at p taken as a signature: where the end record is
// searched for, and where a data descriptor may have one.
constexpr DWORD GetSignature(const BYTE* p) { return detail::Load<DWORD>(p); }
constexpr void PutSignature(BYTE* p, DWORD signature) { detail::Store(p, signature); }

// A record's fixed part being written: its signature, if it has one, then
// zero until its fields are put.
template <typename R>
class FixedPart {
 public:
  FixedPart() {
    if constexpr (requires { R::kSignature; }) detail::Store(m_bytes.data(), R::kSignature);
  }

  template <typename T>
  FixedPart& Put(Field<R, T> field, std::type_identity_t<T> value) {
    detail::Store<T>(m_bytes.data() + field.offset, value);
    return *this;
  }

  const BYTE* data() const { return m_bytes.data(); }
  static constexpr std::size_t size() { return R::kSize; }

 private:
  std::array<BYTE, R::kSize> m_bytes{};
};

}  // namespace qk_zp::records
