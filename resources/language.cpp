#include "resources/language.h"

#include <algorithm>
#include <cstdlib>

namespace res {
namespace {

struct PrimaryTag {
  std::string_view tag;
  LANGID language;
};

// Chinese is absent: it needs its script or territory (ChineseOfSubtags).
constexpr PrimaryTag kPrimaryTags[] = {
    {"de", kLangGerman},  {"en", kLangEnglish},  {"es", kLangSpanish}, {"fr", kLangFrench},
    {"it", kLangItalian}, {"ja", kLangJapanese}, {"ko", kLangKorean},
};

bool EqualsIgnoringCase(std::string_view text, std::string_view lowerCase) {
  return text.size() == lowerCase.size() && std::equal(text.begin(), text.end(), lowerCase.begin(), [](char a, char b) {
           return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
         });
}

bool IsSubtagSeparator(char c) { return c == '_' || c == '-'; }

// Splits off the next subtag of `rest` (which starts after a separator).
std::string_view NextSubtag(std::string_view& rest) {
  const auto end = std::find_if(rest.begin(), rest.end(), IsSubtagSeparator);
  const std::string_view subtag(rest.begin(), end);
  rest = end == rest.end() ? std::string_view() : std::string_view(end + 1, rest.end());
  return subtag;
}

// The subtags after "zh": simplified when a script subtag says "Hans", or,
// without a script subtag, when the territory is CN or SG.
bool IsSimplifiedChinese(std::string_view subtags) {
  bool simplifiedTerritory = false;
  while (!subtags.empty()) {
    const std::string_view subtag = NextSubtag(subtags);
    if (subtag.size() == 4) return EqualsIgnoringCase(subtag, "hans");
    if (EqualsIgnoringCase(subtag, "cn") || EqualsIgnoringCase(subtag, "sg")) simplifiedTerritory = true;
  }
  return simplifiedTerritory;
}

}  // namespace

bool IsResourceLanguage(LANGID language) {
  return std::find(kLanguages.begin(), kLanguages.end(), language) != kLanguages.end();
}

LANGID LanguageOfLocaleName(std::string_view name) {
  // The codeset and the modifier say nothing about the language.
  name = name.substr(0, std::min(name.find('.'), name.find('@')));
  std::string_view subtags = name;
  const std::string_view primary = NextSubtag(subtags);
  if (EqualsIgnoringCase(primary, "zh")) return IsSimplifiedChinese(subtags) ? kLangChinese : 0;
  for (const PrimaryTag& entry : kPrimaryTags) {
    if (EqualsIgnoringCase(primary, entry.tag)) return entry.language;
  }
  return 0;
}

LANGID ChooseLanguage(const LocaleEnvironment& environment) {
  if (environment.language != nullptr) {
    std::string_view list = environment.language;
    while (!list.empty()) {
      const std::size_t colon = list.find(':');
      if (const LANGID language = LanguageOfLocaleName(list.substr(0, colon))) return language;
      list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
  }
  for (const char* value : {environment.lcAll, environment.lcMessages, environment.lang}) {
    if (value == nullptr) continue;
    if (const LANGID language = LanguageOfLocaleName(value)) return language;
  }
  return kLangEnglish;
}

LocaleEnvironment ReadLocaleEnvironment() {
  return LocaleEnvironment{
      .language = std::getenv("LANGUAGE"),
      .lcAll = std::getenv("LC_ALL"),
      .lcMessages = std::getenv("LC_MESSAGES"),
      .lang = std::getenv("LANG"),
  };
}

namespace {
// Like the thread's user-interface language on Windows: one per thread.
thread_local LANGID t_overrideLanguage = 0;
}  // namespace

LANGID GetThreadUILanguage() {
  return t_overrideLanguage != 0 ? t_overrideLanguage : ChooseLanguage(ReadLocaleEnvironment());
}

void SetThreadUILanguage(LANGID language) { t_overrideLanguage = language; }

}  // namespace res
