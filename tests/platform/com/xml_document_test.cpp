#include "platform/com/xml_document.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/os/text.h"
#include "tests/common/temp_dir.h"
#include "tests/platform/com/xml_document_fixture.h"

namespace {

using corvane_test::WriteFileBytes;
using xml_test::kBadUtf32;
using xml_test::Utf32;
using xml_test::Wide;
using xml_test::XmlDocumentTest;

TEST_F(XmlDocumentTest, TextIsDescendantCharacterDataTrimmedAtBothEnds) {
  ASSERT_TRUE(
      LoadBytes("<?xml version=\"1.0\"?>\n"
                "<PXSettings>\n"
                "  <Width>\n\t 800 \r\n</Width>\n"
                "  <HtmlName>in<!-- not text -->dex<b> .</b><![CDATA[html]]> <?pi no?></HtmlName>\n"
                "  <Inner>  a  b  </Inner>\n"
                "  <Width>900</Width>\n"
                "  <Esc>&lt;&#65;&amp;&#x20AC;</Esc>\n"
                "  <Empty/>\n"
                "</PXSettings>\n"));
  EXPECT_EQ(Text(L"PXSettings/Width"), L"800");  // the first of two, in document order
  // The pieces are "in", "dex", " .", "html" and a final space; the comment and the processing
  // instruction add nothing. Joined they give "index .html ", and only the outer space is trimmed,
  // so the one before the dot stays.
  EXPECT_EQ(Text(L"PXSettings/HtmlName"), L"index .html");
  EXPECT_EQ(Text(L"PXSettings/Inner"), L"a  b");
  // Predefined and numeric references do count as text: 65 is "A" and hexadecimal 20AC is the euro
  // sign.
  EXPECT_EQ(Text(L"PXSettings/Esc"), L"<A&\u20AC");
  EXPECT_EQ(Text(L"PXSettings/Empty"), L"");
  EXPECT_EQ(Text(L"PXSettings/width"), L"<none>");  // names are case-sensitive
  EXPECT_EQ(Text(L"pxsettings/Width"), L"<none>");
  EXPECT_EQ(Text(L"Width"), L"<none>");  // from the document node, not the root element
}

// A valid path that matches nothing is S_FALSE, while a path that cannot be evaluated, or whose
// result is not a node set, is E_FAIL.
TEST_F(XmlDocumentTest, SelectionMissesAndBadPaths) {
  ASSERT_TRUE(LoadBytes("<PXSettings><Width>1</Width></PXSettings>"));
  struct Case {
    const wchar_t* path;
    HRESULT status;
  } cases[] = {
      {L"PXSettings/Height", S_FALSE},
      {L"PXSettings/[", E_FAIL},
      {L"1+1", E_FAIL},  // not a node set
      {L"", E_FAIL},
  };
  for (const Case& c : cases) {
    BSTR query = com::AllocBstr(c.path);
    // A non-null marker, so the null check below proves that the call wrote the output even when
    // it failed.
    IXMLDOMNode* node = reinterpret_cast<IXMLDOMNode*>(1);
    EXPECT_EQ(m_doc->selectSingleNode(query, &node), c.status) << c.path;
    EXPECT_EQ(node, nullptr);
    SysFreeString(query);
  }
}

TEST_F(XmlDocumentTest, NodeKeepsTheTreeAliveAfterTheDocumentGoes) {
  ASSERT_TRUE(LoadBytes("<PXSettings><HtmlName>page.html</HtmlName></PXSettings>"));
  BSTR query = com::AllocBstr(L"PXSettings");
  CComPtr<IXMLDOMNode> root;
  ASSERT_EQ(m_doc->selectSingleNode(query, &root), S_OK);
  SysFreeString(query);
  // Drops the fixture's reference to the document; from here on only the selected node can keep
  // the tree alive.
  m_doc.Release();
  EXPECT_EQ(Text(L"HtmlName", root), L"page.html");  // relative to the element
}

TEST_F(XmlDocumentTest, LoadFailsForMissingUnreadableMalformedOrOversizedFiles) {
  EXPECT_FALSE(Load(Wide(m_dir / "missing.xml")));
  EXPECT_FALSE(Load(Wide(m_dir.path())));  // a directory
  EXPECT_FALSE(Load(L""));
  EXPECT_FALSE(LoadBytes(""));
  EXPECT_FALSE(LoadBytes("<PXSettings><Width>800</PXSettings>"));
  EXPECT_FALSE(LoadBytes("<PXSettings/><Second/>"));
  EXPECT_FALSE(LoadBytes("<PXSettings>&undeclared;</PXSettings>"));

  const std::string head = "<PXSettings><Width>800</Width><!--";
  const std::string tail = "--></PXSettings>";
  // The comment is padded so that the file is exactly kXmlMaxFileSize bytes long, the largest size
  // accepted.
  const std::string fits = head + std::string(kXmlMaxFileSize - head.size() - tail.size(), 'x') + tail;
  EXPECT_TRUE(LoadBytes(fits));
  // White space after the root element is legal XML, so only the one byte over the limit can make
  // this load fail.
  EXPECT_FALSE(LoadBytes(fits + " "));
  // A failed load leaves an empty document behind.
  EXPECT_EQ(Text(L"PXSettings/Width"), L"<none>");
}

TEST_F(XmlDocumentTest, LoadTakesOnlyAPathInAString) {
  VARIANT source;
  source.vt = VT_I4;
  source.lVal = 1;
  // Starts as true to show that the refused call resets the flag.
  VARIANT_BOOL ok = VARIANT_TRUE;
  EXPECT_EQ(m_doc->load(source, &ok), E_INVALIDARG);
  EXPECT_EQ(ok, VARIANT_FALSE);
}

TEST_F(XmlDocumentTest, PathIsAFileNameNeverAUrl) {
  const std::string doc = "<PXSettings><HtmlName>x</HtmlName></PXSettings>";
  // A URL parser would read %41 as "A" and find the wrong file (or none).
  WriteFileBytes(m_dir / "a%41.xml", doc);
  EXPECT_TRUE(Load(Wide(m_dir / "a%41.xml")));
  // The same file exists and loads by its plain path; with a scheme in front the text names no
  // file.
  EXPECT_FALSE(Load(L"file://" + Wide(m_dir / "a%41.xml")));
  EXPECT_FALSE(Load(L"http://localhost:9/PXSettings.xml"));
  // Non-ASCII file names reach the file system as they are (on Linux as
  // UTF-8).
  WriteFileBytes(m_dir.path() / os::ToPath(L"\u00DCber.xml"), doc);
  EXPECT_TRUE(Load(os::FromPath(m_dir.path()) + os::kPathSeparator + L"\u00DCber.xml"));
}

// One encoded document and the text expected from its HtmlName element; the name only labels a
// failure.
struct EncodingCase {
  const char* name;
  std::string bytes;
  std::wstring html;
};

// Writes a byte order mark and then two bytes for each code unit. U+20AC becomes 20 AC in
// big-endian order and AC 20 in little-endian order.
std::string Utf16(const std::u16string& text, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t c : text) {
    const char hi = static_cast<char>(c >> 8);
    const char lo = static_cast<char>(c & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
  }
  return out;
}

// The declaration says UTF-16 without a byte order, so the same text serves both orders and the
// mark decides.
const std::u16string kUtf16Doc =
    u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><PXSettings><HtmlName>\u00E9t\u00E9\u20AC.html</HtmlName>"
    u"</PXSettings>";

TEST_F(XmlDocumentTest, HonoursTheEncodingDeclaration) {
  // Byte 80 tells the two single-byte encodings apart: it is U+0080 in ISO-8859-1 but the euro
  // sign in windows-1252.
  const EncodingCase cases[] = {
      {"utf-8",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><PXSettings><HtmlName>\xC3\xA9t\xC3\xA9.html</HtmlName></PXSettings>",
       L"\u00E9t\u00E9.html"},
      {"utf-8 bom", "\xEF\xBB\xBF<PXSettings><HtmlName>\xE2\x82\xAC.html</HtmlName></PXSettings>", L"\u20AC.html"},
      {"no declaration", "<PXSettings><HtmlName>\xC3\xA9.html</HtmlName></PXSettings>", L"\u00E9.html"},
      {"utf-16le", Utf16(kUtf16Doc, false), L"\u00E9t\u00E9\u20AC.html"},
      {"utf-16be", Utf16(kUtf16Doc, true), L"\u00E9t\u00E9\u20AC.html"},
      {"iso-8859-1",
       "<?xml version=\"1.0\" "
       "encoding=\"ISO-8859-1\"?><PXSettings><HtmlName>\xE9t\xE9\x80.html</HtmlName></PXSettings>",
       L"\u00E9t\u00E9\u0080.html"},
      {"windows-1252",
       "<?xml version=\"1.0\" "
       "encoding=\"windows-1252\"?><PXSettings><HtmlName>\xE9t\xE9\x80.html</HtmlName></PXSettings>",
       L"\u00E9t\u00E9\u20AC.html"},
  };
  for (const EncodingCase& c : cases) {
    ASSERT_TRUE(LoadBytes(c.bytes)) << c.name;
    EXPECT_EQ(Text(L"PXSettings/HtmlName"), c.html) << c.name;
  }
  // Latin-1 bytes declared as UTF-8 are not well-formed.
  EXPECT_FALSE(
      LoadBytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?><PXSettings><HtmlName>\xE9</HtmlName></PXSettings>"));
}

// What is written on standard error while `run` runs.
template <typename Run>
std::string StandardErrorOf(Run run) {
  // Pushes out what was buffered earlier, so that it reaches the real standard error and not the
  // capture.
  std::fflush(stderr);
  std::FILE* captured = std::tmpfile();
  // The duplicate keeps the original target open while the descriptor points at the temporary
  // file. Redirecting the descriptor, not just the stream, also catches output that bypasses
  // stdio.
  const int saved = ::dup(STDERR_FILENO);
  ::dup2(::fileno(captured), STDERR_FILENO);
  // This has to return normally, since the restore comes after it.
  run();
  // Text still buffered must reach the capture before the descriptor is switched back.
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  std::string text;
  // The writes left the shared file offset at the end, so reading has to start over from the
  // beginning.
  std::rewind(captured);
  for (int c = std::fgetc(captured); c != EOF; c = std::fgetc(captured)) text += static_cast<char>(c);
  std::fclose(captured);
  return text;
}

// A package's settings document, whatever its bytes and whether it loads
// or not, never makes the program write on standard error.
TEST_F(XmlDocumentTest, BadDocumentsSayNothingOnStandardError) {
  // These cover a mismatched tag, an undeclared entity, an invalid byte, an unknown encoding and
  // an external DTD.
  std::vector<std::string> documents = {
      "<PXSettings><Width>800</PXSettings>",
      "<PXSettings>&undeclared;</PXSettings>",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><PXSettings>\xE9</PXSettings>",
      "<?xml version=\"1.0\" encoding=\"no-such-encoding\"?><PXSettings/>",
      "<!DOCTYPE PXSettings SYSTEM \"http://localhost:9/x.dtd\"><PXSettings/>",
  };
  // Both byte orders are tried for each text, whether or not it begins with a byte order mark.
  for (const std::u32string& text : kBadUtf32) {
    documents.push_back(Utf32(text, true));
    documents.push_back(Utf32(text, false));
  }
  for (const std::string& bytes : documents) {
    // The result of the load is ignored on purpose: only the captured output matters here.
    EXPECT_EQ(StandardErrorOf([&] { LoadBytes(bytes); }), "") << testing::PrintToString(bytes);
  }
}

TEST_F(XmlDocumentTest, ExternalEntitiesAreNeverRead) {
  WriteFileBytes(m_dir / "secret.txt", "SECRET-CONTENT");
  WriteFileBytes(m_dir / "secret.dtd", "<!ENTITY leak \"SECRET-CONTENT\">");
  const std::string secret = "file://" + (m_dir / "secret.txt").string();
  const std::string dtd = "file://" + (m_dir / "secret.dtd").string();
  // The entity is reached by absolute URL, by a name relative to the document's own folder,
  // through a parameter entity and through an external DTD. The targets exist, so a parser that
  // followed a reference would find the text.
  const std::string documents[] = {
      "<!DOCTYPE PXSettings [<!ENTITY leak SYSTEM \"" + secret +
          "\">]>"
          "<PXSettings><HtmlName>a&leak;b</HtmlName></PXSettings>",
      "<!DOCTYPE PXSettings [<!ENTITY leak SYSTEM \"secret.txt\">]>"
      "<PXSettings><HtmlName>a&leak;b</HtmlName></PXSettings>",
      "<!DOCTYPE PXSettings [<!ENTITY % ext SYSTEM \"" + dtd +
          "\"> %ext;]>"
          "<PXSettings><HtmlName>a&leak;b</HtmlName></PXSettings>",
      "<!DOCTYPE PXSettings SYSTEM \"" + dtd +
          "\">"
          "<PXSettings><HtmlName>a&leak;b</HtmlName></PXSettings>",
  };
  // Each either loads without the entity's text or fails (an entity left
  // undeclared because its declarations were never read).
  int loaded = 0;
  for (const std::string& doc : documents) {
    if (LoadBytes(doc)) {
      ++loaded;
      const std::wstring text = Text(L"PXSettings/HtmlName");
      EXPECT_EQ(text.find(L"SECRET"), std::wstring::npos) << doc;
      EXPECT_EQ(text, L"ab") << doc;
    }
  }
  // Without this, a parser that refused every document would pass the test without checking any
  // text.
  EXPECT_GE(loaded, 2);
}

// The document's own entities: our reader on Linux expands none; the
// system's parser on Windows refuses a DTD where it honours the setting that
// asks it to, and otherwise (Wine's) expands them as MSXML does.
TEST_F(XmlDocumentTest, DeclaredEntitiesContributeNoText) {
  const bool loaded = LoadBytes(
      "<!DOCTYPE PXSettings [<!ENTITY a \"lol\"><!ENTITY b \"&a;&a;\">]>"
      "<PXSettings><HtmlName>x&b;y&amp;</HtmlName></PXSettings>");
  if (!corvane_test::kPosix) {
    if (loaded) {
      // Full expansion turns b into "lollol", so the element reads "x", "lollol", "y" and "&".
      EXPECT_EQ(Text(L"PXSettings/HtmlName"), L"xlolloly&");
    }
    return;
  }
  ASSERT_TRUE(loaded);
  // The declared entity vanishes, but the predefined &amp; still yields its character.
  EXPECT_EQ(Text(L"PXSettings/HtmlName"), L"xy&");
}

// The parser refuses the exponential document outright; were it ever to
// accept one, its text still must not be expanded.
TEST_F(XmlDocumentTest, NestedEntitiesAreNotExpanded) {
  std::string doc = "<?xml version=\"1.0\"?><!DOCTYPE PXSettings [<!ENTITY lol0 \"lol\">";
  // Each level holds ten references to the level below, so lol9 stands for 10^9 copies of "lol",
  // about three billion characters.
  for (int i = 1; i <= 9; ++i) {
    const std::string inner = "&lol" + std::to_string(i - 1) + ";";
    std::string body;
    for (int j = 0; j < 10; ++j) body += inner;
    doc += "<!ENTITY lol" + std::to_string(i) + " \"" + body + "\">";
  }
  doc += "]><PXSettings><HtmlName>x&lol9;y</HtmlName><Width>&lol9;&lol9;</Width></PXSettings>";
  // Refusal is a valid outcome, so the text is checked only after a successful load.
  if (LoadBytes(doc)) {
    EXPECT_EQ(Text(L"PXSettings/HtmlName"), L"xy");
    // Width holds nothing but references, so the root's text is that of HtmlName alone.
    EXPECT_EQ(Text(L"PXSettings"), L"xy");
  }
}

}  // namespace
