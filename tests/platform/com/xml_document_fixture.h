#pragma once
// The XML document's tests share this: a document made by its ProgID, its
// files in a fresh folder, and the documents that some tests load.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/com/com_ptr.h"
#include "platform/com/xml_document.h"
#include "platform/os/text.h"
#include "tests/common/temp_dir.h"

namespace xml_test {

using corvane_test::TempDir;
using corvane_test::WriteFileBytes;

// Paths as the program holds them: wide text, UTF-8 on disk whatever the
// locale says.
inline std::wstring Wide(const std::filesystem::path& path) { return os::FromUtf8(path.string()); }

class XmlDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(L"msxml.domdocument", &clsid), S_OK);
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, 7, IID_IXMLDOMDocument, reinterpret_cast<void**>(&m_doc)), S_OK);
  }
  void TearDown() override {
    m_doc.Release();
    m_dir.Clear();
    CoUninitialize();
  }

  // Loads `path`; the success flag, with the status checked to agree.
  bool Load(const std::wstring& path) {
    VARIANT source;
    source.vt = VT_BSTR;
    source.bstrVal = com::AllocBstr(path);
    VARIANT_BOOL ok = 123;
    const HRESULT hr = m_doc->load(source, &ok);
    VariantClear(&source);
    EXPECT_EQ(hr, ok == VARIANT_TRUE ? S_OK : S_FALSE);
    return ok == VARIANT_TRUE;
  }
  bool LoadBytes(const std::string& bytes, const std::string& name = "doc.xml") {
    WriteFileBytes(m_dir / name, bytes);
    return Load(Wide(m_dir / name));
  }
  // The text of the first node at `path`, or "<none>".
  std::wstring Text(const std::wstring& path, IXMLDOMNode* from = nullptr) {
    BSTR query = com::AllocBstr(path);
    CComPtr<IXMLDOMNode> node;
    const HRESULT hr = (from ? from : m_doc.p)->selectSingleNode(query, &node);
    SysFreeString(query);
    if (hr != S_OK || !node) return L"<none>";
    BSTR text = nullptr;
    EXPECT_EQ(node->get_text(&text), S_OK);
    std::wstring result = com::BstrText(text);
    SysFreeString(text);
    return result;
  }

  TempDir m_dir;
  CComPtr<IXMLDOMDocument> m_doc;
};

// UTF-32 as libxml2 detects it, by its byte order mark or by the first
// character, with code units that are no characters.
inline std::string Utf32(const std::u32string& text, bool bigEndian) {
  std::string out;
  for (const char32_t c : text) {
    for (int i = 0; i < 4; ++i) {
      const int shift = bigEndian ? 24 - 8 * i : 8 * i;
      out += static_cast<char>((c >> shift) & 0xFF);
    }
  }
  return out;
}

// The settings document around one code unit, which is no character.
inline std::u32string AroundUnit(char32_t unit, bool byteOrderMark) {
  return (byteOrderMark ? U"\uFEFF" : U"") + (U"<PXSettings><HtmlName>" + std::u32string(1, unit)) +
         U"</HtmlName></PXSettings>";
}

inline const std::u32string kBadUtf32[] = {
    AroundUnit(0x110000, true),
    AroundUnit(0xD800, false),
    AroundUnit(0xFFFFFFFF, false),
};

}  // namespace xml_test
