/*
 * Builds a message's text and caption from string resources and shows them in a box. ShowMessage
 * brings up the main window, gets the text from MessageText and returns the box's result.
 */
#include "resources/message_box.h"

#include "resources/resource_ids.h"
#include "resources/strings.h"

namespace res {

std::wstring MessageText(UINT messageId, std::initializer_list<FormatArg> args,
                         std::optional<std::int32_t> entryIndex) {
  // A text without arguments is loaded whole, not run through the formatter.
  std::wstring text = args.size() == 0 ? LoadString(messageId) : Format(messageId, args);
  // Tests the optional, not the number, so that index 0 still gets its suffix, " (i=0)".
  if (entryIndex) {
    text += L" (i=";
    text += FormatText(L"%d", {*entryIndex});
    text += L")";
  }
  return text;
}

int ShowMessage(HWND mainWindow, UINT style, UINT messageId, std::initializer_list<FormatArg> args,
                std::optional<std::int32_t> entryIndex, const std::wstring& detail) {
  ShowWindow(mainWindow, SW_SHOWNORMAL);
  const std::wstring text = MessageText(messageId, args, entryIndex);
  const std::wstring caption = LoadString(kIdsCaption);
  return MessageBoxWithDetailW(GetActiveWindow(), text.c_str(), detail.c_str(), caption.c_str(), style);
}

}  // namespace res
