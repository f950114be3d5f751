#pragma once
// The files of the packages that page tests show: a package from a list of
// files, pictures made byte by byte and Flash movies from our SWF writer,
// so that every fixture is the test's own.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/desktop/screenshot.h"
#include "tools/swf/swf_actions.h"

namespace corvane_test {

struct PackageFile {
  std::string name;
  std::string bytes;
};

// "PXSettings.xml" naming `htmlName` as the entry page, for a client area
// of `width` by `height` pixels and Flash `flashVersion`.
PackageFile Settings(const std::string& htmlName, int width, int height, int flashVersion = 6);

// A package of these files, with UTF-8 entry names, written to `path`.
void WritePackage(const std::filesystem::path& path, const std::vector<PackageFile>& files);

// A PNG picture of `width` by `height` pixels, all of one colour.
std::string PngPicture(int width, int height, const Rgb& colour);

// A WAV sound of `seconds` seconds: a quiet 440 Hz sine, 8000 samples a
// second of 16 bits, one channel.
std::string WavSound(int seconds);

// A Matroska video of `seconds` seconds, `width` by `height` pixels (both
// even), of frames of one colour, uncompressed (I420), ten a second; no
// sound.
std::string MatroskaVideo(int width, int height, int seconds, const Rgb& colour);

// A one-frame Flash movie (SWF 8) of `width` by `height` pixels whose
// stage is `background`; `actions` run when the frame is shown.
std::string SwfMovie(int width, int height, const Rgb& background, const swf::Actions& actions = {});

// A package's quiz data, as pages of the original's engine read it with
// its XML document: two questions of a text and answers, one of them
// correct, in windows-1252 declared as ISO-8859-1, as such files were
// saved (the title "Leçon 1" has the byte E7).
inline constexpr char kQuizXml[] =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
    "<quiz title=\"Le\xE7on 1\">\n"
    "  <question id=\"1\">\n"
    "    <text>Which colour is the sky?</text>\n"
    "    <answer correct=\"yes\">blue</answer>\n"
    "    <answer>green</answer>\n"
    "  </question>\n"
    "  <question id=\"2\">\n"
    "    <text>Which colour is the grass?</text>\n"
    "    <answer>blue</answer>\n"
    "    <answer correct=\"yes\">green</answer>\n"
    "  </question>\n"
    "</quiz>\n";

// A page that checks itself, and reports by its colour: it paints its
// background kPageWaiting while a check is outstanding, kPageFailed once one
// has failed and kPagePassed when all have passed, which a screenshot reads
// at its top left. It lays out a movie (id "movie", 240 by 180 pixels), a
// frame (id "side") and a link (id "next") at fixed places, in a window of
// kPageWidth by kPageHeight.
inline constexpr Rgb kPageWaiting{0x80, 0x80, 0x80};
inline constexpr Rgb kPageFailed{0xC0, 0x20, 0x20};
inline constexpr Rgb kPagePassed{0x20, 0xC0, 0x40};
inline constexpr int kPageWidth = 640;
inline constexpr int kPageHeight = 480;
// A place inside the link's block.
inline constexpr int kLinkX = 120;
inline constexpr int kLinkY = 400;

// The page: `head` (its own style sheets and scripts) and `body` (what it
// checks) around the parts every such page has. `checks` are the names of
// its checks, as a JavaScript array; Mark(name, passed) records one.
std::string SelfCheckingPage(const std::string& head, const std::string& checks, const std::string& body);

// Pages that tell which of their checks failed show a box for each: 30
// pixels high every 40 from the top, at the left, grey (kPageWaiting) until
// its check answers, then kPagePassed or kPageFailed, with the check's name.
// Such a page takes the boxes' style rule, the script that gives it
// Mark(name, passed) and Check(name, test) (a test answers true or false,
// or undefined when it answers later; one that throws has failed), and the
// boxes, in the order of `names`.
inline constexpr char kCheckBoxStyle[] =
    ".check { position: absolute; left: 20px; width: 240px; height: 30px; background: #808080; color: #ffffff; }\n";
inline constexpr char kCheckBoxScript[] = R"js(var results = {};
function Mark(name, passed) {
  if (results[name] !== undefined) return;
  results[name] = !!passed;
  var box = document.getElementById(name);
  box.style.backgroundColor = passed ? '#20c040' : '#c02020';
  box.innerText = name + (passed ? ' passed' : ' failed');
}
function Check(name, test) {
  var passed;
  try { passed = test(); } catch (e) { passed = false; }
  if (passed !== undefined) Mark(name, passed);
}
)js";
std::string CheckBoxes(const std::vector<std::string>& names);

// VBScript of the publish templates and detection kits of the time: the
// FSCommand stub of a movie named "movie", which passes each command to
// the page's movie_DoFSCommand; and the loop over the Flash control's
// ProgIDs that sets the page's flashinstalled (2) and flashversion.
inline constexpr char kFsCommandStubVbscript[] = R"vbs(<!--
// Catch FS Commands in IE, and pass them to the corresponding JavaScript function.
Sub movie_FSCommand(ByVal command, ByVal args)
    call movie_DoFSCommand(command, args)
end sub
// -->
)vbs";
inline constexpr char kFlashDetectionVbscript[] = R"vbs(on error resume next
For i = 2 to 40
  If Not(IsObject(CreateObject("ShockwaveFlash.ShockwaveFlash." & i))) Then
  Else
    flashinstalled = 2
    flashversion = i
  End If
Next
)vbs";
// Where box `index`'s colour is read, and whether it has answered.
inline constexpr int kCheckBoxX = 250;
int CheckBoxY(std::size_t index);
bool CheckAnswered(const Screenshot& shot, std::size_t index);
// Every box has passed; a failure names its check and the screenshot `name`.
void ExpectChecksPassed(const Screenshot& page, const std::vector<std::string>& checks, const std::string& name);

// The page of the frame, titled "side": its Go() gives its title, and once
// loaded it calls its parent's FromSide(title).
std::string SidePage();

// The page a link leads to: all of kLinkedPage.
inline constexpr Rgb kLinkedPage{0x20, 0x40, 0xC0};
std::string LinkedPage();

// A one-frame movie whose whole stage is a button of colour `button`;
// `actions` run when the user clicks it.
std::string SwfButtonMovie(int width, int height, const Rgb& button, const swf::Actions& actions);

}  // namespace corvane_test
