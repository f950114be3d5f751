/*
 * Each call builds its own string from FindString's result, and Format hands that string to
 * FormatText with the arguments.
 */
#include "resources/strings.h"

#include "resources/string_table.h"

namespace res {

std::wstring LoadString(UINT id) { return LoadString(id, GetThreadUILanguage()); }

std::wstring LoadString(UINT id, LANGID language) { return std::wstring(FindString(id, language)); }

std::wstring Format(UINT id, std::initializer_list<FormatArg> args) { return FormatText(LoadString(id), args); }

}  // namespace res
