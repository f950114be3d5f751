// Which language the resources are loaded in, from the locale environment.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "resources/language.h"
#include "resources/resource_ids.h"
#include "resources/strings.h"
#include "tests/common/scoped_env.h"

namespace {

using res::LocaleEnvironment;

struct NameCase {
  const char* name;
  LANGID expected;
};

// Case does not matter, '-' works like '_', and what follows '.' or '@' is ignored. The language
// part has to be the whole code: "deu" and "d" give 0, the result for no usable language. For
// Chinese a script outranks the region, so "zh-Hans-TW" is 2052 but "zh-Hant-CN" is 0.
const NameCase kNames[] = {
    {"de_DE.UTF-8", 1031},
    {"de", 1031},
    {"DE_at", 1031},
    {"de-CH", 1031},
    {"en_US.UTF-8", 1033},
    {"en_GB", 1033},
    {"en@quot", 1033},
    {"es_ES", 1034},
    {"es_MX.UTF-8", 1034},
    {"fr_FR", 1036},
    {"fr_CA.ISO-8859-1", 1036},
    {"it_IT@euro", 1040},
    {"ja_JP.eucJP", 1041},
    {"ja", 1041},
    {"ko_KR.UTF-8", 1042},
    // Chinese only in its simplified form.
    {"zh_CN", 2052},
    {"zh_CN.UTF-8", 2052},
    {"zh_SG", 2052},
    {"zh-Hans", 2052},
    {"zh-hans-CN", 2052},
    {"zh-Hans-TW", 2052},
    {"ZH_cn.gb18030", 2052},
    {"zh", 0},
    {"zh_TW", 0},
    {"zh_TW.UTF-8", 0},
    {"zh_HK", 0},
    {"zh_MO", 0},
    {"zh-Hant", 0},
    {"zh-Hant-CN", 0},
    {"zh.UTF-8", 0},
    // Names of none of the eight.
    {"C", 0},
    {"POSIX", 0},
    {"C.UTF-8", 0},
    {"", 0},
    {"pt_BR", 0},
    {"ru_RU.UTF-8", 0},
    {"deu", 0},
    {"d", 0},
    {"e", 0},
    {"_DE", 0},
    {"@euro", 0},
    {".UTF-8", 0},
    {"german", 0},
};

TEST(LanguageOfLocaleName, NameTable) {
  for (const NameCase& c : kNames) EXPECT_EQ(res::LanguageOfLocaleName(c.name), c.expected) << c.name;
}

struct EnvironmentCase {
  const char* what;
  LocaleEnvironment environment;
  LANGID expected;
};

// The variables are tried in the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG, and a name that maps
// to 0 passes the choice on to the next; English is the last resort. In "pt_BR:zh_TW:zh_CN:de" the
// first two elements give 0 and the third gives 2052, so neither "de" nor LANG is looked at.
const EnvironmentCase kEnvironments[] = {
    {"nothing set", {}, 1033},
    {"LANG alone", {.lang = "de_DE.UTF-8"}, 1031},
    {"LC_MESSAGES before LANG", {.lcMessages = "fr_FR", .lang = "de_DE"}, 1036},
    {"LC_ALL before LC_MESSAGES", {.lcAll = "ja_JP", .lcMessages = "fr_FR", .lang = "de_DE"}, 1041},
    {"LANGUAGE before all", {.language = "ko", .lcAll = "fr_FR", .lang = "de_DE"}, 1042},
    {"first usable element of LANGUAGE", {.language = "pt_BR:zh_TW:zh_CN:de", .lang = "fr_FR"}, 2052},
    {"LANGUAGE with empty elements", {.language = "::es_ES:", .lang = "fr_FR"}, 1034},
    {"LANGUAGE of none of the eight", {.language = "pt:ru", .lang = "it_IT"}, 1040},
    {"empty LANGUAGE", {.language = "", .lang = "it_IT.UTF-8"}, 1040},
    {"C does not hide a later variable", {.lcAll = "C", .lang = "de_DE.UTF-8"}, 1031},
    {"POSIX everywhere", {.lcAll = "POSIX", .lcMessages = "C", .lang = "C.UTF-8"}, 1033},
    {"untranslated language does not hide LANG", {.lcMessages = "pt_BR", .lang = "ko_KR"}, 1042},
    {"traditional Chinese only", {.language = "zh_TW:zh_HK", .lang = "zh_TW.UTF-8"}, 1033},
    {"English named explicitly before German", {.language = "en_GB:de", .lang = "de_DE"}, 1033},
};

TEST(ChooseLanguage, EnvironmentTable) {
  for (const EnvironmentCase& c : kEnvironments) EXPECT_EQ(res::ChooseLanguage(c.environment), c.expected) << c.what;
}

using corvane_test::ScopedEnv;

TEST(ThreadUILanguage, ComesFromTheEnvironmentUnlessSet) {
  // LC_MESSAGES and LANG name different languages, so getting Spanish also proves which of them
  // goes first.
  ScopedEnv language("LANGUAGE", nullptr), all("LC_ALL", nullptr), messages("LC_MESSAGES", "es_ES.UTF-8"),
      lang("LANG", "de_DE.UTF-8");
  // Zero drops a language set earlier, which would otherwise win over the environment.
  res::SetThreadUILanguage(0);
  EXPECT_EQ(res::GetThreadUILanguage(), res::kLangSpanish);
  EXPECT_EQ(res::LoadString(res::kIdsCannotOpenPackage), res::LoadString(res::kIdsCannotOpenPackage, 1034));

  // A language set by hand outranks the variables, which still say Spanish.
  res::SetThreadUILanguage(res::kLangItalian);
  EXPECT_EQ(res::GetThreadUILanguage(), res::kLangItalian);
  EXPECT_EQ(res::LoadString(res::kIdsCannotOpenPackage), res::LoadString(res::kIdsCannotOpenPackage, 1040));

  res::SetThreadUILanguage(0);
  EXPECT_EQ(res::GetThreadUILanguage(), res::kLangSpanish);
}

TEST(ThreadUILanguage, UnknownSetLanguageLoadsEnglish) {
  // 1049 is none of the eight languages, so the lookup has to fall back.
  res::SetThreadUILanguage(1049);
  EXPECT_EQ(res::LoadString(res::kIdsCannotExtract), res::LoadString(res::kIdsCannotExtract, res::kLangEnglish));
  // The setting outlives the test, so it is cleared for those that follow.
  res::SetThreadUILanguage(0);
}

}  // namespace
