#pragma once
// Flash movies of our own making, for the demo package, the tests and what
// the program ships: a SWF file of any version, its frames and the tags in
// them, shapes of one colour, movie clips with timelines of their own,
// buttons, text fields that show a variable in a font of the machine, and
// AVM1 actions (swf_actions.h).
//
//   swf::Movie movie(6, 240, 180);                    // SWF 6, 240 by 180 pixels
//   movie.Background(0x12345A);
//   const swf::CharacterId box = movie.DefineRectangle(0xFF0000, 20, 20);
//   swf::Timeline clip;                               // a movie clip's own frames
//   clip.Place(1, box, {0, 0}).ShowFrame();
//   const swf::CharacterId counter = movie.DefineSprite(clip);
//   movie.Place(1, counter, {10, 10}, "counter");     // _root.counter
//   movie.Label("start").Do(swf::Actions().Stop()).ShowFrame();
//   const std::string bytes = movie.Bytes();
//
// Geometry is in pixels (kept in twips, twentieths of a pixel). A frame
// that has tags but no ShowFrame yet is shown at the end. Bytes() throws
// std::invalid_argument when a tag or an action needs a later SWF version
// than the movie's, naming it, so that a movie for an old player cannot
// use what that player never had.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/swf/swf_actions.h"

namespace swf {

// A colour as 0xRRGGBB.
using Colour = std::uint32_t;

struct Point {
  double x = 0;  // pixels
  double y = 0;
};

using CharacterId = std::uint16_t;

// The tag codes the writer writes.
enum TagCode : std::uint16_t {
  kTagEnd = 0,
  kTagShowFrame = 1,
  kTagDefineShape = 2,
  kTagSetBackgroundColor = 9,
  kTagDoAction = 12,
  kTagPlaceObject2 = 26,
  kTagRemoveObject2 = 28,
  kTagDefineButton2 = 34,
  kTagDefineEditText = 37,
  kTagDefineSprite = 39,
  kTagFrameLabel = 43,
  kTagDefineFont2 = 48,
  kTagFileAttributes = 69,
};

// A dynamic text field, which shows the value of a variable of the timeline
// it is placed in; the user can neither edit nor select it.
struct TextField {
  double width = 100;  // pixels
  double height = 20;
  std::string variable;  // the variable it shows; none when empty
  std::string text;      // what it shows until the variable has a value
  CharacterId font = 0;  // from DefineDeviceFont
  double size = 12;      // the letters' height in pixels
  Colour colour = 0;
};

// A tag as it stands in a file: its code and length, then `body`.
std::string TagBytes(std::uint16_t code, const std::string& body);

// A timeline: the movie's own, or a movie clip's (DefineSprite). It holds
// the control tags of its frames, frame by frame.
class Timeline {
 public:
  // A character at `depth`, moved to `at`; `name` makes it a clip that
  // actions reach by that name.
  Timeline& Place(int depth, CharacterId character, Point at = {}, const std::string& name = {});
  // The character at `depth` moved to `to`.
  Timeline& Move(int depth, Point to);
  Timeline& Remove(int depth);
  // Names the current frame, for GoToLabel and the pages' TGotoLabel.
  Timeline& Label(const std::string& name);
  // Actions that run when the current frame is shown.
  Timeline& Do(const Actions& actions);
  // Ends the current frame.
  Timeline& ShowFrame();
  // Any other tag, as given, with the first SWF version that has it.
  Timeline& Tag(std::uint16_t code, const std::string& body, int version);

  // Its frames, the one not yet ended included.
  int FrameCount() const { return m_nFrames + (m_bOpenFrame ? 1 : 0); }
  // The first SWF version that has every tag and action here, and what
  // needs it.
  int Version() const { return m_nVersion; }
  const std::string& Newest() const { return m_strNewest; }
  // Its tags, the open frame ended, and the End tag.
  std::string Tags() const;

 protected:
  void Append(std::uint16_t code, const std::string& body, int version, const std::string& what);
  void Needs(int version, const std::string& what);

 private:
  std::string m_tags;
  int m_nFrames = 0;
  bool m_bOpenFrame = false;
  int m_nVersion = 1;
  std::string m_strNewest;
};

// The movie: its header, its definitions and its own timeline.
class Movie : public Timeline {
 public:
  // A movie of SWF `version` whose stage is `width` by `height` pixels, at
  // 24 frames a second.
  Movie(int version, int width, int height);

  Movie& FrameRate(double framesPerSecond);
  // zlib-compressed ("CWS"), as players read it from SWF 6.
  Movie& Compressed(bool compressed = true);
  // The FileAttributes tag, first in the file (SWF 8): its flags as given.
  Movie& FileAttributes(std::uint32_t flags);
  // SetBackgroundColor, here in the timeline.
  Movie& Background(Colour colour);

  // Definitions, here in the timeline: each gets the next character id.
  // A polygon filled with one colour; its points in pixels from the shape's
  // origin.
  CharacterId DefineShape(Colour fill, const std::vector<Point>& polygon);
  // A rectangle from the origin, filled with one colour.
  CharacterId DefineRectangle(Colour fill, double width, double height);
  // A movie clip of its own frames.
  CharacterId DefineSprite(const Timeline& clip);
  // A font that the player takes from the machine (DefineFont2 without
  // glyphs): "_sans", "_serif", "_typewriter" or a font's name.
  CharacterId DefineDeviceFont(const std::string& name);
  CharacterId DefineTextField(const TextField& field);
  // A button that shows `shape` in every state, is hit where it is drawn,
  // and runs `onRelease` when the user releases the mouse over it.
  CharacterId DefineButton(CharacterId shape, const Actions& onRelease);

  int SwfVersion() const { return m_nSwfVersion; }
  std::string Bytes() const;

 private:
  CharacterId NextId();

  int m_nSwfVersion;
  int m_nWidth;
  int m_nHeight;
  double m_dFrameRate = 24;
  bool m_bCompressed = false;
  std::optional<std::uint32_t> m_optFileAttributes;
  CharacterId m_nLastId = 0;
};

}  // namespace swf
