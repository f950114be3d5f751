#pragma once
// Which of the eight languages the resources are loaded in.
//
// On Windows the resource loader picks the copy by the user-interface
// language of the running thread. Here that language comes from the locale
// environment, the way a Linux desktop names the user's language:
//
//   LANGUAGE (a colon-separated list, each element in turn), then LC_ALL,
//   then LC_MESSAGES, then LANG. The first value that names one of the eight
//   languages by its primary tag decides; values that name none of them ("C",
//   "POSIX", "C.UTF-8", "pt_BR", empty, unset) are passed over. When no value
//   names one, the language is English (United States).
//
// This differs from gettext on purpose, and is simpler: gettext ignores
// LANGUAGE when the locale is "C", and takes only the first of LC_ALL,
// LC_MESSAGES and LANG that is set. Here a "C" locale or an untranslated
// language does not hide a later variable that names one of our languages.

#include <array>
#include <string_view>

#include "platform/win_types.h"

// A Windows language identifier (primary language and sublanguage).
using LANGID = WORD;

namespace res {

inline constexpr LANGID kLangGerman = 1031;    // de-DE
inline constexpr LANGID kLangEnglish = 1033;   // en-US, also the fall-back
inline constexpr LANGID kLangSpanish = 1034;   // es-ES
inline constexpr LANGID kLangFrench = 1036;    // fr-FR
inline constexpr LANGID kLangItalian = 1040;   // it-IT
inline constexpr LANGID kLangJapanese = 1041;  // ja-JP
inline constexpr LANGID kLangKorean = 1042;    // ko-KR
inline constexpr LANGID kLangChinese = 2052;   // zh-CN, simplified script

// Every language that the string tables and dialog template exist in.
inline constexpr std::array<LANGID, 8> kLanguages = {
    kLangGerman, kLangEnglish, kLangSpanish, kLangFrench, kLangItalian, kLangJapanese, kLangKorean, kLangChinese,
};

// Whether `language` is one of kLanguages.
bool IsResourceLanguage(LANGID language);

// The language that one locale name names, or 0 when it names none of the
// eight. A name is `language[_territory][.codeset][@modifier]` or a tag with
// hyphens ("zh-Hans-CN"); the primary tag is compared without regard to case.
// Chinese counts only in its simplified form: a script subtag decides when
// there is one ("Hans" yes, "Hant" no), else the territory (CN and SG yes,
// every other or none no). So "zh_CN.UTF-8", "zh_SG", "zh-Hans" give 2052;
// "zh", "zh_TW", "zh_HK", "zh-Hant" give 0. Any territory of the other seven
// is accepted ("de_AT" is German, "en_GB" English).
LANGID LanguageOfLocaleName(std::string_view name);

// The four variables that decide the language; null stands for unset.
struct LocaleEnvironment {
  const char* language = nullptr;    // LANGUAGE
  const char* lcAll = nullptr;       // LC_ALL
  const char* lcMessages = nullptr;  // LC_MESSAGES
  const char* lang = nullptr;        // LANG
};

// The language by the rule at the top of this file; always one of kLanguages.
LANGID ChooseLanguage(const LocaleEnvironment& environment);

// The process environment's values of the four variables (std::getenv).
LocaleEnvironment ReadLocaleEnvironment();

// The language that resources are loaded in on this thread: the one set with
// SetThreadUILanguage, otherwise ChooseLanguage(ReadLocaleEnvironment()) at
// the moment of the call. The program never sets it; tests do.
LANGID GetThreadUILanguage();

// Makes `language` this thread's resource language (a language that is not
// one of the eight loads the English copies, as the loader's fall-back does).
// 0 returns to the environment's choice.
void SetThreadUILanguage(LANGID language);

}  // namespace res
