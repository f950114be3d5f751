/*
 * Makes the contents of test packages in memory, with no sample files: settings, pictures, sounds,
 * videos, Flash movies and HTML pages, each returned as a string of bytes that WritePackage can
 * put into a ZIP archive on disk. The binary formats are built from the inside out, because a PNG
 * chunk or EBML element begins with the size of data that must already be finished. The HTML pages
 * paint their results as colours, which the helpers at the end read back from a screenshot.
 * CheckBoxes and CheckBoxY share one layout, 40 pixels a row, and must change together.
 */
#include "tests/desktop/page_fixtures.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "tests/common/zip_writer.h"
#include "tools/swf/swf_movie.h"

namespace corvane_test {
namespace {

// Most significant byte first, as PNG and EBML want it: 13 becomes 00 00 00 0D.
void Put32Big(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// Least significant byte first, as RIFF wants it: 8000 (0x1F40) becomes 40 1F.
void Put16Little(std::string& out, std::uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

void Put32Little(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// One PNG chunk: length, type, data, and the CRC-32 of type and data.
void PngChunk(std::string& out, const char* type, const std::string& data) {
  // The length counts the data alone, not the type or the CRC, so an empty IEND has length 0 but
  // still a CRC over its four type bytes.
  Put32Big(out, static_cast<std::uint32_t>(data.size()));
  const std::string typed = std::string(type, 4) + data;
  out += typed;
  Put32Big(out, Crc32(typed));
}

}  // namespace

// The HTML name goes into the XML as it is, so it must already be valid XML text.
PackageFile Settings(const std::string& htmlName, int width, int height, int flashVersion) {
  return {"PXSettings.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PXSettings><FlashVersion>" +
                                std::to_string(flashVersion) + "</FlashVersion><Width>" + std::to_string(width) +
                                "</Width><Height>" + std::to_string(height) + "</Height><HtmlName>" + htmlName +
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
  // The length is given because the bytes hold zeros, at which a plain C string would end.
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, truecolour, deflate, no filter, no interlace
  std::string rows;
  for (int y = 0; y < height; ++y) {
    // Every row starts with its own filter byte, so a picture 2 wide and 1 high has 1 + 2 * 3 = 7
    // bytes before compression.
    rows += '\0';  // filter: none
    for (int x = 0; x < width; ++x) {
      rows += static_cast<char>(colour.red);
      rows += static_cast<char>(colour.green);
      rows += static_cast<char>(colour.blue);
    }
  }
  // The bound is the worst case, so the buffer is large enough even if the data grows. compress
  // then sets size to what it used, and the resize below cuts off the rest, which would otherwise
  // end up in the IDAT chunk.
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

// A 440 Hz tone in 16-bit mono. One second is 8000 samples, so 16000 bytes of data and a file of
// 16044 bytes.
std::string WavSound(int seconds) {
  constexpr std::uint32_t kRate = 8000;
  const std::uint32_t samples = kRate * static_cast<std::uint32_t>(seconds);
  std::string wav = "RIFF";
  // RIFF counts all that follows this field: 4 bytes of WAVE, 24 of the format chunk, 8 of the
  // data chunk's header, then the samples. 4 + 24 + 8 gives the 36.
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
    // Through the signed type first: a negative double converted straight to an unsigned integer
    // is undefined, while -1 as int16 becomes FF FF as it should.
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
    // Skips leading zero bytes only, since the test looks at all the bits still left: 0x4286 is
    // written as 42 86, 0xA3 as one byte.
    if ((id >> shift) != 0) element += static_cast<char>((id >> shift) & 0xFF);
  }
  element += '\x01';  // a size of eight bytes: the marker, then seven
  // Always eight bytes, even for small data: 4 bytes of data give 01 00 00 00 00 00 00 04. EBML
  // allows sizes longer than they need be, which spares working out the shortest form.
  for (int shift = 48; shift >= 0; shift -= 8) element += static_cast<char>((data.size() >> shift) & 0xFF);
  return element + data;
}

// Always four bytes of data; EBML lets an unsigned integer have leading zeros.
std::string EbmlUnsigned(std::uint32_t id, std::uint32_t value) {
  std::string data;
  Put32Big(data, value);
  return Ebml(id, data);
}

}  // namespace

// An uncompressed video of one colour, ten frames a second, with each frame in a cluster of its
// own. Width and height must be even, as I420 keeps one chroma sample for each block of 2 by 2
// pixels. The whole file is held in memory: at 320 by 240 a frame is 115200 bytes, so a second
// takes over a megabyte.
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
  // Copies the float's bits, since a cast would convert its value; Put32Big then writes them in
  // EBML's byte order.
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
  // Planar: all of Y, then U, then V, the last two a quarter of the size each.
  const std::string frame = std::string(pixels, y) + std::string(pixels / 4, u) + std::string(pixels / 4, v);
  std::string clusters;
  for (int i = 0; i < seconds * kFramesPerSecond; ++i) {
    std::string block("\x81\x00\x00\x80", 4);  // track 1, at the cluster's time, a key frame
    // The time is in milliseconds, by the TimecodeScale above: frame 7 is at 7 * 1000 / 10 = 700.
    // As the cluster carries it, the block's own offset stays 0.
    clusters +=
        Ebml(0x1F43B675, EbmlUnsigned(0xE7, static_cast<std::uint32_t>(i * 1000 / kFramesPerSecond)) +  // Timecode
                             Ebml(0xA3, block + frame));                                                // SimpleBlock
  }
  // The tracks come before the clusters, so that a reader going straight through knows the codec
  // and size before the first frame.
  return header + Ebml(0x18538067, info + tracks + clusters);  // Segment
}

namespace {

// Packs the colour as 0xRRGGBB: red 0x40, green 0x60 and blue 0x80 give 0x406080.
swf::Colour SwfColour(const Rgb& colour) {
  return static_cast<swf::Colour>(colour.red << 16 | colour.green << 8 | colour.blue);
}

}  // namespace

std::string SwfMovie(int width, int height, const Rgb& background, const swf::Actions& actions) {
  swf::Movie movie(8, width, height);
  movie.Background(SwfColour(background));
  // The actions are added before ShowFrame so that they belong to the first frame and run without
  // a click.
  if (!actions.Empty()) movie.Do(actions);
  movie.ShowFrame();
  return movie.Bytes();
}

// The button covers the whole stage in the background's colour, so a click anywhere on the movie
// hits it. Unlike in SwfMovie, the actions belong to the button and not to the frame.
std::string SwfButtonMovie(int width, int height, const Rgb& button, const swf::Actions& actions) {
  swf::Movie movie(8, width, height);
  movie.Background(SwfColour(button));
  const swf::CharacterId shape = movie.DefineRectangle(SwfColour(button), width, height);
  movie.Place(1, movie.DefineButton(shape, actions));
  movie.ShowFrame();
  return movie.Bytes();
}

// Each name becomes both the element's id and its text, unescaped, so it must be plain text and
// unique on the page.
std::string CheckBoxes(const std::vector<std::string>& names) {
  std::string boxes;
  for (std::size_t i = 0; i < names.size(); ++i) {
    boxes += "<DIV class=\"check\" id=\"" + names[i] + "\" style=\"top: " + std::to_string(20 + 40 * i) + "px\">" +
             names[i] + "</DIV>\n";
  }
  return boxes;
}

// A point 15 pixels below the top that CheckBoxes gives the same index: box 2 starts at 100 and is
// read at 115.
int CheckBoxY(std::size_t index) { return 35 + 40 * static_cast<int>(index); }

// Any colour but the waiting one counts as an answer, a failure too, so this serves for waiting;
// ExpectChecksPassed judges the result.
bool CheckAnswered(const Screenshot& shot, std::size_t index) {
  return !(shot.Pixel(kCheckBoxX, CheckBoxY(index)) == kPageWaiting);
}

// The checks must be in the order given to CheckBoxes, as a box is found by its index alone. A
// failed box does not stop the loop, so one run reports them all.
void ExpectChecksPassed(const Screenshot& page, const std::vector<std::string>& checks, const std::string& name) {
  for (std::size_t i = 0; i < checks.size(); ++i) {
    const Rgb colour = page.Pixel(kCheckBoxX, CheckBoxY(i));
    EXPECT_EQ(ToText(colour), ToText(kPagePassed))
        << checks[i] << (colour == kPageFailed ? " failed" : " did not answer") << "; see " << ScreenshotPath(name);
  }
}

// The checks are pasted in as a JavaScript array of names, and head or body must define RunChecks,
// which the page calls on load. Mark keeps the first result for a name and paints the page: with
// ['a', 'b'], a pass for a leaves it grey, then a failure for b turns it red, and a later pass for
// b changes nothing. It turns green only when all the expected names have passed. Mark writes to
// the status element, so it can't be called before the body has that element.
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

// Meant for a frame: on load it calls FromSide in its parent, which must be defined by then and
// reachable from the frame's origin.
std::string SidePage() {
  return R"html(<!DOCTYPE html>
<html><head><title>side</title><script>
function Go() { return document.title; }
window.onload = function () { parent.FromSide(document.title); };
</script></head><body style="background: #e0e0e0">side</body></html>
)html";
}

// Its blue is none of the colours Mark paints, so a single pixel tells this page from a
// self-checking one.
std::string LinkedPage() {
  return R"html(<!DOCTYPE html>
<html><head><title>linked</title></head><body style="margin: 0; background: #2040c0"></body></html>
)html";
}

}  // namespace corvane_test
