#pragma once
// An automation string owned by its holder, as CComBSTR holds a BSTR: either
// null (no string at all) or a wide text of known length, which may contain
// NUL characters. The null state is distinct from the empty text.

#include <optional>
#include <string>
#include <utility>

#include "platform/com/sys_string.h"

class CComBSTR {
 public:
  CComBSTR() = default;
  explicit CComBSTR(std::wstring text) : m_text(std::move(text)) {}

  bool IsNull() const { return !m_text.has_value(); }
  // SysStringLen: 0 for null.
  std::size_t Length() const { return m_text ? m_text->size() : 0; }
  // The text; empty for null.
  const std::wstring& Text() const { return m_text ? *m_text : EmptyText(); }

  // SysFreeString and replacement: the old string is freed first.
  void Free() noexcept { m_text.reset(); }
  void Attach(std::wstring text) { m_text = std::move(text); }

  // Takes over a BSTR from an interface call: the text is kept (null stays
  // null) and the BSTR freed.
  void AttachBstr(BSTR text) {
    const com::ScopedBstr owned(text);  // freed even when the copy runs out of memory
    if (text) {
      m_text = com::BstrText(text);
    } else {
      m_text.reset();
    }
  }
  // A new BSTR with this text for an interface call (null for null); the
  // callee or the caller frees it.
  BSTR Copy() const { return m_text ? com::AllocBstr(*m_text) : nullptr; }

  bool operator==(const CComBSTR&) const = default;

 private:
  static const std::wstring& EmptyText() {
    static const std::wstring empty;
    return empty;
  }
  std::optional<std::wstring> m_text;
};
