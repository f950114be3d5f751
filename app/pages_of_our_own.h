#pragma once
// Small pages of the program's own, in the resource language, which the
// browser shows in place of the package's: whole HTML documents without
// scripts (given to the host after kHtmlDocumentPrefix).

#include <string>

namespace app {

// Names the entry page `name`, which the package does not have.
std::wstring MissingEntryPage(const std::wstring& name);

// Says that a script kept the page from answering and was stopped.
std::wstring StoppedPage();

}  // namespace app
