/*
 * Converts between code pages with tables that iconv fills once, so that a byte of a single-byte
 * page later costs one array access. For a double-byte ANSI page CodePageTables keeps an open
 * decoder instead, which DecodeAnsi uses under a lock. BuildCodePageTables returns its object even
 * after a failure and reports that through `complete`, which the caller has to check before using
 * the tables.
 */
#include "platform/os/code_page_tables.h"

#include <iconv.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

// The tables through iconv, and the code pages of the environment's locale.

namespace os::detail {
namespace {

bool IsDoubleByte(unsigned page) { return page == 932 || page == 936 || page == 949 || page == 950; }

std::string IconvName(unsigned page) { return "CP" + std::to_string(page); }

// Converts one buffer with iconv; false when any byte cannot be converted.
bool Convert(iconv_t cd, const char* in, std::size_t inSize, char* out, std::size_t outSize, std::size_t& written) {
  // Returns the descriptor to its initial state, so that nothing is left over from an earlier
  // failed call.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* inPtr = const_cast<char*>(in);
  char* outPtr = out;
  std::size_t outLeft = outSize;
  std::size_t result = iconv(cd, &inPtr, &inSize, &outPtr, &outLeft);
  written = outSize - outLeft;
  // iconv returns -1 on error and otherwise the number of irreversible conversions, so a
  // transliterated character still counts as success.
  return result != static_cast<std::size_t>(-1) && inSize == 0;
}

}  // namespace

struct CodePageTables {
  CodePages pages{};
  char oemToAnsi[256]{};
  wchar_t ansiToWide[256]{};
  // The value -1 is what iconv_open returns on failure; here it also means that no decoder was
  // opened, and the destructor then closes nothing.
  iconv_t doubleByteDecoder = reinterpret_cast<iconv_t>(-1);  // ANSI to WCHAR_T for 932 and kin
  // A descriptor carries conversion state from call to call, so two threads must not decode with
  // it at once.
  std::mutex decoderLock;

  ~CodePageTables() {
    if (doubleByteDecoder != reinterpret_cast<iconv_t>(-1)) iconv_close(doubleByteDecoder);
  }

  bool Build(CodePages wanted) {
    pages = wanted;
    for (int b = 0; b < 128; ++b) {
      oemToAnsi[b] = static_cast<char>(b);
      ansiToWide[b] = static_cast<wchar_t>(b);
    }
    // Double-byte pages return before the upper half of the arrays is filled, since a byte there
    // may be only part of a character. Differing OEM and ANSI numbers count as a failure.
    if (IsDoubleByte(pages.nAnsi)) {
      doubleByteDecoder = iconv_open("WCHAR_T", IconvName(pages.nAnsi).c_str());
      return doubleByteDecoder != reinterpret_cast<iconv_t>(-1) && pages.nOem == pages.nAnsi;
    }
    iconv_t ansiDecode = iconv_open("WCHAR_T", IconvName(pages.nAnsi).c_str());
    iconv_t oemDecode = iconv_open("WCHAR_T", IconvName(pages.nOem).c_str());
    iconv_t ansiEncode = iconv_open((IconvName(pages.nAnsi) + "//TRANSLIT").c_str(), "WCHAR_T");
    const bool ok = ansiDecode != reinterpret_cast<iconv_t>(-1) && oemDecode != reinterpret_cast<iconv_t>(-1) &&
                    ansiEncode != reinterpret_cast<iconv_t>(-1);
    // When a converter could not be opened, the loop does not run and the upper halves stay zero.
    for (int b = 128; ok && b < 256; ++b) {
      const char byte = static_cast<char>(b);
      wchar_t wide = 0;
      std::size_t n = 0;
      // A byte that does not decode to exactly one wide character stands for itself.
      ansiToWide[b] = Convert(ansiDecode, &byte, 1, reinterpret_cast<char*>(&wide), sizeof wide, n) && n == sizeof wide
                          ? wide
                          : static_cast<wchar_t>(b);
      // '?' stays unless the byte decodes and encodes again to exactly one byte. From 437 to 1252,
      // byte 0x81 (u with diaeresis) becomes U+00FC and then 0xFC.
      oemToAnsi[b] = '?';
      char ansi[8];
      if (Convert(oemDecode, &byte, 1, reinterpret_cast<char*>(&wide), sizeof wide, n) && n == sizeof wide &&
          Convert(ansiEncode, reinterpret_cast<const char*>(&wide), sizeof wide, ansi, sizeof ansi, n) && n == 1) {
        oemToAnsi[b] = ansi[0];
      }
    }
    for (iconv_t cd : {ansiDecode, oemDecode, ansiEncode}) {
      if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }
    return ok;
  }
};

namespace {

std::string_view EnvironmentLocale() {
  // The usual POSIX precedence; a variable that is set but empty is passed over. The view points
  // into the environment, so it must be used before that changes.
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return {};
}

}  // namespace

std::shared_ptr<CodePageTables> BuildCodePageTables(CodePages pages, bool& complete) {
  auto tables = std::make_shared<CodePageTables>();
  complete = tables->Build(pages);
  return tables;
}

CodePages PagesOf(const CodePageTables& tables) { return tables.pages; }

char OemByteToAnsi(const CodePageTables& tables, unsigned char byte) { return tables.oemToAnsi[byte]; }

CodePages SystemCodePages() { return CodePagesForLocale(EnvironmentLocale()); }

std::wstring DecodeAnsi(CodePageTables& tables, std::string_view bytes) {
  std::wstring out;
  out.reserve(bytes.size());
  if (!IsDoubleByte(tables.pages.nAnsi)) {
    for (char c : bytes) out += tables.ansiToWide[static_cast<unsigned char>(c)];
    return out;
  }
  // Double-byte code page: convert as far as possible, a broken sequence
  // becomes '?' and conversion goes on after its first byte.
  std::lock_guard<std::mutex> guard(tables.decoderLock);
  iconv_t cd = tables.doubleByteDecoder;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  while (inLeft > 0) {
    wchar_t chunk[256];
    char* outPtr = reinterpret_cast<char*>(chunk);
    std::size_t outLeft = sizeof chunk;
    std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    // Appended before the error check, because the characters converted ahead of a broken sequence
    // are already in the chunk.
    out.append(chunk, (sizeof chunk - outLeft) / sizeof(wchar_t));
    // E2BIG only means that the chunk is full, and the next round continues at `in`. Other errors
    // use up one byte, so the loop ends: in 932, "A" followed by a lone lead byte 0x81 gives "A?".
    if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
      out += L'?';
      ++in;
      --inLeft;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return out;
}

}  // namespace os::detail
