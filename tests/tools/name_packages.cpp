// Writes the packages that mvktool is tried on under Wine: entry names in
// the OEM code page 437 and in UTF-8, each with settings that name its
// entry page by its non-ASCII name. Usage: name_packages FOLDER

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/common/zip_writer.h"

namespace {

std::string Settings(const std::string& declaration, const std::string& htmlName) {
  return "<?xml version=\"1.0\" encoding=\"" + declaration +
         "\"?>\n<PXSettings><FlashVersion>6</FlashVersion><Width>640</Width><Height>480</Height><HtmlName>" + htmlName +
         "</HtmlName></PXSettings>\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: name_packages FOLDER\n", stderr);
    return 64;
  }
  const std::filesystem::path folder = argv[1];

  // OEM 437: 0x81 is u with diaeresis, 0x94 o with diaeresis; the settings
  // name the page in windows-1252, as the name is once extracted.
  corvane_test::ZipWriter oem;
  oem.SetComment("Version2 Encoding0");
  oem.Add("PXSettings.xml", Settings("windows-1252",
                                     "\xFC"
                                     "ber.html"));
  oem.Add(
      "docs\\\x81"
      "ber.html",
      "<html><body>oem</body></html>");
  oem.Add("\x94l.txt", "oil");
  oem.WriteTo(folder / "oem437.mvk");

  corvane_test::ZipWriter utf8;
  utf8.SetComment("Version2 Encoding1");
  utf8.Add("PXSettings.xml", Settings("UTF-8", "\xE6\x97\xA5\xE6\x9C\xAC.html"));
  utf8.Add("\xE6\x97\xA5\xE6\x9C\xAC.html", "<html><body>utf-8</body></html>");
  utf8.Add(
      "Gr\xC3\xB6\xC3\x9F"
      "e.txt",
      "size");
  utf8.WriteTo(folder / "utf8.mvk");
  return 0;
}
