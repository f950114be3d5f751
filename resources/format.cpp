/*
 * Expands a message format into a text of at most 1,023 characters. FormatText walks the format
 * once: it copies the plain stretches, and at a percent sign ReadConversion parses flags, width,
 * precision and type and moves the shared position past them. The Conversion then goes with the
 * next argument to WriteText or WriteNumber, which work out the padding. Their output, like the
 * plain text, passes through one Output, which alone enforces the length limit, so the writers may
 * ask for more than fits.
 */
#include "resources/format.h"

#include <algorithm>

namespace res {
namespace {

// One conversion as read from the format.
struct Conversion {
  bool leftAlign = false;
  bool zeroPad = false;
  std::size_t width = 0;
  std::size_t precision = 0;
  bool hasPrecision = false;
  wchar_t type = 0;  // the character after flags, width, precision and size
};

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Reads decimal digits at `pos`, saturating at the output limit: nothing
// longer than the limit can be written anyway.
std::size_t ReadCount(std::wstring_view format, std::size_t& pos) {
  std::size_t value = 0;
  while (pos < format.size() && IsDigit(format[pos])) {
    // The cap is applied at each digit, so the sum is at most 1023 * 10 + 9 and a long run of
    // digits cannot overflow.
    value = std::min(value * 10 + static_cast<std::size_t>(format[pos] - L'0'), kMaxFormattedLength);
    ++pos;
  }
  return value;
}

// Parses what follows a % at `pos`; leaves `pos` after the conversion
// character, or at the end when the format ends first (type 0).
Conversion ReadConversion(std::wstring_view format, std::size_t& pos) {
  Conversion conversion;
  for (; pos < format.size(); ++pos) {
    if (format[pos] == L'-') {
      conversion.leftAlign = true;
    } else if (format[pos] == L'0') {
      conversion.zeroPad = true;
    } else {
      break;
    }
  }
  conversion.width = ReadCount(format, pos);
  if (pos < format.size() && format[pos] == L'.') {
    ++pos;
    conversion.hasPrecision = true;
    conversion.precision = ReadCount(format, pos);
  }
  // Skips one size letter at most: in "%lld" the second l becomes the type, so the result is "ld".
  if (pos < format.size() && format[pos] == L'l') ++pos;
  if (pos < format.size()) conversion.type = format[pos++];
  return conversion;
}

// The output with wvsprintfW's limit: everything past it is dropped.
class Output {
 public:
  // The subtraction cannot wrap, because neither method lets the text grow past the limit.
  void Append(std::wstring_view text) { m_strText.append(text.substr(0, kMaxFormattedLength - m_strText.size())); }
  void Repeat(wchar_t c, std::size_t count) {
    m_strText.append(std::min(count, kMaxFormattedLength - m_strText.size()), c);
  }
  bool Full() const { return m_strText.size() >= kMaxFormattedLength; }
  std::wstring Take() { return std::move(m_strText); }

 private:
  std::wstring m_strText;
};

void WriteText(Output& out, const Conversion& conversion, std::wstring_view text) {
  // Cut at the NUL before the width is applied, so that the padding counts only characters that
  // are written.
  text = text.substr(0, text.find(L'\0'));
  if (conversion.hasPrecision) text = text.substr(0, conversion.precision);
  const std::size_t padding = conversion.width > text.size() ? conversion.width - text.size() : 0;
  if (!conversion.leftAlign) out.Repeat(L' ', padding);
  out.Append(text);
  if (conversion.leftAlign) out.Repeat(L' ', padding);
}

void WriteNumber(Output& out, const Conversion& conversion, std::int32_t number) {
  // Widened first, so that the most negative value has a magnitude too.
  std::int64_t magnitude = number;
  const bool negative = magnitude < 0;
  if (negative) magnitude = -magnitude;
  std::wstring digits;
  // Runs at least once, so that 0 gives "0" and not an empty text.
  do {
    digits.insert(digits.begin(), static_cast<wchar_t>(L'0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0);
  if (conversion.hasPrecision && conversion.precision > digits.size()) {
    digits.insert(0, conversion.precision - digits.size(), L'0');
  }
  // The sign counts toward the width but not the precision. For -7 with "%06.3d" the digits are
  // "007", the length is 4 and the padding 2, which gives "-00007".
  const std::size_t length = digits.size() + (negative ? 1 : 0);
  const std::size_t padding = conversion.width > length ? conversion.width - length : 0;
  const bool zeroPad = conversion.zeroPad && !conversion.leftAlign;
  if (!conversion.leftAlign && !zeroPad) out.Repeat(L' ', padding);
  if (negative) out.Append(L"-");
  if (zeroPad) out.Repeat(L'0', padding);
  out.Append(digits);
  if (conversion.leftAlign) out.Repeat(L' ', padding);
}

}  // namespace

std::wstring FormatText(std::wstring_view format, std::span<const FormatArg> args) {
  // With NULs gone, a type of 0 from ReadConversion can only mean that the format ended.
  format = format.substr(0, format.find(L'\0'));
  Output out;
  std::size_t nextArg = 0;
  std::size_t pos = 0;
  while (pos < format.size() && !out.Full()) {
    const std::size_t percent = std::min(format.find(L'%', pos), format.size());
    out.Append(format.substr(pos, percent - pos));
    pos = percent;
    if (pos == format.size()) break;
    ++pos;
    if (pos < format.size() && format[pos] == L'%') {
      out.Append(L"%");
      ++pos;
      continue;
    }
    const Conversion conversion = ReadConversion(format, pos);
    switch (conversion.type) {
      case 0:  // the format ended inside the conversion
        break;
      case L's':
      case L'i':
      case L'd': {
        const FormatArg* arg = nextArg < args.size() ? &args[nextArg++] : nullptr;
        // This break leaves the switch, not the loop, so the text after the conversion is still
        // copied.
        if (arg == nullptr || arg->IsNumber() != (conversion.type != L's')) break;
        if (arg->IsNumber()) {
          WriteNumber(out, conversion, arg->Number());
        } else {
          WriteText(out, conversion, arg->Text());
        }
        break;
      }
      default:
        out.Append(std::wstring_view(&conversion.type, 1));
        break;
    }
  }
  return out.Take();
}

std::wstring FormatText(std::wstring_view format, std::initializer_list<FormatArg> args) {
  return FormatText(format, std::span<const FormatArg>(args.begin(), args.size()));
}

}  // namespace res
