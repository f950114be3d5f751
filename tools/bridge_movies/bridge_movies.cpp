// Writes the Flash control's bridge and its helpers, the movies through
// which pages drive their movies (platform/web/movie_bridge.h): run by the
// build, bridge_movies FOLDER, into the player's folder.
//
// The bridge (SWF 8, so that it has ExternalInterface) sits in level 31999
// of the page's movie. Once its helper is there it gives the page one
// callback, __corvane(method, a, b, c), which calls the helper's function
// of that name and answers what it returns; it watches _level0's frames to
// answer IsPlaying, which ActionScript cannot read, and gives the labels
// that its address carries. A helper (one per SWF version, in level 31998)
// has a function for each method of the control, acting on _level0 as the
// page movie's own code of that version would: names and paths resolve
// with that version's rules (letter case from SWF 7). The page side makes
// every target absolute and counts frames from 0; the helpers count from 1
// as ActionScript does.
//
// The functions take their arguments as $corvaneA, $corvaneB and
// $corvaneC, names that no movie's variable has, since a name that the
// page asks for is looked up in the movie first and then in the function.

#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/web/movie_bridge.h"
#include "tools/swf/swf_movie.h"

namespace {

const char* const kArguments[] = {"$corvaneA", "$corvaneB", "$corvaneC"};
constexpr char kLevel0[] = "_level0";
const std::string kHelper = "_level" + std::to_string(web::kHelperLevel);

// GetProperty's indices.
constexpr int kCurrentFrame = 4;
constexpr int kTotalFrames = 5;
constexpr int kFramesLoaded = 12;

swf::Actions Argument(int index) { return swf::Actions().GetVariable(kArguments[index]); }

// `body` with `target` (actions that push it) as the target.
swf::Actions InTarget(const swf::Actions& target, const swf::Actions& body) {
  swf::Actions actions;
  actions.Append(target).SetTarget2().Append(body).Push({""}).SetTarget2();
  return actions;
}

swf::Actions InRoot(const swf::Actions& body) { return InTarget(swf::Actions().Push({kLevel0}), body); }

// The argument as a frame of ActionScript's: a number from 1.
swf::Actions FrameFromZero(int index) { return Argument(index).ToNumber().Push({1}).Add2(); }

// Returns the value on the stack as text; undefined as it is, which the
// page gets as null.
swf::Actions ReturnText() {
  swf::Actions actions;
  const swf::Label none = actions.NewLabel();
  actions.PushDuplicate().TypeOf().Push({"undefined"}).Equals2().If(none).ToString().Return();
  actions.Mark(none).Return();
  return actions;
}

// A property of `target` (actions that push it).
swf::Actions Property(const swf::Actions& target, int index) {
  swf::Actions actions;
  actions.Append(target).Push({index}).GetProperty();
  return actions;
}

struct Method {
  const char* name;
  swf::Actions body;
};

std::vector<Method> Methods() {
  const swf::Actions root = swf::Actions().Push({kLevel0});
  const swf::Actions target = Argument(0);
  std::vector<Method> methods;
  methods.push_back({"Play", InRoot(swf::Actions().Play())});
  methods.push_back({"StopPlay", InRoot(swf::Actions().Stop())});
  methods.push_back({"Rewind", swf::Actions().Push({1}).Append(InRoot(swf::Actions().GotoFrame2(false)))});
  methods.push_back({"Back", InRoot(swf::Actions().PreviousFrame())});
  methods.push_back({"Forward", InRoot(swf::Actions().NextFrame())});
  methods.push_back({"GotoFrame", FrameFromZero(0).Append(InRoot(swf::Actions().GotoFrame2(false)))});
  methods.push_back({"CurrentFrame", Property(root, kCurrentFrame).Push({1}).Subtract().Return()});
  methods.push_back({"TotalFrames", Property(root, kTotalFrames).Return()});
  methods.push_back({"FramesLoaded", Property(root, kFramesLoaded).Return()});
  // The path as _level0's own code reads it: "/clip:name", "clip.name", "name".
  methods.push_back({"GetVariable", Argument(0).Append(InRoot(swf::Actions().GetVariable())).Append(ReturnText())});
  methods.push_back({"SetVariable", Argument(0).Append(Argument(1)).Append(InRoot(swf::Actions().SetVariable()))});
  methods.push_back({"TGotoFrame", FrameFromZero(1).Append(InTarget(target, swf::Actions().GotoFrame2(false)))});
  methods.push_back({"TGotoLabel", Argument(1).ToString().Append(InTarget(target, swf::Actions().GotoFrame2(false)))});
  methods.push_back({"TCallFrame", FrameFromZero(1).Append(InTarget(target, swf::Actions().Call()))});
  methods.push_back({"TCallLabel", Argument(1).ToString().Append(InTarget(target, swf::Actions().Call()))});
  methods.push_back({"TPlay", InTarget(target, swf::Actions().Play())});
  methods.push_back({"TStopPlay", InTarget(target, swf::Actions().Stop())});
  methods.push_back({"TCurrentFrame", Property(target, kCurrentFrame).Push({1}).Subtract().Return()});
  methods.push_back({"TGetProperty", Argument(0).Append(Argument(1).ToNumber()).GetProperty().Append(ReturnText())});
  methods.push_back({"TSetProperty", Argument(0).Append(Argument(1).ToNumber()).Append(Argument(2)).SetProperty()});
  // LoadMovie(layer, url): the url is absolute, made so by the page side.
  methods.push_back({"LoadMovie", Argument(1)
                                      .ToString()
                                      .Push({"_level"})
                                      .Append(Argument(0).ToNumber().ToInteger())
                                      .Add2()
                                      .GetUrl2(swf::SendVariables::kNone, false, false)});
  return methods;
}

// A helper for movies of `version`: its functions, then Ready, then it
// stops.
std::string HelperMovie(int version) {
  swf::Movie movie(version, 1, 1);
  swf::Actions actions;
  const std::vector<std::string> parameters(std::begin(kArguments), std::end(kArguments));
  for (const Method& method : Methods()) actions.DefineFunction(method.name, parameters, method.body);
  actions.SetVariable("Ready", true).Stop();
  movie.Do(actions).ShowFrame();
  return movie.Bytes();
}

// flash.external.ExternalInterface.addCallback("__corvane", null, answer).
swf::Actions AddCallback() {
  swf::Actions actions;
  actions.GetVariable("answer").Push({swf::Value::Null(), "__corvane", 3});
  actions.GetVariable("flash").Push({"external"}).GetMember().Push({"ExternalInterface"}).GetMember();
  actions.Push({"addCallback"}).CallMethod().Pop();
  return actions;
}

std::string BridgeMovie() {
  swf::Actions a;
  a.SetVariable("playing", true).SetVariable("last", -1).SetVariable("seen", 0).SetVariable("ready", false);

  // answer(m, a, b, c): the helper's function m, or what the bridge knows.
  swf::Actions answer;
  const swf::Label notIsPlaying = answer.NewLabel();
  const swf::Label notLabels = answer.NewLabel();
  const swf::Label notPlay = answer.NewLabel();
  const swf::Label forward = answer.NewLabel();
  answer.GetVariable("m").Push({"IsPlaying"}).Equals2().Not().If(notIsPlaying).GetVariable("playing").Return();
  answer.Mark(notIsPlaying).GetVariable("m").Push({"Labels"}).Equals2().Not().If(notLabels);
  answer.GetVariable("labels").Return();
  answer.Mark(notLabels).GetVariable("m").Push({"Play"}).Equals2().Not().If(notPlay);
  answer.SetVariable("playing", true).Jump(forward);
  answer.Mark(notPlay);
  for (const char* stops : {"StopPlay", "GotoFrame", "Rewind", "Back", "Forward"}) {
    const swf::Label other = answer.NewLabel();
    answer.GetVariable("m").Push({stops}).Equals2().Not().If(other).SetVariable("playing", false).Jump(forward);
    answer.Mark(other);
  }
  answer.Mark(forward);
  answer.GetVariable("c").GetVariable("b").GetVariable("a").Push({3});
  answer.GetVariable(kHelper.c_str()).GetVariable("m").CallMethod().Return();
  a.DefineFunction("answer", {"m", "a", "b", "c"}, answer);

  // Each frame: whether _level0 moved on by one (or came round from its
  // last frame), and once the helper is there and two frames have been
  // seen, the callback.
  swf::Actions frame;
  const swf::Label moved = frame.NewLabel();
  const swf::Label judged = frame.NewLabel();
  const swf::Label ready = frame.NewLabel();
  frame.Push({"f"}).Append(Property(swf::Actions().Push({kLevel0}), kCurrentFrame)).DefineLocal();
  frame.GetVariable("f").GetVariable("last").Equals2().Not().If(moved);
  // The same frame: stopped, unless the movie has one frame only.
  frame.Append(Property(swf::Actions().Push({kLevel0}), kTotalFrames)).Push({1}).Greater().Not().If(judged);
  frame.SetVariable("playing", false).Jump(judged);
  frame.Mark(moved).GetVariable("last").Push({0}).Less2().If(judged);
  frame.Push({"playing"}).GetVariable("f").GetVariable("last").Push({1}).Add2().Equals2();
  frame.GetVariable("f").Push({1}).Equals2();
  frame.GetVariable("last").Append(Property(swf::Actions().Push({kLevel0}), kTotalFrames)).Equals2().And().Or();
  frame.SetVariable();
  frame.Mark(judged).Push({"last"}).GetVariable("f").SetVariable();
  frame.Push({"seen"}).GetVariable("seen").Increment().SetVariable();
  frame.GetVariable("ready").If(ready).GetVariable("seen").Push({2}).Less2().If(ready);
  frame.GetVariable(kHelper.c_str()).Push({"Ready"}).GetMember().Not().If(ready);
  frame.SetVariable("ready", true).Append(AddCallback());
  frame.Mark(ready);
  a.Push({"onEnterFrame"}).DefineFunction("", {}, frame).SetVariable();
  a.Stop();

  swf::Movie movie(8, 1, 1);
  movie.Do(a).ShowFrame();
  return movie.Bytes();
}

bool Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bridge_movies FOLDER\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  try {
    bool written = Write(folder + web::kBridgeMovieName, BridgeMovie());
    for (int version = web::kOldestHelperVersion; version <= web::kNewestHelperVersion; ++version) {
      written = Write(folder + web::HelperMovieName(version), HelperMovie(version)) && written;
    }
    if (!written) {
      std::fprintf(stderr, "bridge_movies: cannot write into %s\n", argv[1]);
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bridge_movies: %s\n", e.what());
    return 1;
  }
  return 0;
}
