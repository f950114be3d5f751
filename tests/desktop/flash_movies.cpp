/*
 * Builds small Flash movies as strings of SWF bytes, and reads from a screenshot which frame the
 * counter movie has reached. Define calls give the character ids that later Place calls use, and
 * ShowFrame closes the frame whose placements and actions came before it. The movies report to the
 * page through FSCommands, variables or ExternalInterface. CounterMovie and CounterFrameShown
 * share the block geometry, so a block is looked for where it was drawn.
 */
#include "tests/desktop/flash_movies.h"

#include <cmath>

#include "tools/swf/swf_movie.h"

namespace corvane_test {
namespace {

swf::Colour SwfColour(const Rgb& colour) {
  return static_cast<swf::Colour>(colour.red << 16 | colour.green << 8 | colour.blue);
}

// The counter's blocks: the Nth at this place, in stage pixels.
constexpr double kBlockWidth = 30;
constexpr double kBlockHeight = 40;
constexpr double kBlockTop = 240;
// Frames count from 1: block 1 starts at 10 and block 5 at 162, with a gap of 8 between
// neighbours.
double BlockLeft(int frame) { return 10 + 38.0 * (frame - 1); }

// The clip: a square, an inner clip, four frames.
swf::CharacterId DefineClip(swf::Movie& movie) {
  const swf::CharacterId square = movie.DefineRectangle(SwfColour(kClipSquare), 40, 40);
  const swf::CharacterId dot = movie.DefineRectangle(0xFFFFFF, 8, 8);
  swf::Timeline inner;
  inner.Place(1, dot, {16, 16}).ShowFrame();
  const swf::CharacterId innerClip = movie.DefineSprite(inner);
  swf::Timeline clip;
  clip.Place(1, square, {0, 0}).Place(2, innerClip, {0, 0}, "inner");
  // The clip rests on its first frame, so the actions of frames 3 and 4 run only once something
  // moves it on. Frame 4 writes to the root timeline's variable, not to the clip's own.
  clip.Do(swf::Actions().Stop().SetVariable("label", "in clip")).ShowFrame();
  clip.Label("two").ShowFrame();
  clip.Do(swf::Actions().FsCommand("clip", "3")).ShowFrame();
  clip.Do(swf::Actions().SetVariable("/:called", "clip frame 4")).ShowFrame();
  return movie.DefineSprite(clip);
}

// Each frame from SWF 6: a request that the page set is answered with the
// FSCommand "reply" and forgotten.
swf::Actions Replier() {
  swf::Actions body;
  const swf::Label none = body.NewLabel();
  body.GetVariable("request").Push({""}).Equals2().If(none);
  // A variable never set is undefined, which does not equal a string, so the test above lets it
  // through and its type has to be checked too.
  body.GetVariable("request").TypeOf().Push({"undefined"}).Equals2().If(none);
  // The request is known only at run time, so the command goes out through GetUrl2: the URL names
  // the command and the target carries its argument.
  body.Push({"FSCommand:reply"}).GetVariable("request").GetUrl2(swf::SendVariables::kNone, false, false);
  body.SetVariable("request", "");
  body.Mark(none);
  swf::Actions actions;
  // SetMember takes object, name and value from the stack; DefineFunction leaves the function
  // there as the value. The handler also runs while the timeline is stopped.
  actions.Push({"_root"}).GetVariable().Push({"onEnterFrame"}).DefineFunction("", {}, body).SetMember();
  return actions;
}

}  // namespace

std::string CounterMovie(const CounterMovieOptions& options) {
  swf::Movie movie(options.version, kCounterWidth, kCounterHeight);
  movie.FrameRate(12);
  if (options.actionScript3) movie.FileAttributes(0x08);
  if (options.compressed) movie.Compressed();
  movie.Background(SwfColour(kCounterStage));
  const swf::CharacterId font = movie.DefineDeviceFont("_sans");
  swf::TextField field;
  field.width = 380;
  field.height = 30;
  field.variable = "shown";
  field.font = font;
  field.size = 20;
  field.colour = 0xFFFFFF;
  const swf::CharacterId text = movie.DefineTextField(field);
  const swf::CharacterId block = movie.DefineRectangle(SwfColour(kCounterBlock), kBlockWidth, kBlockHeight);
  const swf::CharacterId clip = DefineClip(movie);
  for (int frame = 1; frame <= kCounterFrames; ++frame) {
    if (frame == 1) movie.Label("start");
    if (frame == 5) movie.Label("middle");
    if (frame == kCounterFrames) movie.Label("end");
    if (frame == 1) movie.Place(1, text, {10, 10}).Place(2, clip, {50, 60}, "Clip");
    // Each block has a depth of its own and is not removed, so frame 5 shows blocks 1 to 5.
    movie.Place(100 + frame, block, {BlockLeft(frame), kBlockTop});
    swf::Actions actions;
    if (!options.actionScript3) {
      if (frame == 1) {
        // Stop holds the playhead but not the rest of this frame's actions: the variables are
        // still set and "entered" is still sent with 1.
        if (options.stopAtFirstFrame) actions.Stop();
        actions.SetVariable("score", "7").SetVariable("Greeting", "hello");
        if (options.version >= 6) actions.Append(Replier());
      }
      // The text field is bound to "shown", so this also changes the text on the stage.
      actions.SetVariable("frame", std::to_string(frame)).SetVariable("shown", "frame " + std::to_string(frame));
      actions.FsCommand("entered", std::to_string(frame));
      movie.Do(actions);
    }
    movie.ShowFrame();
  }
  return movie.Bytes();
}

int CounterFrameShown(const Screenshot& shot, int left, int top, double scale) {
  int shown = 0;
  for (int frame = 1; frame <= kCounterFrames; ++frame) {
    // Samples the block's centre, away from its edges: at scale 1, frame 5 is read at 177, 260
    // from the movie's corner.
    const int x = left + static_cast<int>(std::lround((BlockLeft(frame) + kBlockWidth / 2) * scale));
    const int y = top + static_cast<int>(std::lround((kBlockTop + kBlockHeight / 2) * scale));
    const Rgb pixel = shot.Pixel(x, y);
    const bool lit = std::abs(pixel.red - kCounterBlock.red) < 24 && std::abs(pixel.green - kCounterBlock.green) < 24 &&
                     std::abs(pixel.blue - kCounterBlock.blue) < 24;
    // Only an unbroken run from the left counts: blocks 1, 2 and 4 lit give 2, and no first block
    // gives 0.
    if (!lit) break;
    shown = frame;
  }
  return shown;
}

std::string OtherMovie() {
  swf::Movie movie(6, kCounterWidth, kCounterHeight);
  const swf::CharacterId square = movie.DefineRectangle(SwfColour(kOtherSquare), 60, 60);
  movie.Place(1, square, {300, 200});
  movie.Do(swf::Actions().SetVariable("loaded", "yes").FsCommand("other", "loaded").Stop()).ShowFrame();
  return movie.Bytes();
}

std::string TargetMovie() {
  swf::Movie movie(6, kCounterWidth, kCounterHeight);
  movie.Background(SwfColour(kCounterStage));
  movie.Place(1, movie.DefineRectangle(SwfColour(kTargetMiddle), 40, 40), {180, 130});
  movie.Place(2, movie.DefineRectangle(SwfColour(kTargetCorner), 40, 40), {20, 20});
  movie.Do(swf::Actions().Stop()).ShowFrame();
  return movie.Bytes();
}

std::string ExternalInterfaceMovie() {
  swf::Movie movie(8, kCounterWidth, kCounterHeight);
  movie.Background(SwfColour(kCounterStage));
  const auto externalInterface = [](swf::Actions& a) {
    a.GetVariable("flash").Push({"external"}).GetMember().Push({"ExternalInterface"}).GetMember();
  };
  swf::Actions pong;
  pong.Push({"pong:"}).GetVariable("x").Add2().Return();
  swf::Actions a;
  // Arguments go on the stack last first, then their count: this is addCallback("ping", null,
  // pong), and ping called with "a" returns "pong:a".
  a.DefineFunction("", {"x"}, pong).Push({swf::Value::Null(), "ping", 3});
  externalInterface(a);
  a.Push({"addCallback"}).CallMethod().Pop();
  // Calls the page's fromMovie("hello") after ping is registered, so the page can already call
  // back from there.
  a.Push({"hello", "fromMovie", 2});
  externalInterface(a);
  a.Push({"call"}).CallMethod().Pop().Stop();
  movie.Do(a).ShowFrame();
  return movie.Bytes();
}

std::string FsCommandMovie() {
  swf::Movie movie(6, kCounterWidth, kCounterHeight);
  movie.Background(SwfColour(kCounterStage));
  swf::Actions first;
  first.SetVariable("question", "42?");
  for (const FsCommand& command : kMovieCommands) first.FsCommand(command.command, command.args);
  movie.Do(first).ShowFrame();
  swf::Actions check;
  const swf::Label waiting = check.NewLabel();
  // Until the page sets "answer" this jumps past the Stop, and the movie plays on to frame 3,
  // which returns here.
  check.GetVariable("answer").Not().If(waiting);
  check.Push({"FSCommand:seen"}).GetVariable("answer").GetUrl2(swf::SendVariables::kNone, false, false).Stop();
  check.Mark(waiting);
  movie.Do(check).ShowFrame();
  // GotoFrame counts from 0, so 1 is the second frame; it also stops the movie, hence the Play.
  movie.Do(swf::Actions().GotoFrame(1).Play()).ShowFrame();  // back to the check
  return movie.Bytes();
}

}  // namespace corvane_test
