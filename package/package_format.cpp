/*
 * Turns an archive comment into version and encoding numbers, and reduces entry names to flat file
 * names and comparison keys. ReadCommentFormat finds each key with FindCommentKeyValue and passes
 * the character after it to KeyValueNumber. The name functions strip trailing separators before
 * they apply the platform's file-name rules.
 */
#include "package/package_format.h"

#include "package/entry_name_rules.h"
#include "package/zip_format.h"
#include "platform/os/name_case.h"
#include "support/path_helpers.h"

namespace pkg {

std::optional<std::wstring> FindCommentKeyValue(std::wstring_view comment, std::wstring_view key) {
  const std::size_t at = comment.find(key);
  if (at == std::wstring_view::npos) return std::nullopt;
  // A match ends within the comment, so substr cannot throw: in "xVersion" it starts at 1 + 7 = 8,
  // the length, and gives an empty string.
  return std::wstring(comment.substr(at + key.size(), 1));
}

int KeyValueNumber(std::wstring_view value) {
  if (value.empty() || value[0] < L'0' || value[0] > L'9') return 0;
  return value[0] - L'0';
}

CommentFormat ReadCommentFormat(std::wstring_view comment) {
  CommentFormat format;
  format.bEmpty = comment.empty();
  if (format.bEmpty) return format;
  format.version = FindCommentKeyValue(comment, kVersionKey);
  if (format.version) format.nVersion = KeyValueNumber(*format.version);
  format.encoding = FindCommentKeyValue(comment, kEncodingKey);
  if (format.encoding) format.nEncoding = KeyValueNumber(*format.encoding);
  return format;
}

bool IsSupportedMethod(std::uint16_t method) {
  return method == qk_zp::kMethodStored || method == qk_zp::kMethodDeflated;
}

std::optional<std::wstring> FlatEntryName(const std::wstring& name) {
  const std::wstring last = qk_std::GetPathFileName(name);
  const std::wstring_view stored = os::StoredFileName(qk_zp::WithoutTrailingSeparators(last));
  if (stored.empty()) return std::nullopt;  // also ".", "..", "..."
  // The view is copied because last is destroyed on return.
  return std::wstring(stored);
}

std::wstring FlatNameKey(const std::wstring& flatName) {
  return os::FileNameKey(qk_zp::WithoutTrailingSeparators(flatName));
}

}  // namespace pkg
