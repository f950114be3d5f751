// make_resource_script: writes the Windows resource script of corvane.exe
// from the program's own resources, so that the system sees what the
// program shows: the string tables and dialog 129 in the eight languages,
// icon group 128, bitmap 203, the version block and the manifest. Run at
// build time; windres compiles its output.
//
//   make_resource_script OUTPUT.rc ART_FOLDER MANIFEST

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "resources/dialog_template.h"
#include "resources/language.h"
#include "resources/resource_ids.h"
#include "resources/strings.h"
#include "resources/version_info.h"

namespace {

// Resource types by number (RT_MANIFEST), and the manifest of a program.
constexpr int kManifestType = 24;
constexpr int kProgramManifest = 1;
constexpr unsigned kNotVisible = 0x10000000;  // WS_VISIBLE, which CONTROL adds

// A wide string of the script: ASCII as it is, every other character as a
// four-digit escape, which the compiler reads whatever its code page.
std::string Quoted(std::wstring_view text) {
  std::string out = "L\"";
  for (const wchar_t c : text) {
    if (c == L'"') {
      out += "\"\"";
    } else if (c == L'\\') {
      out += "\\\\";
    } else if (c == L'\n') {
      out += "\\n";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%04X", static_cast<unsigned>(c) & 0xFFFFu);
      out += escape;
    }
  }
  return out + "\"";
}

// A name of the version block (its keys are ASCII), as a plain string.
std::string QuotedName(std::wstring_view name) {
  std::string out = "\"";
  for (const wchar_t c : name) out += static_cast<char>(c);
  return out + "\"";
}

// A path of the build machine as the script names a file.
std::string FileName(const std::string& path) {
  std::string out = "\"";
  for (const char c : path) out += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return out + "\"";
}

std::string Hex(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

void WriteLanguage(std::ostream& out, LANGID language) {
  out << "LANGUAGE " << (language & 0x3FF) << ", " << (language >> 10) << "\n";
}

#define CORVANE_ID_OF(name, id, placeholders) id,
constexpr UINT kStringIds[] = {CORVANE_STRING_IDS(CORVANE_ID_OF)};
#undef CORVANE_ID_OF

void WriteStrings(std::ostream& out, LANGID language) {
  out << "STRINGTABLE\nBEGIN\n";
  for (const UINT id : kStringIds) out << "  " << id << ", " << Quoted(res::LoadString(id, language)) << "\n";
  out << "END\n";
}

void WriteDialog(std::ostream& out, const DialogTemplate& dialog) {
  out << res::kIddMainDialog << " DIALOGEX " << dialog.x << ", " << dialog.y << ", " << dialog.cx << ", " << dialog.cy
      << ", " << dialog.helpId << "\n";
  out << "STYLE " << Hex(dialog.style) << "\nEXSTYLE " << Hex(dialog.exStyle) << "\n";
  out << "CAPTION " << Quoted(dialog.title) << "\n";
  out << "FONT " << dialog.pointSize << ", " << Quoted(dialog.typeface) << ", " << dialog.weight << ", "
      << (dialog.italic ? 1 : 0) << ", " << unsigned{dialog.charset} << "\nBEGIN\n";
  for (const DialogItemTemplate& item : dialog.items) {
    const std::string text = item.textOrdinal ? std::to_string(*item.textOrdinal) : Quoted(item.text);
    const std::string className =
        item.classOrdinal == kDialogClassStatic ? std::string("\"Static\"") : Quoted(item.className);
    out << "  CONTROL " << text << ", " << item.id << ", " << className << ", " << Hex(item.style);
    if (!(item.style & kNotVisible)) out << " | NOT " << Hex(kNotVisible);
    out << ", " << item.x << ", " << item.y << ", " << item.cx << ", " << item.cy << ", " << Hex(item.exStyle) << ", "
        << item.helpId << "\n";
  }
  out << "END\n";
}

std::string VersionNumbers(const std::array<WORD, 4>& version) {
  return std::to_string(version[0]) + ", " + std::to_string(version[1]) + ", " + std::to_string(version[2]) + ", " +
         std::to_string(version[3]);
}

void WriteVersion(std::ostream& out) {
  const res::VersionInfo& info = res::GetVersionInfo();
  out << "1 VERSIONINFO\n";
  out << "FILEVERSION " << VersionNumbers(info.fileVersion) << "\n";
  out << "PRODUCTVERSION " << VersionNumbers(info.productVersion) << "\n";
  out << "FILEFLAGSMASK " << Hex(info.fileFlagsMask) << "\nFILEFLAGS " << Hex(info.fileFlags) << "\n";
  out << "FILEOS " << Hex(info.fileOs) << "\nFILETYPE " << Hex(info.fileType) << "\nFILESUBTYPE "
      << Hex(info.fileSubtype) << "\n";
  out << "BEGIN\n  BLOCK \"StringFileInfo\"\n  BEGIN\n    BLOCK " << QuotedName(info.stringTableKey) << "\n    BEGIN\n";
  for (const res::VersionString& entry : info.strings) {
    out << "      VALUE " << QuotedName(entry.name) << ", " << Quoted(entry.value) << "\n";
  }
  out << "    END\n  END\n  BLOCK \"VarFileInfo\"\n  BEGIN\n";
  out << "    VALUE \"Translation\", " << Hex(info.translationLanguage) << ", " << info.translationCodePage << "\n";
  out << "  END\nEND\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: make_resource_script OUTPUT.rc ART_FOLDER MANIFEST\n", stderr);
    return 64;
  }
  const std::string art = argv[2];
  std::ostringstream out;
  out << "// The resources of corvane.exe, written by make_resource_script from the\n"
         "// program's own: edit those, not this.\n\n";
  WriteLanguage(out, res::kLangEnglish);
  out << kProgramManifest << " " << kManifestType << " " << FileName(argv[3]) << "\n";
  // The icon exists in English alone.
  out << res::kIdiMainIcon << " ICON " << FileName(art + "/icon_128.ico") << "\n\n";
  for (const LANGID language : res::kLanguages) {
    WriteLanguage(out, language);
    WriteStrings(out, language);
    if (const std::optional<DialogTemplate> dialog = res::LoadDialogTemplate(res::kIddMainDialog, language)) {
      WriteDialog(out, *dialog);
    }
    out << res::kIdbInstallBadge << " BITMAP " << FileName(art + "/badge_203.bmp") << "\n";
    WriteVersion(out);
    out << "\n";
  }
  std::ofstream file(argv[1], std::ios::binary);
  file << out.str();
  file.close();
  if (!file) {
    std::fprintf(stderr, "make_resource_script: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
