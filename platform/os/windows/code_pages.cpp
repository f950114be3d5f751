#include "platform/os/code_pages.h"

#include <array>
#include <memory>
#include <mutex>

#include "platform/os/windows/windows_api.h"

namespace os {
namespace {

constexpr CodePages kUsEnglishPages{437, 1252};

bool IsAscii(std::string_view bytes) {
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// The OEM-to-ANSI table of one pair of code pages, made once: each OEM byte
// through its character to the ANSI byte for it, as OemToCharBuffA goes
// (the system's best fit allowed), '?' where there is none.
struct Tables {
  CodePages pages{};
  std::array<char, 256> oemToAnsi{};

  bool Build(CodePages wanted) {
    pages = wanted;
    if (!::IsValidCodePage(pages.nOem) || !::IsValidCodePage(pages.nAnsi)) return false;
    for (int b = 0; b < 256; ++b) {
      const char byte = static_cast<char>(b);
      oemToAnsi[b] = b < 0x80 ? byte : '?';
      if (b < 0x80) continue;
      wchar_t wide = 0;
      char ansi[4];
      BOOL usedDefault = FALSE;
      if (::MultiByteToWideChar(pages.nOem, 0, &byte, 1, &wide, 1) == 1 &&
          ::WideCharToMultiByte(pages.nAnsi, 0, &wide, 1, ansi, sizeof ansi, "?", &usedDefault) == 1 && !usedDefault) {
        oemToAnsi[b] = ansi[0];
      }
    }
    return true;
  }
};

std::shared_ptr<Tables> MakeTables(CodePages pages) {
  auto tables = std::make_shared<Tables>();
  if (tables->Build(pages)) return tables;
  tables = std::make_shared<Tables>();
  tables->Build(kUsEnglishPages);
  return tables;
}

std::mutex g_lock;
std::shared_ptr<Tables> g_tables;

std::shared_ptr<Tables> ActiveTables() {
  std::lock_guard<std::mutex> guard(g_lock);
  if (!g_tables) g_tables = MakeTables(CodePages{::GetOEMCP(), ::GetACP()});
  return g_tables;
}

}  // namespace

CodePages UserCodePages() { return ActiveTables()->pages; }

void SetUserCodePages(CodePages pages) {
  std::shared_ptr<Tables> tables = MakeTables(pages);
  std::lock_guard<std::mutex> guard(g_lock);
  g_tables = std::move(tables);
}

std::string OemToAnsi(std::string_view bytes) {
  if (IsAscii(bytes)) return std::string(bytes);
  std::shared_ptr<Tables> tables = ActiveTables();
  if (tables->pages.nOem == tables->pages.nAnsi) return std::string(bytes);
  std::string out(bytes.size(), '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) out[i] = tables->oemToAnsi[static_cast<unsigned char>(bytes[i])];
  return out;
}

std::wstring AnsiToWide(std::string_view bytes) {
  std::wstring out;
  if (bytes.empty()) return out;
  if (IsAscii(bytes)) return std::wstring(bytes.begin(), bytes.end());
  const UINT page = ActiveTables()->pages.nAnsi;
  // The system's own conversion: the holes of a single-byte page and a
  // broken double-byte sequence become what Windows makes of them.
  const int size = static_cast<int>(bytes.size());
  const int length = ::MultiByteToWideChar(page, 0, bytes.data(), size, nullptr, 0);
  if (length <= 0) return std::wstring(bytes.size(), L'?');
  out.resize(static_cast<std::size_t>(length));
  ::MultiByteToWideChar(page, 0, bytes.data(), size, out.data(), length);
  return out;
}

}  // namespace os
