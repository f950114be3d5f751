#pragma once
// One JSON object written on one line: the form of every event that
// corvane-headless reports. Keys come in the order they are added.

#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace headless_tool {

// `text` as a JSON string with its quotation marks: quotation marks,
// backslashes and every control character escaped (\n, \r, \t, \b, \f, and
// \u00XX for the others), everything else as UTF-8.
std::string JsonString(std::string_view utf8);
std::string JsonString(std::wstring_view text);

class JsonLine {
 public:
  // Starts {"event":"<event>".
  explicit JsonLine(std::string_view event);

  JsonLine& Add(std::string_view key, std::string_view utf8);
  JsonLine& Add(std::string_view key, std::wstring_view text);
  JsonLine& Add(std::string_view key, const char* utf8) { return Add(key, std::string_view(utf8)); }
  JsonLine& Add(std::string_view key, bool value);
  JsonLine& Add(std::string_view key, long long value);
  JsonLine& Add(std::string_view key, int value) { return Add(key, static_cast<long long>(value)); }
  JsonLine& Add(std::string_view key, unsigned value) { return Add(key, static_cast<long long>(value)); }
  // null when empty.
  JsonLine& Add(std::string_view key, std::optional<int> value);
  JsonLine& Add(std::string_view key, std::initializer_list<long long> numbers);
  // Arrays of numbers and of strings.
  JsonLine& Add(std::string_view key, const std::vector<int>& numbers);
  JsonLine& Add(std::string_view key, const std::vector<long long>& numbers);
  JsonLine& Add(std::string_view key, const std::vector<std::wstring>& texts);

  // The finished object, without the line end.
  std::string Text() const { return m_text + "}"; }
  // Writes it and a line feed, and flushes, so that a reader sees each
  // event as it happens.
  void WriteTo(std::FILE* out) const;

 private:
  void Key(std::string_view key);
  std::string m_text;
};

}  // namespace headless_tool
