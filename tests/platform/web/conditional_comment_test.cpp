// Conditions of conditional comments as the original's engine, in its IE 7
// document mode, read them.

#include "platform/web/conditional_comment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ConditionCase {
  const char* condition;
  std::optional<bool> value;  // nothing: malformed, the comment stays a comment
};

constexpr std::optional<bool> kTrue = true;
constexpr std::optional<bool> kFalse = false;
constexpr std::optional<bool> kMalformed = std::nullopt;

const ConditionCase kCases[] = {
    // The engine itself, any letter case, blanks of every kind.
    {" IE", kTrue},
    {" ie", kTrue},
    {"\tIE\r\n", kTrue},
    {" !IE", kFalse},
    {" ! IE", kFalse},
    {" !!IE", kTrue},
    // Its version, compared as a number: 7, 7.0 and 7.0000 are one version.
    {" IE 7", kTrue},
    {" IE 7.0", kTrue},
    {" IE 7.0000", kTrue},
    {" IE 07", kTrue},
    {" IE 7.5", kFalse},
    {" IE 6", kFalse},
    {" IE 8", kFalse},
    {" IE 5.5", kFalse},
    {" IE 70", kFalse},
    {" lt IE 8", kTrue},
    {" lt IE 7.5", kTrue},
    {" lt IE 7", kFalse},
    {" lt IE 5.5", kFalse},
    {" lte IE 7", kTrue},
    {" lte IE 7.0", kTrue},
    {" lte IE 6", kFalse},
    {" gt IE 6", kTrue},
    {" gt IE 5.5", kTrue},
    {" gt IE 6.9999", kTrue},
    {" gt IE 7", kFalse},
    {" gt IE 7.0", kFalse},
    {" gt IE 8", kFalse},
    {" gte IE 7", kTrue},
    {" gte IE 5.5", kTrue},
    {" gte IE 5", kTrue},
    {" gte IE 7.1", kFalse},
    {" gte IE 8", kFalse},
    {" GTE ie 7", kTrue},
    {" !IE 8", kTrue},
    {" !IE 7", kFalse},
    // Operators and parentheses; "&" binds more tightly than "|".
    {" (gt IE 5)&(lt IE 8)", kTrue},
    {" (gt IE 5)&(lt IE 7)", kFalse},
    {" (IE 6)|(IE 7)", kTrue},
    {" IE 6 | IE 8", kFalse},
    {" IE 8 & IE 7", kFalse},
    {" IE 7 | IE 6 & IE 8", kTrue},
    {" (IE 7 | IE 6) & IE 8", kFalse},
    {" !(IE 6)", kTrue},
    {" !(IE 6 | IE 7)", kFalse},
    {" ((IE))", kTrue},
    {" true", kTrue},
    {" false", kFalse},
    {" !false", kTrue},
    // Features the engine did not have are false, whatever the comparison.
    {" mso", kFalse},
    {" !mso", kTrue},
    {" gte mso 9", kFalse},
    {" lt mso 20", kFalse},
    {" !vml", kTrue},
    {" WindowsEdition", kFalse},
    {" IE7", kFalse},
    {" IE 7 & mso", kFalse},
    // Malformed.
    {"", kMalformed},
    {" ", kMalformed},
    {" lt", kMalformed},
    {" lt IE", kMalformed},
    {" gt 7", kMalformed},
    {" lt true", kMalformed},
    {" true 7", kMalformed},
    {" IE 7 8", kMalformed},
    {" IE 6 IE 7", kMalformed},
    {" IE 7.", kMalformed},
    {" IE .5", kMalformed},
    {" IE 7.0.1", kMalformed},
    {" IE 7,0", kMalformed},
    {" IE -7", kMalformed},
    {" IE 7x", kMalformed},
    {" (IE", kMalformed},
    {" IE)", kMalformed},
    {" ()", kMalformed},
    {" (IE 7)(IE 6)", kMalformed},
    {" IE &", kMalformed},
    {" & IE", kMalformed},
    {" IE && IE", kMalformed},
    {" IE || IE", kMalformed},
    {" !", kMalformed},
    {" IE @", kMalformed},
    {" IE 7 ]", kMalformed},
};

TEST(EvaluateCondition, ReadsConditionsAsTheEngineInItsIe7Mode) {
  for (const ConditionCase& c : kCases) {
    EXPECT_EQ(web::EvaluateCondition(c.condition), c.value) << "[if" << c.condition << "]";
  }
}

TEST(EvaluateCondition, LongConditionsAreMalformed) {
  std::string condition = " IE";
  while (condition.size() + 5 <= web::kMaxConditionLength) condition += " | IE";
  ASSERT_LE(condition.size(), web::kMaxConditionLength);
  EXPECT_EQ(web::EvaluateCondition(condition), kTrue);
  // The longest is read, one character more is not.
  condition += std::string(web::kMaxConditionLength - condition.size(), ' ');
  EXPECT_EQ(web::EvaluateCondition(condition), kTrue) << condition.size() << " characters";
  condition += ' ';
  EXPECT_EQ(web::EvaluateCondition(condition), kMalformed) << condition.size() << " characters";
  // Deep parentheses within the length are read.
  const std::string deep = std::string(100, '(') + "IE" + std::string(100, ')');
  EXPECT_EQ(web::EvaluateCondition(deep), kTrue);
}

}  // namespace
