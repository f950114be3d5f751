/*
 * Turns the value of a Range header into the bytes to serve, and that choice into a Content-Range
 * value. The header is cut at its first "=" and the rest at its first "-"; what stands on each
 * side of the dash selects the suffix form or the first-to-last form. Text that does not parse
 * falls back to the whole file, while a well-formed range that selects no bytes is unsatisfiable.
 */
#include "platform/web/byte_range.h"

#include <limits>
#include <optional>

#include "platform/web/ascii.h"

namespace web {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Digits only, at least one; saturates at the largest 64-bit number, which
// is beyond any file.
std::optional<std::uint64_t> ReadNumber(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t value = 0;
  for (const char c : digits) {
    if (!IsDigit(c)) return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // The test is made before multiplying, so the product cannot wrap. Once at the maximum the
    // value stays there, yet later characters are still checked to be digits.
    value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
  }
  return value;
}

bool IsBytesUnit(std::string_view unit) {
  constexpr std::string_view kBytes = "bytes";
  if (unit.size() != kBytes.size()) return false;
  for (std::size_t i = 0; i < unit.size(); ++i) {
    if (AsciiLower(unit[i]) != kBytes[i]) return false;
  }
  return true;
}

ByteRange Part(std::uint64_t first, std::uint64_t last) { return ByteRange{ByteRange::Kind::kPart, first, last}; }
constexpr ByteRange kWhole{};
constexpr ByteRange kUnsatisfiable{ByteRange::Kind::kUnsatisfiable, 0, 0};

}  // namespace

ByteRange SelectByteRange(std::string_view header, std::uint64_t size) {
  header = Trimmed(header);
  const std::size_t equals = header.find('=');
  if (equals == std::string_view::npos || !IsBytesUnit(header.substr(0, equals))) return kWhole;
  const std::string_view range = Trimmed(header.substr(equals + 1));
  const std::size_t dash = range.find('-');
  if (dash == std::string_view::npos) return kWhole;  // a list has its commas, a stray text none
  const std::string_view before = range.substr(0, dash);
  const std::string_view after = range.substr(dash + 1);
  if (before.empty()) {
    const std::optional<std::uint64_t> suffix = ReadNumber(after);
    if (!suffix) return kWhole;
    if (*suffix == 0 || size == 0) return kUnsatisfiable;
    // With 10 bytes, "-4" gives 6 to 9 and "-20" gives 0 to 9. The check above keeps size - 1 from
    // wrapping on an empty file.
    return Part(*suffix >= size ? 0 : size - *suffix, size - 1);
  }
  const std::optional<std::uint64_t> first = ReadNumber(before);
  // An open end stands in as `size`, which the last line clips: "3-" of 10 bytes gives 3 to 9.
  const std::optional<std::uint64_t> last = after.empty() ? std::optional<std::uint64_t>(size) : ReadNumber(after);
  // The order is compared only for a written last. Otherwise "12-" of 10 bytes, with 10 standing
  // in, would give the whole file instead of unsatisfiable.
  if (!first || !last || (!after.empty() && *last < *first)) return kWhole;
  if (*first >= size) return kUnsatisfiable;
  return Part(*first, *last >= size ? size - 1 : *last);
}

std::string ContentRange(const ByteRange& range, std::uint64_t size) {
  const std::string total = "/" + std::to_string(size);
  if (range.kind != ByteRange::Kind::kPart) return "bytes *" + total;
  return "bytes " + std::to_string(range.first) + "-" + std::to_string(range.last) + total;
}

}  // namespace web
