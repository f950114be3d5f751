#pragma once
// The string tables as the resource loader sees them: one table per
// language, each with every ID of CORVANE_STRING_IDS in that order. Most code
// wants strings.h instead; this is the layer under it.

#include <span>
#include <string_view>

#include "platform/win_types.h"
#include "resources/language.h"

namespace res {

struct StringEntry {
  UINT id;
  std::wstring_view text;
};

struct StringTable {
  LANGID language;
  std::span<const StringEntry> entries;
};

// The table of `language`; the English table for a language that has none.
const StringTable& FindStringTable(LANGID language);

// The text of string `id` in the table of `language` (with that fall-back),
// or an empty text when the table has no such string. The view stays valid
// for the life of the program.
std::wstring_view FindString(UINT id, LANGID language);

}  // namespace res
