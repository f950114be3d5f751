#pragma once
// The names that VBScript itself defines: its functions, which the page
// script vbscript_runtime.js implements under their lower-case names, and
// its constants, which the translator writes as literals.

#include <span>
#include <string_view>

namespace web::vbscript {

// Every function's lower-case name, in order.
std::span<const std::string_view> BuiltinFunctions();

// Whether `lower` (a lower-case name) is a function of the runtime.
bool IsBuiltinFunction(std::string_view lower);

// The JavaScript literal of the constant `lower`; empty when it is none.
std::string_view BuiltinConstant(std::string_view lower);

}  // namespace web::vbscript
