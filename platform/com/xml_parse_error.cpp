/*
 * Packs a load's code and line into an object with no setters, so what a caller holds stays as it
 * was created.
 */
#include "platform/com/xml_parse_error.h"

#include "platform/com/dispatch_object.h"
#include "platform/com/guarded.h"

namespace com {
namespace {

class ParseError final : public DispatchObject<IXMLDOMParseError, &IID_IXMLDOMParseError> {
 public:
  ParseError(HRESULT code, LONG line) : m_hrCode(code), m_nLine(line) {}
  HRESULT get_errorCode(LONG* code) override {
    if (!code) return E_POINTER;
    *code = m_hrCode;
    return S_OK;
  }
  HRESULT get_line(LONG* line) override {
    if (!line) return E_POINTER;
    *line = m_nLine;
    return S_OK;
  }

 private:
  HRESULT m_hrCode;
  LONG m_nLine;
};

}  // namespace

// *error is nulled before the guarded creation, so a caller never sees a stale pointer after a
// failure there.
HRESULT CreateParseError(HRESULT code, LONG line, IXMLDOMParseError** error) {
  if (!error) return E_POINTER;
  *error = nullptr;
  return Guarded(
      [&] { return CreateObject<ParseError>(IID_IXMLDOMParseError, reinterpret_cast<void**>(error), code, line); });
}

}  // namespace com
