/*
 * Maps a locale name such as "de_DE.UTF-8" to a pair of OEM and ANSI code pages.
 * CodePagesForLocale cuts the name into language and territory and takes the first rule that fits
 * both, or the US English pair when none does. The encoding and modifier in the name have no
 * influence on the result.
 */
#include "platform/os/code_pages.h"

// The code pages of each locale, the same on every platform.

namespace os {
namespace {

struct LocaleRule {
  const char* szLanguage;   // language part of the locale name
  const char* szTerritory;  // territory, or null for every territory
  // The OEM page, then the ANSI page. Chinese, Japanese and Korean rules give the same number
  // twice, which CodePageTables::Build requires of double-byte pages.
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

// Names like "C" and "POSIX" end here too, as no rule has such a language.
constexpr CodePages kUsEnglishPages{437, 1252};

}  // namespace

CodePages CodePagesForLocale(std::string_view locale) {
  const std::size_t languageEnd = locale.find_first_of("_.@");
  const std::string_view language = locale.substr(0, languageEnd);
  std::string_view territory;
  // Only '_' introduces a territory, so "sr@latin" has none and can match general rules only.
  if (languageEnd != std::string_view::npos && locale[languageEnd] == '_') {
    territory = locale.substr(languageEnd + 1);
    territory = territory.substr(0, territory.find_first_of(".@"));
  }
  for (const LocaleRule& rule : kLocaleRules) {
    // "zh_TW.Big5" stops at the TW rule with 950, while "zh_CN" passes the three territory rules
    // and gets 936. The comparison is exact, letter case included.
    if (language == rule.szLanguage && (!rule.szTerritory || territory == rule.szTerritory)) return rule.pages;
  }
  return kUsEnglishPages;
}

}  // namespace os
