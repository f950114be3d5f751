#include "tests/desktop/page_fixtures.h"

#include <zlib.h>

#include <cstdint>

#include "tests/common/zip_writer.h"

namespace corvane_test {
namespace {

void Put32Big(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void Put16Little(std::string& out, std::uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

void Put32Little(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// One PNG chunk: length, type, data, and the CRC-32 of type and data.
void PngChunk(std::string& out, const char* type, const std::string& data) {
  Put32Big(out, static_cast<std::uint32_t>(data.size()));
  const std::string typed = std::string(type, 4) + data;
  out += typed;
  Put32Big(out, Crc32(typed));
}

// A SWF tag: its code and length in the short form (up to 62 bytes) or
// the long one.
void SwfTag(std::string& out, std::uint16_t code, const std::string& body) {
  if (body.size() < 63) {
    Put16Little(out, static_cast<std::uint16_t>(code << 6 | body.size()));
  } else {
    Put16Little(out, static_cast<std::uint16_t>(code << 6 | 0x3F));
    Put32Little(out, static_cast<std::uint32_t>(body.size()));
  }
  out += body;
}

// The movie's frame size: a RECT of four 16-bit fields, in twips.
std::string SwfFrameRect(int width, int height) {
  constexpr int kBits = 16;
  const int fields[4] = {0, width * 20, 0, height * 20};
  std::vector<int> bits;
  for (int i = 4; i >= 0; --i) bits.push_back((kBits >> i) & 1);
  for (int field : fields) {
    for (int i = kBits - 1; i >= 0; --i) bits.push_back((field >> i) & 1);
  }
  while (bits.size() % 8 != 0) bits.push_back(0);
  std::string out;
  for (std::size_t i = 0; i < bits.size(); i += 8) {
    int byte = 0;
    for (std::size_t j = 0; j < 8; ++j) byte = byte << 1 | bits[i + j];
    out += static_cast<char>(byte);
  }
  return out;
}

// An action record with a body: code, 16-bit length, body.
std::string SwfAction(std::uint8_t code, const std::string& body) {
  std::string out(1, static_cast<char>(code));
  Put16Little(out, static_cast<std::uint16_t>(body.size()));
  return out + body;
}

std::string CString(const std::string& text) { return text + std::string(1, '\0'); }

}  // namespace

PackageFile Settings(const std::string& htmlName, int width, int height) {
  return {"PXSettings.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PXSettings><FlashVersion>6</FlashVersion><Width>" +
                                std::to_string(width) + "</Width><Height>" + std::to_string(height) +
                                "</Height><HtmlName>" + htmlName + "</HtmlName></PXSettings>\n"};
}

void WritePackage(const std::filesystem::path& path, const std::vector<PackageFile>& files) {
  ZipWriter zip;
  for (const PackageFile& file : files) zip.Add(file.name, file.bytes).flags = kFlagUtf8;
  zip.SetComment("Version2Encoding1");
  zip.WriteTo(path);
}

std::string PngPicture(int width, int height, const Rgb& colour) {
  std::string header;
  Put32Big(header, static_cast<std::uint32_t>(width));
  Put32Big(header, static_cast<std::uint32_t>(height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, truecolour, deflate, no filter, no interlace
  std::string rows;
  for (int y = 0; y < height; ++y) {
    rows += '\0';  // filter: none
    for (int x = 0; x < width; ++x) {
      rows += static_cast<char>(colour.red);
      rows += static_cast<char>(colour.green);
      rows += static_cast<char>(colour.blue);
    }
  }
  uLongf size = compressBound(static_cast<uLong>(rows.size()));
  std::string packed(size, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(rows.data()),
           static_cast<uLong>(rows.size()));
  packed.resize(size);
  std::string png("\x89PNG\r\n\x1a\n", 8);
  PngChunk(png, "IHDR", header);
  PngChunk(png, "IDAT", packed);
  PngChunk(png, "IEND", "");
  return png;
}

std::string SwfMovie(int width, int height, const Rgb& background, const std::string& actions) {
  std::string body = SwfFrameRect(width, height);
  Put16Little(body, 24 << 8);  // 24 frames a second, 8.8 fixed point
  Put16Little(body, 1);        // one frame
  SwfTag(body, 9, std::string{static_cast<char>(background.red), static_cast<char>(background.green),
                              static_cast<char>(background.blue)});  // SetBackgroundColor
  if (!actions.empty()) SwfTag(body, 12, actions + std::string(1, '\0'));  // DoAction, ActionEnd
  SwfTag(body, 1, "");  // ShowFrame
  SwfTag(body, 0, "");  // End
  std::string movie = "FWS";
  movie += static_cast<char>(8);  // version 8
  Put32Little(movie, static_cast<std::uint32_t>(8 + body.size()));
  return movie + body;
}

namespace swf {

std::string GetUrl(const std::string& url, const std::string& target) {
  return SwfAction(0x83, CString(url) + CString(target));  // ActionGetURL
}

std::string LoadVariables(const std::string& url) {
  // ActionPush of two strings (type 0), then ActionGetURL2 with the flag
  // that loads variables into a level.
  const std::string push = SwfAction(0x96, std::string(1, '\0') + CString(url) + std::string(1, '\0') + CString("_level0"));
  return push + SwfAction(0x9A, std::string(1, '\x01'));
}

}  // namespace swf
std::string SelfCheckingPage(const std::string& head, const std::string& checks, const std::string& body) {
  return R"html(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Package page</title>
<style>
html, body { margin: 0; height: 100%; background: #808080; font: 14px sans-serif; }
#movie { position: absolute; left: 20px; top: 60px; }
#side { position: absolute; left: 300px; top: 60px; width: 200px; height: 150px; border: 0; }
#next { position: absolute; left: 20px; top: 360px; width: 200px; height: 80px; display: block; background: #f0f0f0; }
</style>
<script>
var expected = )html" + checks + R"html(;
var results = {};
function Mark(name, passed) {
  if (!(name in results)) results[name] = !!passed;
  var failed = expected.filter(function (n) { return results[n] === false; });
  var waiting = expected.filter(function (n) { return !(n in results); });
  document.getElementById('status').textContent =
      failed.length ? 'failed: ' + failed.join(' ') : waiting.length ? 'waiting: ' + waiting.join(' ') : 'passed';
  document.body.style.background = failed.length ? '#c02020' : waiting.length ? '#808080' : '#20c040';
}
</script>
)html" + head + R"html(
</head>
<body onload="RunChecks()">
<div id="status">waiting</div>
<div id="probe"></div>
)html" + body + R"html(
</body></html>
)html";
}

std::string SidePage() {
  return R"html(<!DOCTYPE html>
<html><head><title>side</title><script>
function Go() { return document.title; }
window.onload = function () { parent.FromSide(document.title); };
</script></head><body style="background: #e0e0e0">side</body></html>
)html";
}

std::string LinkedPage() {
  return R"html(<!DOCTYPE html>
<html><head><title>linked</title></head><body style="margin: 0; background: #2040c0"></body></html>
)html";
}

}  // namespace corvane_test
