#include "platform/os/code_pages.h"

#include <iconv.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

namespace os {
namespace {

struct LocaleRule {
  const char* szLanguage;   // language part of the locale name
  const char* szTerritory;  // territory, or null for every territory
  CodePages pages;
};

// First match wins; territory-specific rules stand before the general ones.
constexpr LocaleRule kLocaleRules[] = {
    {"en", "US", {437, 1252}},    {"en", nullptr, {850, 1252}},  {"zh", "TW", {950, 950}},
    {"zh", "HK", {950, 950}},     {"zh", "MO", {950, 950}},      {"zh", nullptr, {936, 936}},
    {"ja", nullptr, {932, 932}},  {"ko", nullptr, {949, 949}},   {"de", nullptr, {850, 1252}},
    {"fr", nullptr, {850, 1252}}, {"es", nullptr, {850, 1252}},  {"it", nullptr, {850, 1252}},
    {"pt", nullptr, {850, 1252}}, {"nl", nullptr, {850, 1252}},  {"da", nullptr, {850, 1252}},
    {"sv", nullptr, {850, 1252}}, {"nb", nullptr, {850, 1252}},  {"nn", nullptr, {850, 1252}},
    {"no", nullptr, {850, 1252}}, {"fi", nullptr, {850, 1252}},  {"is", nullptr, {850, 1252}},
    {"ca", nullptr, {850, 1252}}, {"eu", nullptr, {850, 1252}},  {"gl", nullptr, {850, 1252}},
    {"ga", nullptr, {850, 1252}}, {"fo", nullptr, {850, 1252}},  {"af", nullptr, {850, 1252}},
    {"id", nullptr, {850, 1252}}, {"ms", nullptr, {850, 1252}},  {"pl", nullptr, {852, 1250}},
    {"cs", nullptr, {852, 1250}}, {"sk", nullptr, {852, 1250}},  {"hu", nullptr, {852, 1250}},
    {"sl", nullptr, {852, 1250}}, {"hr", nullptr, {852, 1250}},  {"ro", nullptr, {852, 1250}},
    {"sq", nullptr, {852, 1250}}, {"bs", nullptr, {852, 1250}},  {"ru", nullptr, {866, 1251}},
    {"uk", nullptr, {866, 1251}}, {"be", nullptr, {866, 1251}},  {"bg", nullptr, {866, 1251}},
    {"mk", nullptr, {866, 1251}}, {"sr", nullptr, {855, 1251}},  {"el", nullptr, {737, 1253}},
    {"tr", nullptr, {857, 1254}}, {"az", nullptr, {857, 1254}},  {"he", nullptr, {862, 1255}},
    {"iw", nullptr, {862, 1255}}, {"lt", nullptr, {775, 1257}},  {"lv", nullptr, {775, 1257}},
    {"et", nullptr, {775, 1257}}, {"vi", nullptr, {1258, 1258}}, {"th", nullptr, {874, 874}},
};

constexpr CodePages kDefaultPages{437, 1252};

bool IsDoubleByte(unsigned page) { return page == 932 || page == 936 || page == 949 || page == 950; }

std::string IconvName(unsigned page) { return "CP" + std::to_string(page); }

// Converts one buffer with iconv; false when any byte cannot be converted.
bool Convert(iconv_t cd, const char* in, std::size_t inSize, char* out, std::size_t outSize, std::size_t& written) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* inPtr = const_cast<char*>(in);
  char* outPtr = out;
  std::size_t outLeft = outSize;
  std::size_t result = iconv(cd, &inPtr, &inSize, &outPtr, &outLeft);
  written = outSize - outLeft;
  return result != static_cast<std::size_t>(-1) && inSize == 0;
}

// The conversion tables of one pair of code pages, made once.
struct Tables {
  CodePages pages{};
  char oemToAnsi[256]{};
  wchar_t ansiToWide[256]{};
  iconv_t doubleByteDecoder = reinterpret_cast<iconv_t>(-1);  // ANSI to WCHAR_T for 932 and kin
  std::mutex decoderLock;

  ~Tables() {
    if (doubleByteDecoder != reinterpret_cast<iconv_t>(-1)) iconv_close(doubleByteDecoder);
  }

  bool Build(CodePages wanted) {
    pages = wanted;
    for (int b = 0; b < 128; ++b) {
      oemToAnsi[b] = static_cast<char>(b);
      ansiToWide[b] = static_cast<wchar_t>(b);
    }
    if (IsDoubleByte(pages.nAnsi)) {
      doubleByteDecoder = iconv_open("WCHAR_T", IconvName(pages.nAnsi).c_str());
      return doubleByteDecoder != reinterpret_cast<iconv_t>(-1) && pages.nOem == pages.nAnsi;
    }
    iconv_t ansiDecode = iconv_open("WCHAR_T", IconvName(pages.nAnsi).c_str());
    iconv_t oemDecode = iconv_open("WCHAR_T", IconvName(pages.nOem).c_str());
    iconv_t ansiEncode = iconv_open((IconvName(pages.nAnsi) + "//TRANSLIT").c_str(), "WCHAR_T");
    const bool ok = ansiDecode != reinterpret_cast<iconv_t>(-1) && oemDecode != reinterpret_cast<iconv_t>(-1) &&
                    ansiEncode != reinterpret_cast<iconv_t>(-1);
    for (int b = 128; ok && b < 256; ++b) {
      const char byte = static_cast<char>(b);
      wchar_t wide = 0;
      std::size_t n = 0;
      ansiToWide[b] = Convert(ansiDecode, &byte, 1, reinterpret_cast<char*>(&wide), sizeof wide, n) && n == sizeof wide
                          ? wide
                          : static_cast<wchar_t>(b);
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

std::shared_ptr<Tables> MakeTables(CodePages pages) {
  auto tables = std::make_shared<Tables>();
  if (tables->Build(pages)) return tables;
  tables = std::make_shared<Tables>();
  tables->Build(kDefaultPages);
  return tables;
}

std::string_view EnvironmentLocale() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return {};
}

std::mutex g_lock;
std::shared_ptr<Tables> g_tables;

std::shared_ptr<Tables> ActiveTables() {
  std::lock_guard<std::mutex> guard(g_lock);
  if (!g_tables) g_tables = MakeTables(CodePagesForLocale(EnvironmentLocale()));
  return g_tables;
}

bool IsAscii(std::string_view bytes) {
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

CodePages CodePagesForLocale(std::string_view locale) {
  const std::size_t languageEnd = locale.find_first_of("_.@");
  const std::string_view language = locale.substr(0, languageEnd);
  std::string_view territory;
  if (languageEnd != std::string_view::npos && locale[languageEnd] == '_') {
    territory = locale.substr(languageEnd + 1);
    territory = territory.substr(0, territory.find_first_of(".@"));
  }
  for (const LocaleRule& rule : kLocaleRules) {
    if (language == rule.szLanguage && (!rule.szTerritory || territory == rule.szTerritory)) return rule.pages;
  }
  return kDefaultPages;
}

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
  out.reserve(bytes.size());
  if (IsAscii(bytes)) {
    for (char c : bytes) out += static_cast<wchar_t>(c);
    return out;
  }
  std::shared_ptr<Tables> tables = ActiveTables();
  if (!IsDoubleByte(tables->pages.nAnsi)) {
    for (char c : bytes) out += tables->ansiToWide[static_cast<unsigned char>(c)];
    return out;
  }
  // Double-byte code page: convert as far as possible, a broken sequence
  // becomes '?' and conversion goes on after its first byte.
  std::lock_guard<std::mutex> guard(tables->decoderLock);
  iconv_t cd = tables->doubleByteDecoder;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  while (inLeft > 0) {
    wchar_t chunk[256];
    char* outPtr = reinterpret_cast<char*>(chunk);
    std::size_t outLeft = sizeof chunk;
    std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(chunk, (sizeof chunk - outLeft) / sizeof(wchar_t));
    if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
      out += L'?';
      ++in;
      --inLeft;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return out;
}

}  // namespace os
