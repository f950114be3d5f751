#pragma once
// The conversion tables of one pair of code pages, each system's own:
// code_pages.cpp keeps the tables in force and converts with them.

#include <memory>
#include <string>
#include <string_view>

#include "platform/os/code_pages.h"

namespace os::detail {

struct CodePageTables;

// The tables of `pages`. `complete` is false when some of them cannot be
// had on this machine; the tables are then as far as they were built.
std::shared_ptr<CodePageTables> BuildCodePageTables(CodePages pages, bool& complete);
CodePages PagesOf(const CodePageTables& tables);

// A byte of the OEM code page as the ANSI code page's byte for its
// character, '?' where there is none (a byte below 0x80 stays itself).
char OemByteToAnsi(const CodePageTables& tables, unsigned char byte);

// ANSI bytes, not all of them ASCII, as wide text.
std::wstring DecodeAnsi(CodePageTables& tables, std::string_view bytes);

// The code pages in force before SetUserCodePages chooses others.
CodePages SystemCodePages();

}  // namespace os::detail
