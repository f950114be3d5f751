/*
 * Keeps one shared set of conversion tables for the process and converts names and text with it.
 * The first call that needs tables builds them from the system's code pages unless
 * SetUserCodePages has already put a set in place. Each conversion holds its own reference, so a
 * swap meanwhile leaves it on the tables it began with.
 */
#include "platform/os/code_pages.h"

#include <mutex>

#include "platform/os/code_page_tables.h"

namespace os {
namespace {

constexpr CodePages kUsEnglishPages{437, 1252};

// The tables of `pages`, or those of a US English machine when `pages`
// cannot be had.
std::shared_ptr<detail::CodePageTables> MakeTables(CodePages pages) {
  bool complete = false;
  std::shared_ptr<detail::CodePageTables> tables = detail::BuildCodePageTables(pages, complete);
  if (complete) return tables;
  return detail::BuildCodePageTables(kUsEnglishPages, complete);
}

std::mutex g_lock;
std::shared_ptr<detail::CodePageTables> g_tables;

std::shared_ptr<detail::CodePageTables> ActiveTables() {
  std::lock_guard<std::mutex> guard(g_lock);
  // Built with the lock held, so that two first callers cannot both build a set.
  if (!g_tables) g_tables = MakeTables(detail::SystemCodePages());
  return g_tables;
}

bool IsAscii(std::string_view bytes) {
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

CodePages UserCodePages() { return detail::PagesOf(*ActiveTables()); }

void SetUserCodePages(CodePages pages) {
  // Built before the lock is taken, so that other threads go on converting with the old set
  // meanwhile.
  std::shared_ptr<detail::CodePageTables> tables = MakeTables(pages);
  std::lock_guard<std::mutex> guard(g_lock);
  g_tables = std::move(tables);
}

std::string OemToAnsi(std::string_view bytes) {
  if (IsAscii(bytes)) return std::string(bytes);
  std::shared_ptr<detail::CodePageTables> tables = ActiveTables();
  const CodePages pages = detail::PagesOf(*tables);
  // With 932 for both, a character may take two bytes, which the loop below would convert apart.
  if (pages.nOem == pages.nAnsi) return std::string(bytes);
  std::string out(bytes.size(), '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out[i] = detail::OemByteToAnsi(*tables, static_cast<unsigned char>(bytes[i]));
  }
  return out;
}

std::wstring AnsiToWide(std::string_view bytes) {
  if (IsAscii(bytes)) {
    std::wstring out;
    out.reserve(bytes.size());
    for (char c : bytes) out += static_cast<wchar_t>(c);
    return out;
  }
  return detail::DecodeAnsi(*ActiveTables(), bytes);
}

}  // namespace os
