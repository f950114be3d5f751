#include "platform/com/sys_string.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <limits>

// Layout: a 32-bit length in bytes, then the characters, then one NUL. The
// BSTR points at the first character, as callers expect.
namespace {
constexpr std::size_t kHeader = sizeof(std::uint64_t);  // keeps characters aligned

std::uint32_t* HeaderOf(BSTR text) { return reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(text) - kHeader); }
}  // namespace

BSTR SysAllocString(const OLECHAR* text) {
  if (!text) return nullptr;
  return SysAllocStringLen(text, static_cast<UINT>(std::wcslen(text)));
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  const std::size_t bytes = static_cast<std::size_t>(length) * sizeof(OLECHAR);
  if (bytes > std::numeric_limits<std::uint32_t>::max() - kHeader - sizeof(OLECHAR)) return nullptr;
  char* block = static_cast<char*>(std::malloc(kHeader + bytes + sizeof(OLECHAR)));
  if (!block) return nullptr;
  *reinterpret_cast<std::uint32_t*>(block) = static_cast<std::uint32_t>(bytes);
  BSTR result = reinterpret_cast<BSTR>(block + kHeader);
  if (text) std::memcpy(result, text, bytes);
  result[length] = L'\0';
  return result;
}

UINT SysStringLen(BSTR text) {
  if (!text) return 0;
  return static_cast<UINT>(*HeaderOf(text) / sizeof(OLECHAR));
}

void SysFreeString(BSTR text) {
  if (!text) return;
  std::free(HeaderOf(text));
}
