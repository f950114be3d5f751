// Fuzzing the Range header: arbitrary header text, of a file of a size that
// the input's first eight bytes give, must select what the header's grammar
// says (byte_range.h), here read a second time by a reader of its own
// (numbers of any length compared as digit strings), and its Content-Range
// must name that part.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/web/byte_range.h"

namespace {

using Kind = web::ByteRange::Kind;

constexpr std::uint64_t kMax = ~std::uint64_t{0};

// Digits as a number, the largest 64-bit one when they stand for more: the
// digits without their leading zeros are compared with its own as text.
std::uint64_t Saturated(const std::string& digits) {
  const std::string significant = digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
  const std::string largest = std::to_string(kMax);
  if (significant.size() > largest.size() || (significant.size() == largest.size() && significant > largest)) {
    return kMax;
  }
  return significant.empty() ? 0 : std::stoull(significant);
}

// The run of digits at `at`, moving `at` past it.
std::string Digits(const std::string& text, std::size_t& at) {
  const std::size_t from = at;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
  return text.substr(from, at - from);
}

// What the grammar says of `header` for a file of `size` bytes: blanks
// around it all and after "=", the unit in any letter case, and one range,
// first-[last] or -suffix, of digits.
web::ByteRange Expected(const std::string& header, std::uint64_t size) {
  const std::size_t begin = header.find_first_not_of(" \t");
  if (begin == std::string::npos) return {};
  const std::string text = header.substr(begin, header.find_last_not_of(" \t") + 1 - begin);
  const std::string unit = "bytes=";
  if (text.size() < unit.size()) return {};
  for (std::size_t i = 0; i < unit.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != unit[i]) return {};
  }
  std::size_t at = text.find_first_not_of(" \t", unit.size());
  if (at == std::string::npos) return {};
  const std::string first = Digits(text, at);
  if (at == text.size() || text[at] != '-') return {};
  ++at;
  const std::string last = Digits(text, at);
  if (at != text.size() || (first.empty() && last.empty())) return {};

  constexpr web::ByteRange kUnsatisfiable{Kind::kUnsatisfiable, 0, 0};
  if (first.empty()) {
    const std::uint64_t suffix = Saturated(last);
    if (suffix == 0 || size == 0) return kUnsatisfiable;
    return {Kind::kPart, suffix >= size ? 0 : size - suffix, size - 1};
  }
  const std::uint64_t from = Saturated(first);
  const std::optional<std::uint64_t> to = last.empty() ? std::nullopt : std::optional<std::uint64_t>(Saturated(last));
  if (to && *to < from) return {};
  if (from >= size) return kUnsatisfiable;
  return {Kind::kPart, from, to && *to < size - 1 ? *to : size - 1};
}

[[noreturn]] void Fail(const char* what, const std::string& header, std::uint64_t size) {
  std::fprintf(stderr, "fuzz_byte_range: %s for \"%s\" of %llu bytes\n", what, header.c_str(),
               static_cast<unsigned long long>(size));
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The file's size, little-endian, from up to eight bytes; the rest is the
  // header's value.
  std::uint64_t fileSize = 0;
  const std::size_t sizeBytes = size < 8 ? size : 8;
  for (std::size_t i = 0; i < sizeBytes; ++i) fileSize |= std::uint64_t{data[i]} << (8 * i);
  const std::string header(reinterpret_cast<const char*>(data + sizeBytes), size - sizeBytes);

  const web::ByteRange got = web::SelectByteRange(header, fileSize);
  const web::ByteRange expected = Expected(header, fileSize);
  if (got.kind != expected.kind) Fail("another kind of answer", header, fileSize);
  if (got.kind != Kind::kPart) {
    if (got.kind == Kind::kUnsatisfiable && web::ContentRange(got, fileSize) != "bytes */" + std::to_string(fileSize))
      Fail("a wrong Content-Range", header, fileSize);
    return 0;
  }
  if (got.first != expected.first || got.last != expected.last) Fail("another part", header, fileSize);
  // A part lies inside the file and is never empty.
  if (got.first > got.last || got.last >= fileSize || got.Length() == 0) Fail("a part outside", header, fileSize);
  const std::string contentRange =
      "bytes " + std::to_string(got.first) + "-" + std::to_string(got.last) + "/" + std::to_string(fileSize);
  if (web::ContentRange(got, fileSize) != contentRange) Fail("a wrong Content-Range", header, fileSize);
  return 0;
}
