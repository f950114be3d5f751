// A page's key report as the engine's side writes it, and whether the page
// used the key: the lines that are reports, the ones that are not, and the
// rule that leaves a key to the dialog only when the page did nothing with
// it.

#include "platform/web/page_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace web {
namespace {

struct ReportCase {
  const char* line;
  std::optional<PageKeyReport> report;
};

bool Same(const std::optional<PageKeyReport>& a, const std::optional<PageKeyReport>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  return a->key == b->key && a->focused == b->focused && a->cancelled == b->cancelled && a->composing == b->composing;
}

TEST(PageKeyReport, IsReadOnlyInItsOwnForm) {
  using enum FocusedElement;
  const PageKey enter = PageKey::kEnter;
  const PageKey escape = PageKey::kEscape;
  const ReportCase cases[] = {
      {"Enter none", PageKeyReport{enter, kNone, false, false}},
      {"Enter text", PageKeyReport{enter, kTextField, false, false}},
      {"Enter textarea", PageKeyReport{enter, kTextArea, false, false}},
      {"Enter button", PageKeyReport{enter, kButton, false, false}},
      {"Enter link", PageKeyReport{enter, kLink, false, false}},
      {"Enter select", PageKeyReport{enter, kSelect, false, false}},
      {"Enter editable", PageKeyReport{enter, kEditable, false, false}},
      {"Enter movie", PageKeyReport{enter, kMovie, false, false}},
      {"Escape none cancelled", PageKeyReport{escape, kNone, true, false}},
      {"Escape text composing", PageKeyReport{escape, kTextField, false, true}},
      {"Enter none cancelled composing", PageKeyReport{enter, kNone, true, true}},
      // Anything else is no report.
      {"", std::nullopt},
      {"Enter", std::nullopt},
      {"Tab none", std::nullopt},
      {"enter none", std::nullopt},
      {"Enter None", std::nullopt},
      {"Enter  none", std::nullopt},
      {"Enter none ", std::nullopt},
      {" Enter none", std::nullopt},
      {"Enter none composing cancelled", std::nullopt},
      {"Enter none cancelled cancelled", std::nullopt},
      {"Enter none cancelled composing more", std::nullopt},
      {"Enter textfield", std::nullopt},
      {"Enter\tnone", std::nullopt},
  };
  for (const ReportCase& c : cases) {
    EXPECT_TRUE(Same(ReadPageKeyReport(c.line), c.report)) << '"' << c.line << '"';
    if (c.report) {
      EXPECT_EQ(WritePageKeyReport(*c.report), c.line);
    }
  }
  const std::string withNul("Enter none\0cancelled", 20);
  EXPECT_FALSE(ReadPageKeyReport(withNul));
}

struct UseCase {
  PageKeyReport report;
  bool used;
};

// Enter is the OK command only on an element that does not take it; Escape
// is always the Cancel command unless the page cancelled it; what an input
// method used is never a command.
TEST(PageKeyReport, APageUsesEnterOnAControlAndEitherKeyItCancels) {
  using enum FocusedElement;
  const PageKey enter = PageKey::kEnter;
  const PageKey escape = PageKey::kEscape;
  const UseCase cases[] = {
      {{enter, kNone, false, false}, false},      {{enter, kTextField, false, false}, true},
      {{enter, kTextArea, false, false}, true},   {{enter, kButton, false, false}, true},
      {{enter, kLink, false, false}, true},       {{enter, kSelect, false, false}, true},
      {{enter, kEditable, false, false}, true},   {{enter, kMovie, false, false}, true},
      {{enter, kNone, true, false}, true},        {{enter, kNone, false, true}, true},
      {{escape, kNone, false, false}, false},     {{escape, kTextField, false, false}, false},
      {{escape, kTextArea, false, false}, false}, {{escape, kMovie, false, false}, false},
      {{escape, kNone, true, false}, true},       {{escape, kTextField, false, true}, true},
  };
  for (const UseCase& c : cases) {
    EXPECT_EQ(PageUsesKey(c.report), c.used)
        << static_cast<int>(c.report.key) << " " << static_cast<int>(c.report.focused) << " " << c.report.cancelled
        << c.report.composing;
  }
}

}  // namespace
}  // namespace web
