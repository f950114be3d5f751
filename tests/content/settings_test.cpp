#include "content/settings.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "platform/com/class_registry.h"
#include "platform/com/com_ptr.h"
#include "platform/com/xml_document.h"
#include "platform/os/text.h"
#include "tests/common/temp_dir.h"

namespace {

using corvane_test::TempDir;
using corvane_test::WriteFileBytes;

// A settings document with the given element texts, in the usual order; an
// absent text leaves the element out.
std::string Document(std::optional<std::string> flash, std::optional<std::string> width,
                     std::optional<std::string> height, std::optional<std::string> html) {
  // The texts go in without escaping, so a case can pass markup: "<v>1</v>0" becomes a child
  // element followed by text.
  std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PXSettings>\n";
  if (flash) doc += "  <FlashVersion>" + *flash + "</FlashVersion>\n";
  if (width) doc += "  <Width>" + *width + "</Width>\n";
  if (height) doc += "  <Height>" + *height + "</Height>\n";
  if (html) doc += "  <HtmlName>" + *html + "</HtmlName>\n";
  return doc + "</PXSettings>\n";
}

// Little-endian UTF-16 with its byte order mark.
std::string Utf16Le(const std::u16string& text) {
  // These two bytes are U+FEFF with the low byte first, the same order the loop uses: U+20AC is
  // written as AC 20.
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

// The numbers are the defaults a field keeps when its element is missing or holds no number.
// htmlName starts as null, which tells a name never reached from one read as empty.
struct Record {
  int flashVersion = 6;
  int width = 720;
  int height = 650;
  CComBSTR htmlName;
};

class SettingsTest : public ::testing::Test {
 protected:
  // CoInitialize answers S_FALSE on a thread where COM is already open. Asking for S_OK therefore
  // also relies on the CoUninitialize of the test before.
  void SetUp() override { ASSERT_EQ(CoInitialize(nullptr), S_OK); }
  void TearDown() override {
    m_dir.Clear();
    CoUninitialize();
  }
  // The extraction directory as the record holds it: ending in a separator.
  std::wstring ExtractDir() const { return os::FromUtf8(m_dir.path().string()) + os::kPathSeparator; }
  // Writes the bytes as the settings file, then reads it back into the record. The outcome is
  // optional; null asks for the result alone.
  bool Read(const std::string& bytes, Record& record, content::SettingsOutcome* outcome = nullptr) {
    WriteFileBytes(m_dir / "PXSettings.xml", bytes);
    return content::ReadSettings(ExtractDir(), record.flashVersion, record.width, record.height, record.htmlName,
                                 outcome);
  }

  TempDir m_dir;
};

// The expected numbers count for failed reads too, since a failure does not reset what was read
// before it. With no Height, a FlashVersion of 8 and a Width of 800 stay while height remains 650.
struct Case {
  const char* name;
  std::string document;
  bool result;
  int flashVersion;
  int width;
  int height;
  std::optional<std::wstring> htmlName;  // nullopt: still null
};

TEST_F(SettingsTest, ReadsTheFourElementsInOrder) {
  const Case cases[] = {
      {"plain", Document("7", "800", "600", "index.html"), true, 7, 800, 600, L"index.html"},
      {"space before", Document("6", " 800", "600", "a.html"), true, 6, 800, 600, L"a.html"},
      {"unit after", Document("6", "800px", "600", "a.html"), true, 6, 800, 600, L"a.html"},
      {"empty width", Document("6", "", "600", "a.html"), true, 6, 720, 600, L"a.html"},
      {"letter height", Document("6", "800", "x600", "a.html"), true, 6, 800, 650, L"a.html"},
      {"empty flash", Document("", "800", "600", "a.html"), true, 6, 800, 600, L"a.html"},
      {"decimal flash", Document("6.0", "800", "600", "a.html"), true, 6, 800, 600, L"a.html"},
      {"negative", Document("-5", "-5", "-1", "a.html"), true, -5, -5, -1, L"a.html"},
      {"out of range", Document("99999999999", "-99999999999", "1", "a.html"), true, INT_MAX, INT_MIN, 1, L"a.html"},
      {"text of descendants", Document("<v>1</v>0", "8<!-- -->00", "6<![CDATA[00]]>", " <b>p</b>.html "), true, 10, 800,
       600, L"p.html"},
      {"empty name", Document("6", "800", "600", ""), false, 6, 800, 600, L""},
      {"two widths",
       "<PXSettings><Width>800</Width><FlashVersion>8</FlashVersion><Width>640</Width><Height>480</Height>"
       "<HtmlName>b.html</HtmlName><HtmlName>c.html</HtmlName></PXSettings>",
       true, 8, 800, 480, L"b.html"},
      {"other content ignored",
       "<?pi?><!-- c --><PXSettings a=\"1\"><Other>9</Other><FlashVersion x=\"y\">9</FlashVersion><Width>1</Width>"
       "<Height>2</Height><HtmlName>h.htm</HtmlName></PXSettings>",
       true, 9, 1, 2, L"h.htm"},
      {"no html name", Document("8", "800", "600", std::nullopt), false, 8, 800, 600, std::nullopt},
      {"no height", Document("8", "800", std::nullopt, "a.html"), false, 8, 800, 650, std::nullopt},
      {"no flash version", Document(std::nullopt, "800", "600", "a.html"), false, 6, 720, 650, std::nullopt},
      {"wrong root",
       "<Settings><FlashVersion>8</FlashVersion><Width>800</Width><Height>600</Height>"
       "<HtmlName>a.html</HtmlName></Settings>",
       false, 6, 720, 650, std::nullopt},
      {"root in another case",
       "<pxsettings><FlashVersion>8</FlashVersion><Width>800</Width><Height>600</Height>"
       "<HtmlName>a.html</HtmlName></pxsettings>",
       false, 6, 720, 650, std::nullopt},
      {"child in another case",
       "<PXSettings><FlashVersion>8</FlashVersion><width>800</width><Height>600</Height>"
       "<HtmlName>a.html</HtmlName></PXSettings>",
       false, 8, 720, 650, std::nullopt},
      {"nested too deep", "<PXSettings><Group><FlashVersion>8</FlashVersion></Group></PXSettings>", false, 6, 720, 650,
       std::nullopt},
      {"not well-formed", "<PXSettings><FlashVersion>8</FlashVersion><Width>800</PXSettings>", false, 6, 720, 650,
       std::nullopt},
      {"empty file", "", false, 6, 720, 650, std::nullopt},
      {"latin-1 name",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><PXSettings><FlashVersion>6</FlashVersion><Width>1</Width>"
       "<Height>2</Height><HtmlName>\xE9t\xE9.html</HtmlName></PXSettings>",
       true, 6, 1, 2, L"\u00E9t\u00E9.html"},
      {"windows-1252 name",
       "<?xml version=\"1.0\" encoding=\"windows-1252\"?><PXSettings><FlashVersion>6</FlashVersion>"
       "<Width>1</Width><Height>2</Height><HtmlName>\x80.html</HtmlName></PXSettings>",
       true, 6, 1, 2, L"\u20AC.html"},
      {"utf-8 name with bom",
       "\xEF\xBB\xBF<PXSettings><FlashVersion>6</FlashVersion><Width>1</Width><Height>2</Height>"
       "<HtmlName>\xE2\x82\xAC.html</HtmlName></PXSettings>",
       true, 6, 1, 2, L"\u20AC.html"},
      {"utf-16le name",
       Utf16Le(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><PXSettings>"
               u"<FlashVersion>7</FlashVersion><Width>1</Width><Height>2</Height>"
               u"<HtmlName>\u20AC.htm</HtmlName></PXSettings>"),
       true, 7, 1, 2, L"\u20AC.htm"},
  };
  for (const Case& c : cases) {
    Record record;
    EXPECT_EQ(Read(c.document, record), c.result) << c.name;
    EXPECT_EQ(record.flashVersion, c.flashVersion) << c.name;
    EXPECT_EQ(record.width, c.width) << c.name;
    EXPECT_EQ(record.height, c.height) << c.name;
    if (c.htmlName) {
      EXPECT_FALSE(record.htmlName.IsNull()) << c.name;
      EXPECT_EQ(record.htmlName.Text(), *c.htmlName) << c.name;
    } else {
      EXPECT_TRUE(record.htmlName.IsNull()) << c.name;
    }
  }
}

// The name is appended to the extraction directory, so only a plain file
// name keeps the entry page inside it.
TEST_F(SettingsTest, EntryPageNameMustStayInsideTheExtractionDirectory) {
  const struct {
    const char* name;
    bool accepted;
  } cases[] = {
      {"index.html", true},
      {"..index.html", true},
      {"my page.html", true},
      {"...", true},
      {"../../etc/passwd", false},
      {"/etc/passwd", false},
      {"sub/page.html", false},
      {"a\\..\\b.html", false},
      {"..", false},
      {".", false},
      {"", false},
      {"page.html/", false},
  };
  for (const auto& c : cases) {
    Record record;
    EXPECT_EQ(Read(Document("6", "800", "600", c.name), record), c.accepted) << c.name;
    EXPECT_EQ(record.htmlName.Text(), os::FromUtf8(c.name)) << c.name;
  }
  EXPECT_FALSE(content::IsPlainEntryPageName(std::wstring(L"a\0/..", 5)));
}

TEST_F(SettingsTest, ReportsWhatItFoundAndWhyItFailed) {
  using content::SettingsFailure;
  const struct {
    const char* name;
    std::string document;
    SettingsFailure failure;
    const wchar_t* missing;
    bool flash, width, height;
    HRESULT loadError = S_OK;
    LONG errorLine = 0;
  } cases[] = {
      {"complete", Document("abc", "800", "", "a.html"), SettingsFailure::kNone, nullptr, false, true, false},
      {"no height", Document("6", "800", std::nullopt, "a.html"), SettingsFailure::kMissingElement,
       content::kHeightPath, true, true, false},
      {"no name", Document("6", "x", "1", std::nullopt), SettingsFailure::kMissingElement, content::kHtmlNamePath, true,
       false, true},
      {"unsafe name", Document("6", "1", "1", "../a.html"), SettingsFailure::kUnsafeEntryPage, nullptr, true, true,
       true},
      {"malformed", "<PXSettings>", SettingsFailure::kNotLoaded, nullptr, false, false, false, XML_E_NOTWELLFORMED, 1},
      {"malformed further down", "<?xml version=\"1.0\"?>\n<PXSettings>\n<Width>1</Height>\n</PXSettings>",
       SettingsFailure::kNotLoaded, nullptr, false, false, false, XML_E_NOTWELLFORMED, 3},
  };
  for (const auto& c : cases) {
    Record record;
    content::SettingsOutcome outcome;
    outcome.widthRead = !c.width;  // must be overwritten
    EXPECT_EQ(Read(c.document, record, &outcome), c.failure == SettingsFailure::kNone) << c.name;
    EXPECT_EQ(outcome.failure, c.failure) << c.name;
    EXPECT_EQ(outcome.missingElement, c.missing) << c.name;
    EXPECT_EQ(outcome.flashVersionRead, c.flash) << c.name;
    EXPECT_EQ(outcome.widthRead, c.width) << c.name;
    EXPECT_EQ(outcome.heightRead, c.height) << c.name;
    EXPECT_EQ(outcome.loadError, c.loadError) << c.name;
    // The line is the parser's own report: ours on Linux; on Windows the
    // system's, which Wine's leaves at 0.
    if (corvane_test::kPosix) {
      EXPECT_EQ(outcome.errorLine, c.errorLine) << c.name;
    }
  }
  com::ScopedClassRemoval noParser(CLSID_DOMDocument);
  Record record;
  content::SettingsOutcome outcome;
  EXPECT_FALSE(Read(Document("6", "1", "1", "a.html"), record, &outcome));
  EXPECT_EQ(outcome.failure, SettingsFailure::kNoXmlDocument);
}

TEST_F(SettingsTest, FileNameIsAppendedWithoutASeparator) {
  WriteFileBytes(m_dir / "xPXSettings.xml", Document("6", "1", "2", "a.html"));
  Record record;
  EXPECT_TRUE(
      content::ReadSettings(ExtractDir() + L"x", record.flashVersion, record.width, record.height, record.htmlName));
  EXPECT_EQ(record.width, 1);
  // Without the trailing separator there is no such file.
  Record other;
  EXPECT_FALSE(content::ReadSettings(os::FromUtf8(m_dir.path().string()), other.flashVersion, other.width, other.height,
                                     other.htmlName));
}

TEST_F(SettingsTest, FailsWithoutTheFileOrTheXmlClass) {
  Record record;
  EXPECT_FALSE(content::ReadSettings(ExtractDir(), record.flashVersion, record.width, record.height, record.htmlName));
  com::ScopedClassRemoval noParser(CLSID_DOMDocument);
  EXPECT_FALSE(Read(Document("6", "800", "600", "a.html"), record));
  EXPECT_EQ(record.width, 720);
}

TEST_F(SettingsTest, SingleReadersReturnTheirStatuses) {
  int field = 720;
  CComBSTR text(L"kept");
  EXPECT_EQ(content::ReadIntegerSetting(content::kWidthPath, nullptr, field), E_POINTER);
  EXPECT_EQ(content::ReadTextSetting(content::kHtmlNamePath, nullptr, text), E_POINTER);

  WriteFileBytes(m_dir / "PXSettings.xml", "<PXSettings><Width>x</Width></PXSettings>");
  CComPtr<IXMLDOMDocument> document;
  ASSERT_EQ(CoCreateInstance(CLSID_DOMDocument, nullptr, 7, IID_IXMLDOMDocument, reinterpret_cast<void**>(&document)),
            S_OK);
  VARIANT source;
  source.vt = VT_BSTR;
  source.bstrVal = com::AllocBstr(ExtractDir() + content::kSettingsFileName);
  VARIANT_BOOL ok = VARIANT_FALSE;
  ASSERT_EQ(document->load(source, &ok), S_OK);
  VariantClear(&source);

  bool numberRead = true;
  EXPECT_EQ(content::ReadIntegerSetting(content::kWidthPath, document, field, &numberRead), S_OK);
  EXPECT_FALSE(numberRead);
  EXPECT_EQ(field, 720);
  EXPECT_EQ(content::ReadIntegerSetting(content::kHeightPath, document, field), E_FAIL);
  EXPECT_EQ(content::ReadTextSetting(content::kHtmlNamePath, document, text), E_FAIL);
  EXPECT_EQ(text.Text(), L"kept");
  EXPECT_EQ(content::ReadTextSetting(content::kWidthPath, document, text), S_OK);
  EXPECT_EQ(text.Text(), L"x");
}

}  // namespace
