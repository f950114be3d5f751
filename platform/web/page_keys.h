#pragma once
// What a page did with a key that it had before the window's dialog manager
// sees it: the kind of element that had the focus, whether the page
// cancelled the key (preventDefault, IE's returnValue = false) and whether
// an input method used it. The engine's side reports it as one line of
// text; the line is the page's own words and proves nothing, so a backend
// takes a report only for a key the user pressed in the page.

#include <optional>
#include <string>
#include <string_view>

namespace web {

// The keys that are the dialog's commands when the page leaves them.
enum class PageKey { kEnter, kEscape };

enum class FocusedElement {
  kNone,       // the document itself, or an element that is no control
  kTextField,  // an input element (its text types, and its buttons and boxes)
  kTextArea,
  kButton,
  kLink,
  kSelect,
  kEditable,  // content the user can edit (contenteditable, designMode)
  kMovie,     // a Flash movie, a video or a sound with its controls
};

struct PageKeyReport {
  PageKey key = PageKey::kEnter;
  FocusedElement focused = FocusedElement::kNone;
  bool cancelled = false;
  bool composing = false;
};

// A report line: the key ("Enter", "Escape"), the focused element ("none",
// "text", "textarea", "button", "link", "select", "editable", "movie"), then
// "cancelled" and "composing" where they hold, in that order, each word
// after one blank. Nothing for a line of any other form.
std::optional<PageKeyReport> ReadPageKeyReport(std::string_view line);
// The line of a report, as ReadPageKeyReport reads it.
std::string WritePageKeyReport(const PageKeyReport& report);

// Whether the page used the key, so that the dialog's command does not
// follow: a key the page cancelled or an input method used; Enter also when
// the focused element takes it, as every kind of control does.
bool PageUsesKey(const PageKeyReport& report);

}  // namespace web
