#pragma once
// The one procedure by which the program shows a message. Every failure of
// the loading sequence and the plugin question go through ShowMessage:
//
//   1. show the main window in its normal state (ShowWindow, SW_SHOWNORMAL),
//      which activates it, so that it owns the box;
//   2. build the text: string `messageId` formatted with `args` (loaded
//      as it is when there are no arguments), then the " (i=N)" suffix when
//      an entry index is given;
//   3. load string 129 as the caption, anew for every box;
//   4. MessageBoxW(GetActiveWindow(), text, caption, style), with the
//      detail under the text when one is given (MessageBoxWithDetailW);
//   5. return its result.
//
// The detail says what the failure came from (the system's reason, the
// reader's words, what is wrong with the settings): the message itself
// stays exactly the program's own.
//
// The calls the loading sequence makes, with `wnd` its main window:
//
//   version too new        ShowMessage(wnd, kErrorBoxStyle, kIdsNeedsUpdate, {keyValue})
//   directory not created  ShowMessage(wnd, kErrorBoxStyle, kIdsCannotCreateDirectory, {extractDir})
//   entry not extracted    ShowMessage(wnd, kErrorBoxStyle, kIdsCannotExtract, {extractDir}, failedIndex)
//   guard of the opening   ShowMessage(wnd, kErrorBoxStyle, kIdsCannotOpenPackage, {packagePath})
//   guard of extraction    ShowMessage(wnd, kErrorBoxStyle, kIdsCannotExtract, {extractDir})
//   settings not read      ShowMessage(wnd, kErrorBoxStyle, kIdsCannotReadSettings)
//   plugin missing         ShowMessage(wnd, kQuestionBoxStyle, kIdsFlashRequired, {flashVersion}) == IDCANCEL
//
// The window-system calls are those of platform/window_system.h; the
// backend that the program links provides them.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "platform/window_system.h"
#include "resources/format.h"

namespace res {

// OK button and error icon: every message but the plugin question.
inline constexpr UINT kErrorBoxStyle = MB_OK | MB_ICONERROR;
// OK and Cancel buttons and question icon: the plugin question (130).
inline constexpr UINT kQuestionBoxStyle = MB_OKCANCEL | MB_ICONQUESTION;
static_assert(kErrorBoxStyle == 0x10 && kQuestionBoxStyle == 0x21);

// Step 2 above, on its own: the text of message `messageId` in the thread's
// resource language. With `entryIndex`, the formatted text is followed by
// " (i=", the index written with "%d", and ")"; the suffix comes after the
// 1,023-character cut of the formatting, so it is never cut off.
std::wstring MessageText(UINT messageId, std::initializer_list<FormatArg> args,
                         std::optional<std::int32_t> entryIndex = std::nullopt);

// Steps 1 to 5 above. `mainWindow` is the window shown in step 1; `detail`
// goes under the text (none when empty). Returns MessageBoxW's result:
// IDOK or IDCANCEL, or 0 when the box could not be shown, which callers
// treat as OK.
int ShowMessage(HWND mainWindow, UINT style, UINT messageId, std::initializer_list<FormatArg> args = {},
                std::optional<std::int32_t> entryIndex = std::nullopt, const std::wstring& detail = {});

}  // namespace res
