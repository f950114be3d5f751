// The scripts of package pages, run by the engine's own JavaScript
// interpreter without a page: that they are valid scripts, and which
// ProgIDs the compatibility script creates objects for.

#include "platform/gtk/gtk_page_compat.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/web/player_site.h"
// After the system's types: GLib's TRUE and FALSE are macros.
#include <jsc/jsc.h>

// The engine's start-up allocations live until the process ends; a
// sanitizer build would take them for leaks of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libjavascriptcoregtk-4.1.so\n"; }

namespace {

// Just enough of a window for the script to install itself; documents are
// stand-ins that say what they are.
constexpr char kBareWindow[] =
    "var window = globalThis;"
    "function Node() {} function Document() {} function Element() {}"
    "var document = { implementation: { createDocument: function () { return { kind: 'xml document' }; } } };"
    "function XMLHttpRequest() {}";

// The version that pages of content needing Flash 6 are told of.
constexpr int kMajor = 29;

class PageCompatScript : public ::testing::Test {
 protected:
  void SetUp() override {
    // One machine for the whole program, never torn down: the engine is
    // built without type information, and the sanitizers' checks of its
    // tear-down would fail on that alone.
    static JSCVirtualMachine* const machine = jsc_virtual_machine_new();
    m_context = jsc_context_new_with_virtual_machine(machine);
    Run(kBareWindow);
    Run(gtk_backend::IeCompatScript(kMajor));
  }
  void TearDown() override { g_object_unref(m_context); }

  // The value of `code` as text, or "threw: " and the exception's message.
  std::string Run(const std::string& code) {
    JSCValue* value = jsc_context_evaluate(m_context, code.c_str(), static_cast<gssize>(code.size()));
    std::string text;
    if (JSCException* exception = jsc_context_get_exception(m_context)) {
      text = std::string("threw: ") + jsc_exception_get_message(exception);
      jsc_context_clear_exception(m_context);
    } else {
      gchar* result = jsc_value_to_string(value);
      text = result;
      g_free(result);
    }
    g_object_unref(value);
    return text;
  }

  JSCContext* m_context = nullptr;
};

TEST_F(PageCompatScript, IsAWholeScript) {
  const std::string compat = gtk_backend::IeCompatScript(kMajor);
  const std::string flash = gtk_backend::FlashControlScript(kMajor);
  std::vector<std::pair<std::string, const std::string*>> scripts = {
      {"ie_compat", &compat},
      {"flash_control.js", &flash},
      {"package_media.js", &gtk_backend::PackageMediaScript()},
      {"frame_load.js", &gtk_backend::FrameLoadScript()},
      {"page_keys.js", &gtk_backend::PageKeysScript()},
      {"player_config.js", &gtk_backend::PlayerConfigScript()},
      {"vbscript_runtime.js", &gtk_backend::VbscriptRuntimeScript()}};
  // Each idiom is a whole script by itself too, so that a fault is found in
  // its own file.
  ASSERT_FALSE(gtk_backend::IeCompatIdioms().empty());
  for (const gtk_backend::PageIdiom& idiom : gtk_backend::IeCompatIdioms()) {
    scripts.emplace_back("ie_compat/" + idiom.name, &idiom.source);
  }
  for (const auto& [name, script] : scripts) {
    ASSERT_FALSE(script->empty()) << name;
    JSCException* exception = nullptr;
    EXPECT_EQ(jsc_context_check_syntax(m_context, script->c_str(), static_cast<gssize>(script->size()),
                                       JSC_CHECK_SYNTAX_MODE_SCRIPT, name.c_str(), 1, &exception),
              JSC_CHECK_SYNTAX_RESULT_SUCCESS)
        << (exception != nullptr ? jsc_exception_report(exception) : "");
    if (exception != nullptr) g_object_unref(exception);
  }
  EXPECT_EQ(Run("typeof ActiveXObject"), "function");
  // The player takes its files from its own site.
  EXPECT_NE(gtk_backend::PlayerConfigScript().find(std::string("'") + web::kPlayerOrigin + "/'"), std::string::npos);
}

struct ProgIdCase {
  const char* progId;
  const char* made;  // what the object is, or the exception
};

constexpr char kCannotCreate[] = "threw: Automation server can't create object";

const ProgIdCase kProgIds[] = {
    {"Microsoft.XMLDOM", "xml document"},
    {"microsoft.xmldom", "xml document"},
    {"Microsoft.XMLDOM.1.0", "xml document"},
    {"Microsoft.FreeThreadedXMLDOM", "xml document"},
    {"MSXML.DOMDocument", "xml document"},
    {"Msxml2.DOMDocument", "xml document"},
    {"Msxml2.DOMDocument.3.0", "xml document"},
    {"MSXML2.DOMDocument.6.0", "xml document"},
    {"Msxml2.FreeThreadedDOMDocument.6.0", "xml document"},
    {"Microsoft.XMLHTTP", "request"},
    {"MICROSOFT.XMLHTTP", "request"},
    {"Msxml2.XMLHTTP", "request"},
    {"Msxml2.XMLHTTP.3.0", "request"},
    {"Msxml2.XMLHTTP.6.0", "request"},
    {"ShockwaveFlash.ShockwaveFlash", "flash"},
    {"shockwaveflash.shockwaveflash", "flash"},
    {"ShockwaveFlash.ShockwaveFlash.7", "flash"},
    {"ShockwaveFlash.ShockwaveFlash.29", "flash"},
    {"ShockwaveFlash.ShockwaveFlash.30", kCannotCreate},  // newer than the version told of
    {"Msxml2.DOMDocument.2.0", kCannotCreate},
    {"Msxml2.XMLHTTP.7.0", kCannotCreate},
    {"Msxml2.ServerXMLHTTP", kCannotCreate},
    {"Microsoft.XMLDOMx", kCannotCreate},
    {"Scripting.FileSystemObject", kCannotCreate},
    {"WScript.Shell", kCannotCreate},
    {"Shell.Application", kCannotCreate},
    {"AgControl.AgControl", kCannotCreate},
    {"", kCannotCreate},
};

TEST_F(PageCompatScript, CreatesTheDefinedProgIdsAndNoOther) {
  for (const ProgIdCase& c : kProgIds) {
    const std::string code = std::string("var o = new ActiveXObject('") + c.progId +
                             "'); o.kind || (typeof o.GetVariable === 'function' ? 'flash' : "
                             "typeof o.open === 'function' && typeof o.send === 'function' ? 'request' : 'other')";
    EXPECT_EQ(Run(code), c.made) << c.progId;
  }
  // The failure carries the number and description that scripts test.
  EXPECT_EQ(Run("try { new ActiveXObject('WScript.Shell'); } catch (e) { e.number + ' ' + e.description }"),
            "-2146827859 Automation server can't create object");
}

TEST_F(PageCompatScript, FlashControlAnswersTheVersionPagesAreToldOf) {
  EXPECT_EQ(Run("new ActiveXObject('ShockwaveFlash.ShockwaveFlash').GetVariable('$version')"), "WIN 29,0,0,0");
  EXPECT_EQ(Run("new ActiveXObject('ShockwaveFlash.ShockwaveFlash.6').GetVariable('$Version')"), "WIN 29,0,0,0");
  EXPECT_EQ(Run("String(new ActiveXObject('ShockwaveFlash.ShockwaveFlash').GetVariable('x'))"), "null");
}

// Without a player there is no Flash control, as for the program itself.
TEST_F(PageCompatScript, NoFlashControlWithoutAPlayer) {
  Run("delete window.ActiveXObject");
  Run(gtk_backend::IeCompatScript(0));
  EXPECT_EQ(Run("try { new ActiveXObject('ShockwaveFlash.ShockwaveFlash'); 'made' } catch (e) { e.message }"),
            "Automation server can't create object");
  EXPECT_EQ(Run("typeof new ActiveXObject('Microsoft.XMLHTTP').open"), "function");
}

}  // namespace
