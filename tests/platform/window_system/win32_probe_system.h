#pragma once
// What the Windows probe asks of the system, in plain C++
// (win32_probe_system.cpp sees <windows.h>).

#include <optional>
#include <string>
#include <vector>

namespace corvane_test::win32_probe {

// Whether a window of the system can be made here (a display is there).
bool WindowsCanBeMade();

enum class Press { kOk, kCancel, kClose };
// The next box that comes up on this thread is answered so, from its own
// message loop.
void AnswerNextBox(Press press);

// The next task dialog: the line typed into (nothing: left), the check box
// checked, the button chosen (0: the dialog closed).
void AnswerNextTaskDialog(std::optional<std::wstring> typed, bool check, int button);

// The widths of the icons of the system's top-level window of this title.
std::vector<int> IconWidths(const std::wstring& title);

}  // namespace corvane_test::win32_probe
