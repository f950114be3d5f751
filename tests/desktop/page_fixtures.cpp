#include "tests/desktop/page_fixtures.h"

#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstring>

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

// Bit fields, most significant bit first, as SWF packs them.
class SwfBits {
 public:
  void Unsigned(int value, int count) {
    for (int i = count - 1; i >= 0; --i) m_bits.push_back((value >> i) & 1);
  }
  void Signed(int value, int count) { Unsigned(value & ((1 << count) - 1), count); }
  std::string Bytes() const {
    std::string out;
    for (std::size_t i = 0; i < m_bits.size(); i += 8) {
      int byte = 0;
      for (std::size_t j = i; j < i + 8; ++j) byte = byte << 1 | (j < m_bits.size() ? m_bits[j] : 0);
      out += static_cast<char>(byte);
    }
    return out;
  }

 private:
  std::vector<int> m_bits;
};

// Every coordinate here fits in 16 signed bits.
constexpr int kSwfBits = 16;

// A RECT of `width` by `height` pixels at the origin, in twips.
std::string SwfRect(int width, int height) {
  SwfBits bits;
  bits.Unsigned(kSwfBits, 5);
  for (int field : {0, width * 20, 0, height * 20}) bits.Signed(field, kSwfBits);
  return bits.Bytes();
}

// DefineShape: a rectangle of `width` by `height` pixels at the origin,
// filled with one colour.
std::string SwfRectangleShape(std::uint16_t id, int width, int height, const Rgb& colour) {
  std::string body;
  Put16Little(body, id);
  body += SwfRect(width, height);
  body += std::string{1, '\0', static_cast<char>(colour.red), static_cast<char>(colour.green),
                      static_cast<char>(colour.blue)};  // one solid fill style
  body += '\0';                                         // no line styles
  SwfBits bits;
  bits.Unsigned(1, 4);         // NumFillBits
  bits.Unsigned(0, 4);         // NumLineBits
  bits.Unsigned(0b000101, 6);  // style change: fill style 1 and a move to the origin
  bits.Unsigned(kSwfBits, 5);
  bits.Signed(0, kSwfBits);
  bits.Signed(0, kSwfBits);
  bits.Unsigned(1, 1);  // FillStyle1
  const int edges[4][2] = {{width * 20, 0}, {0, height * 20}, {-width * 20, 0}, {0, -height * 20}};
  for (const auto& edge : edges) {
    bits.Unsigned(0b11, 2);          // a straight edge
    bits.Unsigned(kSwfBits - 2, 4);  // NumBits
    bits.Unsigned(1, 1);             // GeneralLineFlag
    bits.Signed(edge[0], kSwfBits);
    bits.Signed(edge[1], kSwfBits);
  }
  bits.Unsigned(0, 6);  // EndShapeRecord
  return body + bits.Bytes();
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
  return {"PXSettings.xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PXSettings><FlashVersion>6</FlashVersion><Width>" +
              std::to_string(width) + "</Width><Height>" + std::to_string(height) + "</Height><HtmlName>" + htmlName +
              "</HtmlName></PXSettings>\n"};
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

std::string WavSound(int seconds) {
  constexpr std::uint32_t kRate = 8000;
  const std::uint32_t samples = kRate * static_cast<std::uint32_t>(seconds);
  std::string wav = "RIFF";
  Put32Little(wav, 36 + samples * 2);
  wav += "WAVEfmt ";
  Put32Little(wav, 16);         // the format chunk's size
  Put16Little(wav, 1);          // PCM
  Put16Little(wav, 1);          // one channel
  Put32Little(wav, kRate);      // samples a second
  Put32Little(wav, kRate * 2);  // bytes a second
  Put16Little(wav, 2);          // bytes a sample
  Put16Little(wav, 16);         // bits a sample
  wav += "data";
  Put32Little(wav, samples * 2);
  for (std::uint32_t i = 0; i < samples; ++i) {
    const double value = 4000.0 * std::sin(2.0 * M_PI * 440.0 * i / kRate);
    Put16Little(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
  }
  return wav;
}

namespace {

// An EBML element: its ID (as its bytes are written), its size in eight
// bytes, and its data.
std::string Ebml(std::uint32_t id, const std::string& data) {
  std::string element;
  for (int shift = 24; shift >= 0; shift -= 8) {
    if ((id >> shift) != 0) element += static_cast<char>((id >> shift) & 0xFF);
  }
  element += '\x01';  // a size of eight bytes: the marker, then seven
  for (int shift = 48; shift >= 0; shift -= 8) element += static_cast<char>((data.size() >> shift) & 0xFF);
  return element + data;
}

std::string EbmlUnsigned(std::uint32_t id, std::uint32_t value) {
  std::string data;
  Put32Big(data, value);
  return Ebml(id, data);
}

}  // namespace

std::string MatroskaVideo(int width, int height, int seconds, const Rgb& colour) {
  constexpr int kFramesPerSecond = 10;
  const std::string header = Ebml(0x1A45DFA3, EbmlUnsigned(0x4286, 1) +       // EBMLVersion
                                                  EbmlUnsigned(0x42F7, 1) +   // EBMLReadVersion
                                                  EbmlUnsigned(0x42F2, 4) +   // EBMLMaxIDLength
                                                  EbmlUnsigned(0x42F3, 8) +   // EBMLMaxSizeLength
                                                  Ebml(0x4282, "matroska") +  // DocType
                                                  EbmlUnsigned(0x4287, 2) +   // DocTypeVersion
                                                  EbmlUnsigned(0x4285, 2));   // DocTypeReadVersion
  std::string duration;                                                       // a 32-bit float of milliseconds
  const float milliseconds = static_cast<float>(seconds * 1000);
  std::uint32_t bits = 0;
  std::memcpy(&bits, &milliseconds, sizeof bits);
  Put32Big(duration, bits);
  const std::string info = Ebml(0x1549A966, EbmlUnsigned(0x2AD7B1, 1000000) +    // TimecodeScale: milliseconds
                                                Ebml(0x4489, duration) +         // Duration
                                                Ebml(0x4D80, "corvane tests") +  // MuxingApp
                                                Ebml(0x5741, "corvane tests"));  // WritingApp
  const std::string video = Ebml(0xE0, EbmlUnsigned(0xB0, static_cast<std::uint32_t>(width)) +       // PixelWidth
                                           EbmlUnsigned(0xBA, static_cast<std::uint32_t>(height)) +  // PixelHeight
                                           Ebml(0x2EB524, "I420"));                                  // ColourSpace
  const std::string tracks = Ebml(0x1654AE6B, Ebml(0xAE, EbmlUnsigned(0xD7, 1) +                     // TrackNumber
                                                             EbmlUnsigned(0x73C5, 1) +               // TrackUID
                                                             EbmlUnsigned(0x83, 1) +                 // TrackType: video
                                                             Ebml(0x86, "V_UNCOMPRESSED") +          // CodecID
                                                             video));
  // BT.601 studio range, as I420 frames carry it.
  const auto y = static_cast<char>(16 + (66 * colour.red + 129 * colour.green + 25 * colour.blue + 128) / 256);
  const auto u = static_cast<char>(128 + (-38 * colour.red - 74 * colour.green + 112 * colour.blue + 128) / 256);
  const auto v = static_cast<char>(128 + (112 * colour.red - 94 * colour.green - 18 * colour.blue + 128) / 256);
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  const std::string frame = std::string(pixels, y) + std::string(pixels / 4, u) + std::string(pixels / 4, v);
  std::string clusters;
  for (int i = 0; i < seconds * kFramesPerSecond; ++i) {
    std::string block("\x81\x00\x00\x80", 4);  // track 1, at the cluster's time, a key frame
    clusters +=
        Ebml(0x1F43B675, EbmlUnsigned(0xE7, static_cast<std::uint32_t>(i * 1000 / kFramesPerSecond)) +  // Timecode
                             Ebml(0xA3, block + frame));                                                // SimpleBlock
  }
  return header + Ebml(0x18538067, info + tracks + clusters);  // Segment
}

namespace {

// A one-frame movie of these tags.
std::string SwfOfTags(int width, int height, const Rgb& background, const std::string& tags) {
  std::string body = SwfRect(width, height);
  Put16Little(body, 24 << 8);  // 24 frames a second, 8.8 fixed point
  Put16Little(body, 1);        // one frame
  SwfTag(body, 9,
         std::string{static_cast<char>(background.red), static_cast<char>(background.green),
                     static_cast<char>(background.blue)});  // SetBackgroundColor
  body += tags;
  SwfTag(body, 1, "");  // ShowFrame
  SwfTag(body, 0, "");  // End
  std::string movie = "FWS";
  movie += static_cast<char>(8);  // version 8
  Put32Little(movie, static_cast<std::uint32_t>(8 + body.size()));
  return movie + body;
}

}  // namespace

std::string SwfMovie(int width, int height, const Rgb& background, const std::string& actions) {
  std::string tags;
  if (!actions.empty()) SwfTag(tags, 12, actions + std::string(1, '\0'));  // DoAction, ActionEnd
  return SwfOfTags(width, height, background, tags);
}

std::string SwfButtonMovie(int width, int height, const Rgb& button, const std::string& actions) {
  std::string tags;
  SwfTag(tags, 2, SwfRectangleShape(1, width, height, button));
  // DefineButton2: one record showing the shape in every state and as the
  // area that is hit, then the actions for a release over the button.
  std::string records;
  records += '\x0F';        // hit test, down, over and up states
  Put16Little(records, 1);  // the shape
  Put16Little(records, 1);  // depth
  records += '\0';          // MATRIX: no scale, no rotation, no translation
  records += '\0';          // CXFORMWITHALPHA: no terms
  records += '\0';          // CharacterEndFlag
  std::string button2;
  Put16Little(button2, 2);                                               // the button's id
  button2 += '\0';                                                       // not a menu
  Put16Little(button2, static_cast<std::uint16_t>(2 + records.size()));  // ActionOffset
  button2 += records;
  Put16Little(button2, 0);  // the last condition
  button2 += '\x08';        // CondOverDownToOverUp: released over the button
  button2 += '\0';
  button2 += actions + std::string(1, '\0');
  SwfTag(tags, 34, button2);
  SwfTag(tags, 26, std::string("\x06\x01\x00\x02\x00\x00", 6));  // PlaceObject2: the button at depth 1
  return SwfOfTags(width, height, button, tags);
}

namespace swf {

std::string GetUrl(const std::string& url, const std::string& target) {
  return SwfAction(0x83, CString(url) + CString(target));  // ActionGetURL
}

std::string LoadVariables(const std::string& url) {
  // ActionPush of two strings (type 0), then ActionGetURL2 with the flag
  // that loads variables into a level.
  const std::string push =
      SwfAction(0x96, std::string(1, '\0') + CString(url) + std::string(1, '\0') + CString("_level0"));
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
var expected = )html" +
         checks + R"html(;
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
)html" + head +
         R"html(
</head>
<body onload="RunChecks()">
<div id="status">waiting</div>
<div id="probe"></div>
)html" + body +
         R"html(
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
