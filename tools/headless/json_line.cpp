#include "tools/headless/json_line.h"

#include "platform/os/text.h"

namespace headless_tool {

std::string JsonString(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : utf8) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as less than
    // 0x20; as unsigned they are copied unchanged.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (byte < 0x20) {
          out += "\\u00";
          out += kHex[byte >> 4];
          out += kHex[byte & 0x0F];
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

std::string JsonString(std::wstring_view text) { return JsonString(os::ToUtf8(text)); }

JsonLine::JsonLine(std::string_view event) : m_text("{\"event\":" + JsonString(event)) {}

// The comma can come first because the constructor has already written the event member.
void JsonLine::Key(std::string_view key) {
  m_text += ',';
  m_text += JsonString(key);
  m_text += ':';
}

JsonLine& JsonLine::Add(std::string_view key, std::string_view utf8) {
  Key(key);
  m_text += JsonString(utf8);
  return *this;
}

JsonLine& JsonLine::Add(std::string_view key, std::wstring_view text) {
  Key(key);
  m_text += JsonString(text);
  return *this;
}

// A pointer converts to bool in preference to string_view, so without the const char* overload
// string literals would land here and print true.
JsonLine& JsonLine::Add(std::string_view key, bool value) {
  Key(key);
  m_text += value ? "true" : "false";
  return *this;
}

JsonLine& JsonLine::Add(std::string_view key, long long value) {
  Key(key);
  m_text += std::to_string(value);
  return *this;
}

JsonLine& JsonLine::Add(std::string_view key, std::optional<int> value) {
  Key(key);
  m_text += value ? std::to_string(*value) : "null";
  return *this;
}

JsonLine& JsonLine::Add(std::string_view key, std::initializer_list<long long> numbers) {
  return Add(key, std::vector<long long>(numbers));
}

JsonLine& JsonLine::Add(std::string_view key, const std::vector<int>& numbers) {
  return Add(key, std::vector<long long>(numbers.begin(), numbers.end()));
}

JsonLine& JsonLine::Add(std::string_view key, const std::vector<long long>& numbers) {
  Key(key);
  m_text += '[';
  bool first = true;
  for (const long long number : numbers) {
    if (!first) m_text += ',';
    first = false;
    m_text += std::to_string(number);
  }
  m_text += ']';
  return *this;
}

JsonLine& JsonLine::Add(std::string_view key, const std::vector<std::wstring>& texts) {
  Key(key);
  m_text += '[';
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) m_text += ',';
    m_text += JsonString(std::wstring_view(texts[i]));
  }
  m_text += ']';
  return *this;
}

void JsonLine::WriteTo(std::FILE* out) const {
  const std::string line = Text() + "\n";
  std::fwrite(line.data(), 1, line.size(), out);
  std::fflush(out);
}

}  // namespace headless_tool
