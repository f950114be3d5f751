#pragma once
// The life of the process from its entry function to its exit code.
//
// Exit codes: 0 for an empty command line, a window that cannot be made,
// and every end the program causes itself (every failure); 1 for the OK
// command of the main window (Enter); 2 for the Cancel command (Esc, the
// close box, Alt+F4).

#include "platform/window_system.h"

// The entry function: enters the COM apartment, initialises the module
// with `instance` as module and resource instance and registers the control
// host class, runs the program, and leaves in the reverse order. The
// previous instance and the show command are not used: the main window's
// visibility is the program's own decision.
int wWinMain(HINSTANCE instance, HINSTANCE previousInstance, wchar_t* commandLine, int showCommand);

// Registers a message loop for this thread; with an empty command line
// returns 0 at once. Otherwise creates the main window hidden, runs the
// package loading sequence on the command line, then the message loop until
// the quit message, whose value it returns. An exception that the loading
// sequence, the window's creation or the loop leaves unhandled closes the
// window silently; the loop then ends with 0.
int Run(const wchar_t* commandLine, int showCommand = SW_SHOWNORMAL);
