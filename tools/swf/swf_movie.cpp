/*
 * Builds a movie as a growing string of tags and puts the file header before it at the end.
 * Methods that add a tag go through Timeline::Append, which also tracks the frames shown, whether
 * one is still open, and the highest SWF version needed so far. The Define methods take an id from
 * NextId, append the definition and return the id for later tags to refer to. Sprites, frame
 * actions and button actions pass their own version needs up to the timeline that holds them, so
 * the single check in Movie::Bytes() covers nested content too.
 */
#include "tools/swf/swf_movie.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/swf/swf_bits.h"

namespace swf {
namespace {

// PutU16 keeps only the low 16 bits, so 65536 would be written as 0; callers check here before
// they write.
void CheckU16(int value, const char* what) {
  if (value < 0 || value > 0xFFFF) throw std::invalid_argument(std::string(what) + " is out of range");
}

// RGB: red, green, blue.
std::string RgbBytes(Colour colour) {
  // PutU8 would silently drop a fourth byte, such as an alpha, so it is refused here.
  if (colour > 0xFFFFFF) throw std::invalid_argument("a colour is 0xRRGGBB");
  std::string out;
  for (int shift = 16; shift >= 0; shift -= 8) PutU8(out, colour >> shift);
  return out;
}

// PlaceObject2's flags.
constexpr unsigned kPlaceMove = 0x01;
constexpr unsigned kPlaceHasCharacter = 0x02;
constexpr unsigned kPlaceHasMatrix = 0x04;
constexpr unsigned kPlaceHasName = 0x20;

}  // namespace

// Its code and length in one 16-bit field for bodies up to 62 bytes, or the
// code with 0x3F and a 32-bit length.
std::string TagBytes(std::uint16_t code, const std::string& body) {
  if (code > 0x3FF) throw std::invalid_argument("a tag code past 1023");
  std::string out;
  // A length field of 0x3F marks the long form, so a body of exactly 63 bytes must use it as well.
  // Code 9 with 3 bytes gives 9 << 6 | 3 = 0x0243, stored as 43 02.
  if (body.size() < 0x3F) {
    PutU16(out, static_cast<unsigned>(code << 6 | body.size()));
  } else {
    PutU16(out, static_cast<unsigned>(code << 6 | 0x3F));
    PutU32(out, static_cast<std::uint32_t>(body.size()));
  }
  return out + body;
}

void Timeline::Needs(int version, const std::string& what) {
  // Strictly greater, so among equals the first one to need the version keeps its name for the
  // error in Movie::Bytes().
  if (version > m_nVersion) {
    m_nVersion = version;
    m_strNewest = what;
  }
}

void Timeline::Append(std::uint16_t code, const std::string& body, int version, const std::string& what) {
  m_tags += TagBytes(code, body);
  Needs(version, what);
  if (code == kTagShowFrame) {
    ++m_nFrames;
    m_bOpenFrame = false;
  } else {
    // Any other tag, a definition included, leaves a frame open, which Tags() then closes.
    m_bOpenFrame = true;
  }
}

Timeline& Timeline::Tag(std::uint16_t code, const std::string& body, int version) {
  Append(code, body, version, "tag " + std::to_string(code));
  return *this;
}

Timeline& Timeline::Place(int depth, CharacterId character, Point at, const std::string& name) {
  CheckU16(depth, "a depth");
  std::string body;
  // The flags announce which fields follow, so the optional name must be written under the same
  // condition that sets its flag. Without kPlaceMove the tag puts a new character at the depth.
  PutU8(body, kPlaceHasCharacter | kPlaceHasMatrix | (name.empty() ? 0 : kPlaceHasName));
  PutU16(body, static_cast<unsigned>(depth));
  PutU16(body, character);
  body += Translation(ToTwips(at.x), ToTwips(at.y));
  if (!name.empty()) PutString(body, name);
  Append(kTagPlaceObject2, body, 3, "PlaceObject2");
  return *this;
}

Timeline& Timeline::Move(int depth, Point to) {
  CheckU16(depth, "a depth");
  std::string body;
  // Without a character field the one already at this depth stays. The matrix replaces the old
  // one, so `to` is a position and not a distance from the last place.
  PutU8(body, kPlaceHasMatrix | kPlaceMove);
  PutU16(body, static_cast<unsigned>(depth));
  body += Translation(ToTwips(to.x), ToTwips(to.y));
  Append(kTagPlaceObject2, body, 3, "PlaceObject2");
  return *this;
}

Timeline& Timeline::Remove(int depth) {
  CheckU16(depth, "a depth");
  std::string body;
  PutU16(body, static_cast<unsigned>(depth));
  Append(kTagRemoveObject2, body, 3, "RemoveObject2");
  return *this;
}

Timeline& Timeline::Label(const std::string& name) {
  std::string body;
  PutString(body, name);
  Append(kTagFrameLabel, body, 3, "FrameLabel");
  return *this;
}

Timeline& Timeline::Do(const Actions& actions) {
  // The terminator is built by count because appending the literal "\0" would add nothing.
  Append(kTagDoAction, actions.Bytes() + std::string(1, '\0'), 3, "DoAction");  // ActionEnd
  // Comes on top of the tag's own SWF 3: a list that needs SWF 5 raises the timeline to 5 under
  // the action's name.
  Needs(actions.Version(), actions.NewestAction());
  return *this;
}

Timeline& Timeline::ShowFrame() {
  Append(kTagShowFrame, {}, 1, "ShowFrame");
  return *this;
}

std::string Timeline::Tags() const {
  std::string tags = m_tags;
  // Works on a copy, so the timeline can still grow after its bytes were taken. The last frame
  // needs no ShowFrame() from the caller, and one that was shown is not shown twice.
  if (m_bOpenFrame) tags += TagBytes(kTagShowFrame, {});
  return tags + TagBytes(kTagEnd, {});
}

Movie::Movie(int version, int width, int height) : m_nSwfVersion(version), m_nWidth(width), m_nHeight(height) {
  if (version < 1 || version > 0xFF) throw std::invalid_argument("no SWF version " + std::to_string(version));
  if (width <= 0 || height <= 0) throw std::invalid_argument("a stage of no size");
}

Movie& Movie::FrameRate(double framesPerSecond) {
  // The header stores the rate as 8.8 fixed point, whose whole part ends at 255. The negated test
  // also refuses NaN.
  if (!(framesPerSecond > 0 && framesPerSecond < 256)) throw std::invalid_argument("a frame rate out of range");
  m_dFrameRate = framesPerSecond;
  return *this;
}

Movie& Movie::Compressed(bool compressed) {
  m_bCompressed = compressed;
  return *this;
}

Movie& Movie::FileAttributes(std::uint32_t flags) {
  // Kept aside and not appended, because Bytes() has to write this tag ahead of the others
  // whenever it was set. A second call replaces the flags.
  m_optFileAttributes = flags;
  Needs(8, "FileAttributes");
  return *this;
}

Movie& Movie::Background(Colour colour) {
  Append(kTagSetBackgroundColor, RgbBytes(colour), 1, "SetBackgroundColor");
  return *this;
}

CharacterId Movie::NextId() {
  // Ids are written as 16 bits, so the count stops here before one could wrap and repeat.
  if (m_nLastId == 0xFFFF) throw std::invalid_argument("more than 65535 characters");
  return ++m_nLastId;
}

CharacterId Movie::DefineShape(Colour fill, const std::vector<Point>& polygon) {
  if (polygon.size() < 3) throw std::invalid_argument("a shape of fewer than three points");
  std::vector<std::pair<int, int>> points;
  for (const Point& p : polygon) points.emplace_back(ToTwips(p.x), ToTwips(p.y));
  const auto [xMin, xMax] =
      std::minmax_element(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const auto [yMin, yMax] = std::minmax_element(points.begin(), points.end(),
                                                [](const auto& a, const auto& b) { return a.second < b.second; });
  // Taken after the points are checked and converted; a throw further down uses up the id but adds
  // no tag.
  const CharacterId id = NextId();
  std::string body;
  PutU16(body, id);
  body += Rect(xMin->first, xMax->first, yMin->second, yMax->second);
  PutU8(body, 1);     // one fill style:
  PutU8(body, 0x00);  // solid
  body += RgbBytes(fill);
  PutU8(body, 0);  // no line styles
  BitWriter bits;
  // One fill style needs one bit for its index, which is why FillStyle1 below is a single bit.
  // With no line styles their index takes none.
  bits.Unsigned(1, 4);  // NumFillBits
  bits.Unsigned(0, 4);  // NumLineBits
  // A style change: to the first point, with fill style 1 on the left.
  bits.Unsigned(0, 1);  // TypeFlag: not an edge
  bits.Unsigned(0, 1);  // StateNewStyles
  bits.Unsigned(0, 1);  // StateLineStyle
  bits.Unsigned(1, 1);  // StateFillStyle1
  bits.Unsigned(0, 1);  // StateFillStyle0
  bits.Unsigned(1, 1);  // StateMoveTo
  const int moveBits = SignedBits({points[0].first, points[0].second});
  bits.Unsigned(static_cast<std::uint32_t>(moveBits), 5);
  bits.Signed(points[0].first, moveBits);
  bits.Signed(points[0].second, moveBits);
  bits.Unsigned(1, 1);  // FillStyle1
  // Straight edges round the polygon and back to its start.
  for (std::size_t i = 0; i < points.size(); ++i) {
    const auto& from = points[i];
    // The modulo joins the last point to the first, so callers don't repeat the start to close the
    // outline.
    const auto& to = points[(i + 1) % points.size()];
    const int dx = to.first - from.first;
    const int dy = to.second - from.second;
    // The field holds the count less 2, so a smaller count can't be stored. For an edge of 10
    // pixels, 200 twips need 9 bits and 7 is written.
    const int count = std::max(SignedBits({dx, dy}), 2);
    // Four bits hold at most 15, hence 17 bits, or 65535 twips: an edge may run about 3276 pixels
    // along each axis.
    if (count > 17) throw std::invalid_argument("a shape's edge is too long");
    bits.Unsigned(1, 1);  // TypeFlag: an edge
    bits.Unsigned(1, 1);  // StraightFlag
    bits.Unsigned(static_cast<std::uint32_t>(count - 2), 4);
    // Both distances are written even for level and upright edges, which spares the shorter forms
    // their own cases.
    bits.Unsigned(1, 1);  // GeneralLineFlag
    bits.Signed(dx, count);
    bits.Signed(dy, count);
  }
  // Type flag 0 with all five state flags clear; a style change has at least one of them set,
  // which tells the two apart.
  bits.Unsigned(0, 6);  // EndShapeRecord
  Append(kTagDefineShape, body + bits.Bytes(), 1, "DefineShape");
  return id;
}

CharacterId Movie::DefineRectangle(Colour fill, double width, double height) {
  return DefineShape(fill, {{0, 0}, {width, 0}, {width, height}, {0, height}});
}

CharacterId Movie::DefineSprite(const Timeline& clip) {
  const CharacterId id = NextId();
  std::string body;
  PutU16(body, id);
  PutU16(body, static_cast<unsigned>(clip.FrameCount()));
  // The clip's tags are copied as they are now, its End tag included; later changes to the clip
  // don't reach this sprite.
  body += clip.Tags();
  Append(kTagDefineSprite, body, 3, "DefineSprite");
  Needs(clip.Version(), clip.Newest());
  return id;
}

CharacterId Movie::DefineDeviceFont(const std::string& name) {
  if (name.empty() || name.size() > 0xFF) throw std::invalid_argument("a font's name of 1 to 255 bytes");
  const CharacterId id = NextId();
  std::string body;
  PutU16(body, id);
  PutU8(body, 0x04);  // FontFlagsWideCodes, as every SWF from 6 has it; no layout, plain
  PutU8(body, 0);     // no language
  PutU8(body, static_cast<unsigned>(name.size()));
  body += name;
  PutU16(body, 0);  // no glyphs: the machine's font draws the letters
  PutU16(body, 0);  // CodeTableOffset
  Append(kTagDefineFont2, body, 3, "DefineFont2");
  return id;
}

CharacterId Movie::DefineTextField(const TextField& field) {
  const CharacterId id = NextId();
  std::string body;
  PutU16(body, id);
  body += Rect(0, ToTwips(field.width), 0, ToTwips(field.height));
  // HasText, ReadOnly, HasTextColor, HasFont; then NoSelect.
  PutU8(body, (field.text.empty() ? 0u : 0x80u) | 0x08u | 0x04u | (field.font != 0 ? 0x01u : 0u));
  PutU8(body, 0x10);
  // Has to agree with the HasFont flag above, or the reader would take the fields after it from
  // the wrong bytes. Font 0 means none, and the size is then ignored.
  if (field.font != 0) {
    PutU16(body, field.font);
    const int size = ToTwips(field.size);
    CheckU16(size, "a text size");
    PutU16(body, static_cast<unsigned>(size));
  }
  body += RgbBytes(field.colour);
  PutU8(body, 0xFF);  // opaque
  // Written even when empty, as a lone NUL, since no flag says whether it is there; the text has a
  // flag and is left out.
  PutString(body, field.variable);
  if (!field.text.empty()) PutString(body, field.text);
  Append(kTagDefineEditText, body, 4, "DefineEditText");
  return id;
}

CharacterId Movie::DefineButton(CharacterId shape, const Actions& onRelease) {
  const CharacterId id = NextId();
  // One record: the shape in the up, over and down states and as the area
  // that is hit, at depth 1, not moved, colours as they are.
  std::string records;
  PutU8(records, 0x0F);  // ButtonStateHitTest, Down, Over, Up
  PutU16(records, shape);
  PutU16(records, 1);  // depth
  records += Translation(0, 0);
  PutU8(records, 0);  // CXFORMWITHALPHA without terms
  PutU8(records, 0);  // CharacterEndFlag
  std::string body;
  PutU16(body, id);
  PutU8(body, 0);                                           // a push button, not a menu
  // Counted from the offset field itself, so its own 2 bytes are included: the 8 bytes of records
  // give 10.
  PutU16(body, static_cast<unsigned>(2 + records.size()));  // ActionOffset: to the conditions
  body += records;
  PutU16(body, 0);     // the last condition
  PutU16(body, 0x08);  // CondOverDownToOverUp: released over the button
  body += onRelease.Bytes() + std::string(1, '\0');
  Append(kTagDefineButton2, body, 3, "DefineButton2");
  // The actions sit inside the button's tag, where Append can't see what they need.
  Needs(onRelease.Version(), onRelease.NewestAction());
  return id;
}

std::string Movie::Bytes() const {
  // Checked only here, so the movie can be built in any order. A text field in a SWF 3 movie gives
  // "DefineEditText needs SWF 4, the movie is SWF 3".
  if (Version() > m_nSwfVersion) {
    throw std::invalid_argument(Newest() + " needs SWF " + std::to_string(Version()) + ", the movie is SWF " +
                                std::to_string(m_nSwfVersion));
  }
  if (m_bCompressed && m_nSwfVersion < 6) throw std::invalid_argument("a compressed movie needs SWF 6");
  std::string body = Rect(0, m_nWidth * kTwipsPerPixel, 0, m_nHeight * kTwipsPerPixel);
  // A rate of 12.5 becomes 3200, or 0x0C80: 12 in the high byte and 128/256 in the low one.
  PutU16(body, static_cast<unsigned>(std::lround(m_dFrameRate * 256)));  // 8.8 fixed point
  CheckU16(FrameCount(), "a frame count");
  PutU16(body, static_cast<unsigned>(FrameCount()));
  if (m_optFileAttributes) {
    std::string flags;
    PutU32(flags, *m_optFileAttributes);
    body += TagBytes(kTagFileAttributes, flags);
  }
  body += Tags();

  std::string movie = m_bCompressed ? "CWS" : "FWS";
  PutU8(movie, static_cast<unsigned>(m_nSwfVersion));
  // The 8 counts the signature, the version and this length, which stay uncompressed in a CWS file
  // too.
  PutU32(movie, static_cast<std::uint32_t>(8 + body.size()));  // the length uncompressed
  if (!m_bCompressed) return movie + body;
  // Room for the worst case; compress2 takes it as the capacity and sets it to the bytes written,
  // to which the buffer is then cut.
  uLongf size = compressBound(static_cast<uLong>(body.size()));
  std::string packed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(body.data()),
                static_cast<uLong>(body.size()), Z_BEST_COMPRESSION) != Z_OK)
    throw std::runtime_error("the movie could not be compressed");
  packed.resize(size);
  return movie + packed;
}

}  // namespace swf
