#pragma once
// Strings by ID, as the program's string class loads and formats them.
//
// A string is looked up in the table of the thread's resource language
// (language.h) unless a language is given; a language without a table reads
// the English one. The IDs are in resource_ids.h.

#include <initializer_list>
#include <string>

#include "platform/win_types.h"
#include "resources/format.h"
#include "resources/language.h"

namespace res {

// The whole text of string `id`, however long; the empty text when there is
// no such string. Never fails.
std::wstring LoadString(UINT id);
std::wstring LoadString(UINT id, LANGID language);

// String `id` used as the format of FormatText (format.h) with `args`: at
// most 1,023 characters. A missing string formats as the empty text.
std::wstring Format(UINT id, std::initializer_list<FormatArg> args);

}  // namespace res
