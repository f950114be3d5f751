#pragma once
// Globally unique identifiers: interface IDs, class IDs. Written in code as
// their registry text ("D27CDB6C-AE6D-11CF-96B8-444553540000") and parsed at
// compile time, so that a mistyped digit fails the build.

#include <cstdint>
#include <initializer_list>

#include "platform/win_types.h"

struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];

  constexpr bool operator==(const GUID& other) const {
    if (Data1 != other.Data1 || Data2 != other.Data2 || Data3 != other.Data3) return false;
    for (int i = 0; i < 8; ++i) {
      if (Data4[i] != other.Data4[i]) return false;
    }
    return true;
  }
};

using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
using REFGUID = const GUID&;

namespace com::detail {

constexpr std::uint32_t HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<std::uint32_t>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<std::uint32_t>(c - 'A' + 10);
  throw "not a hexadecimal digit";  // only ever evaluated at compile time
}

constexpr std::uint32_t HexField(const char* text, int digits) {
  std::uint32_t value = 0;
  for (int i = 0; i < digits; ++i) value = (value << 4) | HexDigit(text[i]);
  return value;
}

}  // namespace com::detail

// "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" (36 characters, no braces).
consteval GUID MakeGuid(const char (&text)[37]) {
  for (int dash : {8, 13, 18, 23}) {
    if (text[dash] != '-') throw "a GUID has dashes at 8, 13, 18 and 23";
  }
  GUID guid{};
  guid.Data1 = com::detail::HexField(text, 8);
  guid.Data2 = static_cast<std::uint16_t>(com::detail::HexField(text + 9, 4));
  guid.Data3 = static_cast<std::uint16_t>(com::detail::HexField(text + 14, 4));
  const int offsets[8] = {19, 21, 24, 26, 28, 30, 32, 34};
  for (int i = 0; i < 8; ++i) {
    guid.Data4[i] = static_cast<std::uint8_t>(com::detail::HexField(text + offsets[i], 2));
  }
  return guid;
}

inline constexpr IID IID_NULL{};
