/*
 * Looks up lower-case names in two sorted compile-time tables, one of function names and one that
 * pairs constant names with JavaScript literal text. Both lookups are binary searches that compare
 * bytes, so the caller lowers the name first: "cstr" is found, "CStr" is not. A compile-time check
 * stops the build when either table is out of order or repeats a name. Nothing is allocated or
 * changed at run time, and what is handed out points at static storage, so it stays valid for the
 * life of the program.
 */
#include "platform/web/vbscript_builtins.h"

#include <algorithm>
#include <iterator>

namespace web::vbscript {
namespace {

// Kept in order, so that they are found by binary search; the runtime
// defines each of them (a test checks both lists against each other).
constexpr std::string_view kFunctions[] = {
    "abs",
    "array",
    "asc",
    "ascw",
    "atn",
    "cbool",
    "cbyte",
    "ccur",
    "cdate",
    "cdbl",
    "chr",
    "chrw",
    "cint",
    "clng",
    "cos",
    "createobject",
    "csng",
    "cstr",
    "date",
    "dateadd",
    "datediff",
    "datepart",
    "dateserial",
    "day",
    "escape",
    "eval",
    "exp",
    "filter",
    "fix",
    "formatnumber",
    "getobject",
    "getref",
    "hex",
    "hour",
    "inputbox",
    "instr",
    "instrrev",
    "int",
    "isarray",
    "isdate",
    "isempty",
    "isnull",
    "isnumeric",
    "isobject",
    "join",
    "lbound",
    "lcase",
    "left",
    "len",
    "log",
    "ltrim",
    "mid",
    "minute",
    "month",
    "monthname",
    "msgbox",
    "now",
    "oct",
    "replace",
    "rgb",
    "right",
    "rnd",
    "round",
    "rtrim",
    "scriptengine",
    "scriptenginebuildversion",
    "scriptenginemajorversion",
    "scriptengineminorversion",
    "second",
    "sgn",
    "sin",
    "space",
    "split",
    "sqr",
    "strcomp",
    "string",
    "strreverse",
    "tan",
    "time",
    "timer",
    "timeserial",
    "trim",
    "typename",
    "ubound",
    "ucase",
    "unescape",
    "vartype",
    "weekday",
    "weekdayname",
    "year",
};

// One constant and the text that stands for it in the generated code.
struct Constant {
  std::string_view name;
  // Spliced into an expression as it stands, so strings carry their own quotes and escapes, and
  // negative numbers their parentheses, as in (-1). It must not be empty, because an empty view is
  // the lookup's answer for an unknown name.
  std::string_view literal;
};

// In order too.
constexpr Constant kConstants[] = {
    {"vbabort", "3"},
    {"vbabortretryignore", "2"},
    {"vbapplicationmodal", "0"},
    {"vbarray", "8192"},
    {"vbback", "\"\\b\""},
    {"vbbinarycompare", "0"},
    {"vbblack", "0"},
    {"vbblue", "16711680"},
    {"vbboolean", "11"},
    {"vbbyte", "17"},
    {"vbcancel", "2"},
    {"vbcr", "\"\\r\""},
    {"vbcritical", "16"},
    {"vbcrlf", "\"\\r\\n\""},
    {"vbcurrency", "6"},
    {"vbcyan", "16776960"},
    {"vbdataobject", "13"},
    {"vbdate", "7"},
    {"vbdecimal", "14"},
    {"vbdefaultbutton1", "0"},
    {"vbdefaultbutton2", "256"},
    {"vbdefaultbutton3", "512"},
    {"vbdefaultbutton4", "768"},
    {"vbdouble", "5"},
    {"vbempty", "0"},
    {"vberror", "10"},
    {"vbexclamation", "48"},
    {"vbfalse", "0"},
    {"vbfirstfourdays", "2"},
    {"vbfirstfullweek", "3"},
    {"vbfirstjan1", "1"},
    {"vbformfeed", "\"\\f\""},
    {"vbfriday", "6"},
    {"vbgeneraldate", "0"},
    {"vbgreen", "65280"},
    {"vbignore", "5"},
    {"vbinformation", "64"},
    {"vbinteger", "2"},
    {"vblf", "\"\\n\""},
    {"vblong", "3"},
    {"vblongdate", "1"},
    {"vblongtime", "3"},
    {"vbmagenta", "16711935"},
    {"vbmonday", "2"},
    {"vbnewline", "\"\\r\\n\""},
    {"vbno", "7"},
    {"vbnull", "1"},
    {"vbnullchar", "\"\\0\""},
    {"vbnullstring", "\"\""},
    {"vbobject", "9"},
    {"vbobjecterror", "(-2147221504)"},
    {"vbok", "1"},
    {"vbokcancel", "1"},
    {"vbokonly", "0"},
    {"vbquestion", "32"},
    {"vbred", "255"},
    {"vbretry", "4"},
    {"vbretrycancel", "5"},
    {"vbsaturday", "7"},
    {"vbshortdate", "2"},
    {"vbshorttime", "4"},
    {"vbsingle", "4"},
    {"vbstring", "8"},
    {"vbsunday", "1"},
    {"vbsystemmodal", "4096"},
    {"vbtab", "\"\\t\""},
    {"vbtextcompare", "1"},
    {"vbthursday", "5"},
    {"vbtrue", "(-1)"},
    {"vbtuesday", "3"},
    {"vbusedefault", "(-2)"},
    {"vbusesystem", "0"},
    {"vbusesystemdayofweek", "0"},
    {"vbvariant", "12"},
    {"vbverticaltab", "\"\\v\""},
    {"vbwednesday", "4"},
    {"vbwhite", "16777215"},
    {"vbyellow", "65535"},
    {"vbyes", "6"},
    {"vbyesno", "4"},
    {"vbyesnocancel", "3"},
};

// Compares neighbours strictly, so a repeated name fails just as a misplaced one does. A new entry
// goes where byte order puts it, a prefix before the longer name: "asc", then "ascw".
constexpr bool Sorted() {
  for (std::size_t i = 1; i < std::size(kFunctions); ++i) {
    if (!(kFunctions[i - 1] < kFunctions[i])) return false;
  }
  for (std::size_t i = 1; i < std::size(kConstants); ++i) {
    if (!(kConstants[i - 1].name < kConstants[i].name)) return false;
  }
  return true;
}
static_assert(Sorted(), "the names are searched in order");

}  // namespace

// The order of the names in the span is the one that Sorted has checked.
std::span<const std::string_view> BuiltinFunctions() { return kFunctions; }

bool IsBuiltinFunction(std::string_view lower) {
  return std::binary_search(std::begin(kFunctions), std::end(kFunctions), lower);
}

std::string_view BuiltinConstant(std::string_view lower) {
  const auto found = std::lower_bound(std::begin(kConstants), std::end(kConstants), lower,
                                      [](const Constant& c, std::string_view name) { return c.name < name; });
  // lower_bound gives the first name that is not less than `lower`, which need not be equal: "vbc"
  // lands on "vbcancel". A name after the last one, such as "vbz", gives the end, which must be
  // ruled out before `found` is read.
  return found != std::end(kConstants) && found->name == lower ? found->literal : std::string_view();
}

}  // namespace web::vbscript
