#include "platform/os/code_page_tables.h"

#include <array>

#include "platform/os/windows/windows_api.h"

// The tables through the system's own conversions, and the machine's own
// code pages.

namespace os::detail {

struct CodePageTables {
  CodePages pages{};
  std::array<char, 256> oemToAnsi{};
};

std::shared_ptr<CodePageTables> BuildCodePageTables(CodePages pages, bool& complete) {
  auto tables = std::make_shared<CodePageTables>();
  tables->pages = pages;
  complete = ::IsValidCodePage(pages.nOem) && ::IsValidCodePage(pages.nAnsi);
  // Each OEM byte through its character to the ANSI byte for it, as
  // OemToCharBuffA goes (the system's best fit allowed), '?' where there is
  // none.
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    tables->oemToAnsi[b] = b < 0x80 ? byte : '?';
    wchar_t wide = 0;
    char ansi[4];
    BOOL usedDefault = FALSE;
    if (complete && b >= 0x80 && ::MultiByteToWideChar(pages.nOem, 0, &byte, 1, &wide, 1) == 1 &&
        ::WideCharToMultiByte(pages.nAnsi, 0, &wide, 1, ansi, sizeof ansi, "?", &usedDefault) == 1 && !usedDefault) {
      tables->oemToAnsi[b] = ansi[0];
    }
  }
  return tables;
}

CodePages PagesOf(const CodePageTables& tables) { return tables.pages; }

char OemByteToAnsi(const CodePageTables& tables, unsigned char byte) { return tables.oemToAnsi[byte]; }

std::wstring DecodeAnsi(CodePageTables& tables, std::string_view bytes) {
  // The system's own conversion: the holes of a single-byte page and a
  // broken double-byte sequence become what Windows makes of them.
  const int size = static_cast<int>(bytes.size());
  const int length = ::MultiByteToWideChar(tables.pages.nAnsi, 0, bytes.data(), size, nullptr, 0);
  if (length <= 0) return std::wstring(bytes.size(), L'?');
  std::wstring out(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(tables.pages.nAnsi, 0, bytes.data(), size, out.data(), length);
  return out;
}

CodePages SystemCodePages() { return CodePages{::GetOEMCP(), ::GetACP()}; }

}  // namespace os::detail
