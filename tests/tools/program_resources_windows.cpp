/*
 * Reads the resources of a program file through the Windows resource functions and decodes their
 * raw bytes into plain values for the tests. OpenProgram() has to come first: it loads the file
 * and keeps the handle in g_program, which Resource() uses for each lookup. Resource() returns a
 * view into the loaded module, and the decoders read it through WordAt(), so a missing or cut-off
 * resource ends as an empty or absent result. ProgramVersionOf() stands apart: it takes a path and
 * does not use the handle.
 */
#include "tests/tools/program_resources_windows.h"

#include <windows.h>

namespace corvane_test {
namespace {

// Not freed in this file, so the views from Resource() stay valid. While it is null,
// FindResourceExW searches the running program's own module instead.
HMODULE g_program = nullptr;

// A resource's bytes, or empty.
std::basic_string_view<BYTE> Resource(LPCWSTR type, LPCWSTR name, WORD language) {
  const HRSRC found = ::FindResourceExW(g_program, type, name, language);
  if (found == nullptr) return {};
  const HGLOBAL loaded = ::LoadResource(g_program, found);
  const auto* bytes = static_cast<const BYTE*>(::LockResource(loaded));
  return bytes != nullptr ? std::basic_string_view<BYTE>(bytes, ::SizeofResource(g_program, found))
                          : std::basic_string_view<BYTE>();
}

// Little-endian: the bytes 0x34 0x12 give 0x1234. Past the end it gives 0, which callers take as a
// length, a count or a terminator of zero.
WORD WordAt(std::basic_string_view<BYTE> bytes, std::size_t at) {
  return at + 2 <= bytes.size() ? static_cast<WORD>(bytes[at] | (bytes[at + 1] << 8)) : 0;
}

}  // namespace

bool OpenProgram(const std::wstring& path) {
  // Loaded as data, the file has none of its code run and its imports are not resolved.
  g_program = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  return g_program != nullptr;
}

// A string table block holds 16 strings, each a length and that many
// UTF-16 units.
std::optional<std::wstring> ProgramString(unsigned id, unsigned language) {
  // String 40 is in block 40 / 16 + 1 = 3, at index 40 % 16 = 8; the eight strings before it have
  // to be stepped over by their lengths.
  const auto block = Resource(MAKEINTRESOURCEW(6), MAKEINTRESOURCEW(id / 16 + 1), static_cast<WORD>(language));
  std::size_t at = 0;
  for (unsigned index = 0; index < 16; ++index) {
    const WORD length = WordAt(block, at);
    at += 2;
    if (index == id % 16) {
      // A block marks an unused place with length 0, so an empty string and a missing one look the
      // same.
      if (length == 0 || at + 2u * length > block.size()) return std::nullopt;
      return std::wstring(reinterpret_cast<const wchar_t*>(block.data() + at), length);
    }
    at += 2u * length;
  }
  return std::nullopt;
}

// An extended template: version, signature, help ID, extended style, style,
// item count, x, y, cx, cy, then the menu, the class and the title.
std::optional<ProgramDialog> ProgramDialogOf(unsigned id, unsigned language) {
  const auto bytes = Resource(MAKEINTRESOURCEW(5), MAKEINTRESOURCEW(id), static_cast<WORD>(language));
  // The fixed part of the header is 26 bytes; version 1 followed by 0xFFFF is what marks the
  // extended form.
  if (bytes.size() < 26 || WordAt(bytes, 0) != 1 || WordAt(bytes, 2) != 0xFFFF) return std::nullopt;
  ProgramDialog dialog;
  dialog.style = WordAt(bytes, 12) | (DWORD{WordAt(bytes, 14)} << 16);
  dialog.items = WordAt(bytes, 16);
  dialog.cx = static_cast<short>(WordAt(bytes, 22));
  dialog.cy = static_cast<short>(WordAt(bytes, 24));
  std::size_t at = 26;
  for (int field = 0; field < 2; ++field) {  // the menu and the class, each none here
    // 0xFFFF means that a one-word ordinal follows, 4 bytes in all; anything else is text ended by
    // a zero word. A field that is none is just that zero word, so with two of them the title
    // starts at 26 + 2 + 2 = 30.
    if (WordAt(bytes, at) == 0xFFFF) {
      at += 4;
    } else {
      while (at < bytes.size() && WordAt(bytes, at) != 0) at += 2;
      at += 2;
    }
  }
  while (at + 2 <= bytes.size() && WordAt(bytes, at) != 0) {
    dialog.title += static_cast<wchar_t>(WordAt(bytes, at));
    at += 2;
  }
  return dialog;
}

// A group's header (reserved, type, count), then 14 bytes an image: width,
// height, colours, reserved, planes, bits per pixel, size, ID.
std::vector<std::pair<int, int>> ProgramIconGroup(unsigned id, unsigned language) {
  const auto bytes = Resource(MAKEINTRESOURCEW(14), MAKEINTRESOURCEW(id), static_cast<WORD>(language));
  std::vector<std::pair<int, int>> images;
  const WORD count = WordAt(bytes, 4);
  // The count comes from the file, so each image must also fit in the bytes: the second needs 6 +
  // 28 = 34.
  for (WORD i = 0; i < count && 6 + 14u * (i + 1) <= bytes.size(); ++i) {
    const std::size_t at = 6 + 14u * i;
    // The width is one byte, in which 0 stands for 256.
    images.emplace_back(bytes[at] == 0 ? 256 : bytes[at], WordAt(bytes, at + 6));
  }
  return images;
}

bool ProgramHasBitmap(unsigned id, unsigned language) {
  return !Resource(MAKEINTRESOURCEW(2), MAKEINTRESOURCEW(id), static_cast<WORD>(language)).empty();
}

bool ProgramHasManifest() {
  return !Resource(MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(1), MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)).empty();
}

std::optional<ProgramVersion> ProgramVersionOf(const std::wstring& path) {
  DWORD handle = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &handle);
  if (size == 0) return std::nullopt;
  std::vector<BYTE> block(size);
  if (!::GetFileVersionInfoW(path.c_str(), 0, size, block.data())) return std::nullopt;
  ProgramVersion version;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  // fixed points into block and is not freed on its own.
  if (!::VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || fixed == nullptr) {
    return std::nullopt;
  }
  version.fileVersionMs = fixed->dwFileVersionMS;
  version.fileVersionLs = fixed->dwFileVersionLS;
  version.fileType = fixed->dwFileType;
  auto text = [&](const wchar_t* key) {
    wchar_t* value = nullptr;
    UINT chars = 0;
    const std::wstring query = std::wstring(L"\\StringFileInfo\\040904b0\\") + key;
    if (!::VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &chars) || value == nullptr) {
      // A missing text gives an empty string, while missing fixed information makes the whole
      // result absent.
      return std::wstring();
    }
    // Copied, because value points into block, which is gone once the function returns.
    return std::wstring(value);
  };
  version.productName = text(L"ProductName");
  version.companyName = text(L"CompanyName");
  return version;
}

}  // namespace corvane_test
