#pragma once
// Formatting of the program's messages by the rules of wvsprintfW, written
// here so that no resource text ever reaches a C printf as a format.
//
// A format is read up to its end or its first NUL character. In it:
//
//   %%          one percent sign.
//   %s  %ls     the next argument, a wide text, up to its first NUL; a null
//               pointer gives "(null)".
//   %i  %d  %li %ld
//               the next argument, a signed 32-bit number, in decimal.
//
// Between the % and the conversion may stand the flags '-' (align left) and
// '0' (pad a number with zeros after its sign), a width (the least number of
// characters, padded with blanks) and a precision after '.' (for %s the most
// characters taken from the text, for a number the least number of digits).
// Widths and precisions above the output limit count as that limit.
//
// Anything else after a % is handled as wvsprintfW handles a conversion it
// does not know: the %, its flags, width and precision are dropped and the
// character that follows is copied ("%z" gives "z", "% " gives " "); a % that
// ends the format gives nothing. This includes %n, %x, %u, %c and %p, which
// take no argument here. So a hostile text can neither write through %n nor
// read an argument that was not given.
//
// Arguments are typed. Each %s, %i or %d takes the next argument in order;
// when there is none, or it is of the other kind (a number for %s, a text for
// %i), the conversion gives nothing and the argument, if any, is used up.
//
// The result is at most kMaxFormattedLength characters: wvsprintfW's buffer
// of 1,024 characters holds 1,023 and the terminating zero; a longer result
// is cut at that length.

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace res {

inline constexpr std::size_t kMaxFormattedLength = 1023;

// One argument of a format: a wide text or a signed 32-bit number. Other
// integer types are refused at compile time, as wvsprintfW would read them
// with the wrong size; convert them explicitly.
class FormatArg {
 public:
  FormatArg(std::int32_t number) : m_nNumber(number), m_bNumber(true) {}
  FormatArg(std::wstring_view text) : m_strText(text) {}
  FormatArg(const std::wstring& text) : m_strText(text) {}
  // A null pointer formats as "(null)".
  FormatArg(const wchar_t* text)
      : m_strText(text != nullptr ? std::wstring_view(text) : std::wstring_view(L"(null)")) {}
  template <std::integral T>
  requires(!std::same_as<T, std::int32_t>) FormatArg(T)
  = delete;

  bool IsNumber() const { return m_bNumber; }
  std::int32_t Number() const { return m_nNumber; }
  // The text; valid as long as what the argument was made from.
  std::wstring_view Text() const { return m_strText; }

 private:
  std::wstring_view m_strText;
  std::int32_t m_nNumber = 0;
  bool m_bNumber = false;
};

// `format` with its conversions replaced by `args`, by the rules above.
std::wstring FormatText(std::wstring_view format, std::span<const FormatArg> args);
std::wstring FormatText(std::wstring_view format, std::initializer_list<FormatArg> args);

}  // namespace res
