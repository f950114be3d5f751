#pragma once
// The global names of a page's VBScript, across its blocks: in the
// original's engine VBScript and JScript shared the window's namespace,
// and a VBScript name answered to any letter case. The translator resolves
// the names of later blocks against the earlier ones here, and learns the
// spellings that the page's JavaScript uses for them, so that each gets
// the same variable or procedure.
//
// Memory is bounded: past kMaxNames names, or kMaxSpellingBytes bytes of
// JavaScript spellings, further ones are not remembered (their uses then
// resolve when the page runs, without an alias made in advance).

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace web::vbscript {

struct GlobalName {
  std::string spelling;  // as first declared
  bool procedure = false;
  std::vector<bool> byReference;  // a procedure's parameters
};

class PageNames {
 public:
  static constexpr std::size_t kMaxNames = 16384;
  static constexpr std::size_t kMaxSpellingBytes = 256 * 1024;

  // The global of the lower-case name `lower`, or null.
  const GlobalName* Find(const std::string& lower) const;
  // Adds a global; one already there keeps what it has, but a procedure
  // replaces a variable of the same name.
  void Declare(const std::string& lower, GlobalName name);

  // Reads JavaScript of the page: remembers the spellings of its names.
  // Returns those that name a global of VBScript under another spelling.
  std::vector<std::string> NoteJavaScript(std::string_view code);
  // The spellings that JavaScript used so far for `lower`, other than
  // `spelling`.
  std::vector<std::string> OtherSpellings(const std::string& lower, const std::string& spelling) const;

 private:
  std::map<std::string, GlobalName> m_globals;
  std::map<std::string, std::set<std::string>> m_spellings;  // by lower-case name
  std::size_t m_spellingBytes = 0;
  std::string m_lower;  // of the name being read, kept to spare allocations
};

}  // namespace web::vbscript
