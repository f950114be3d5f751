#pragma once
// AVM1 actions, the byte code of a movie's frames, buttons and functions,
// written as a list that knows the first SWF version that has each of its
// actions:
//
//   swf::Actions a;
//   const swf::Label done = a.NewLabel();
//   a.GetVariable("answer").Push({42}).Equals2().Not().If(done);
//   a.FsCommand("correct", "42");
//   a.Mark(done).Stop();
//
// Branches go to labels, which the bytes resolve; a label that is branched
// to but never marked, or too far for a 16-bit offset, makes Bytes() throw
// std::logic_error. Bodies (functions, With) are lists of their own.

#include <cstdint>
#include <string>
#include <vector>

namespace swf {

// A value that ActionPush puts on the stack. Strings and 32-bit floats are
// there from SWF 4; every other type needs SWF 5. Made without a word from
// literals, so that a push reads as its values: Push({"score", 7}).
class Value {
 public:
  Value(const char* text);
  Value(const std::string& text);
  Value(int integer);    // a 32-bit integer
  Value(double number);  // a 64-bit double
  Value(bool boolean);
  static Value Float(float number);
  static Value Null();
  static Value Undefined();
  static Value Register(int index);
  static Value Constant(int index);  // an entry of the ConstantPool

  int Version() const { return m_nVersion; }
  void AppendTo(std::string& out) const;

 private:
  Value(std::uint8_t type, std::string payload, int version);
  std::uint8_t m_nType = 0;
  std::string m_payload;
  int m_nVersion = 4;
};

struct Label {
  int id = -1;
};

// The actions without a body of their own: name, code, the first SWF
// version that has them.
#define SWF_PLAIN_ACTIONS(X)  \
  X(NextFrame, 0x04, 3)       \
  X(PreviousFrame, 0x05, 3)   \
  X(Play, 0x06, 3)            \
  X(Stop, 0x07, 3)            \
  X(ToggleQuality, 0x08, 3)   \
  X(StopSounds, 0x09, 3)      \
  X(Add, 0x0A, 4)             \
  X(Subtract, 0x0B, 4)        \
  X(Multiply, 0x0C, 4)        \
  X(Divide, 0x0D, 4)          \
  X(Equals, 0x0E, 4)          \
  X(Less, 0x0F, 4)            \
  X(And, 0x10, 4)             \
  X(Or, 0x11, 4)              \
  X(Not, 0x12, 4)             \
  X(StringEquals, 0x13, 4)    \
  X(StringLength, 0x14, 4)    \
  X(StringExtract, 0x15, 4)   \
  X(Pop, 0x17, 4)             \
  X(ToInteger, 0x18, 4)       \
  X(GetVariable, 0x1C, 4)     \
  X(SetVariable, 0x1D, 4)     \
  X(SetTarget2, 0x20, 4)      \
  X(StringAdd, 0x21, 4)       \
  X(GetProperty, 0x22, 4)     \
  X(SetProperty, 0x23, 4)     \
  X(CloneSprite, 0x24, 4)     \
  X(RemoveSprite, 0x25, 4)    \
  X(Trace, 0x26, 4)           \
  X(StartDrag, 0x27, 4)       \
  X(EndDrag, 0x28, 4)         \
  X(StringLess, 0x29, 4)      \
  X(Throw, 0x2A, 7)           \
  X(CastOp, 0x2B, 7)          \
  X(ImplementsOp, 0x2C, 7)    \
  X(RandomNumber, 0x30, 4)    \
  X(MBStringLength, 0x31, 4)  \
  X(CharToAscii, 0x32, 4)     \
  X(AsciiToChar, 0x33, 4)     \
  X(GetTime, 0x34, 4)         \
  X(MBStringExtract, 0x35, 4) \
  X(MBCharToAscii, 0x36, 4)   \
  X(MBAsciiToChar, 0x37, 4)   \
  X(Delete, 0x3A, 5)          \
  X(Delete2, 0x3B, 5)         \
  X(DefineLocal, 0x3C, 5)     \
  X(CallFunction, 0x3D, 5)    \
  X(Return, 0x3E, 5)          \
  X(Modulo, 0x3F, 5)          \
  X(NewObject, 0x40, 5)       \
  X(DefineLocal2, 0x41, 5)    \
  X(InitArray, 0x42, 5)       \
  X(InitObject, 0x43, 5)      \
  X(TypeOf, 0x44, 5)          \
  X(TargetPath, 0x45, 5)      \
  X(Enumerate, 0x46, 5)       \
  X(Add2, 0x47, 5)            \
  X(Less2, 0x48, 5)           \
  X(Equals2, 0x49, 5)         \
  X(ToNumber, 0x4A, 5)        \
  X(ToString, 0x4B, 5)        \
  X(PushDuplicate, 0x4C, 5)   \
  X(StackSwap, 0x4D, 5)       \
  X(GetMember, 0x4E, 5)       \
  X(SetMember, 0x4F, 5)       \
  X(Increment, 0x50, 5)       \
  X(Decrement, 0x51, 5)       \
  X(CallMethod, 0x52, 5)      \
  X(NewMethod, 0x53, 5)       \
  X(InstanceOf, 0x54, 6)      \
  X(Enumerate2, 0x55, 6)      \
  X(BitAnd, 0x60, 5)          \
  X(BitOr, 0x61, 5)           \
  X(BitXor, 0x62, 5)          \
  X(BitLShift, 0x63, 5)       \
  X(BitRShift, 0x64, 5)       \
  X(BitURShift, 0x65, 5)      \
  X(StrictEquals, 0x66, 6)    \
  X(Greater, 0x67, 6)         \
  X(StringGreater, 0x68, 6)   \
  X(Extends, 0x69, 7)         \
  X(Call, 0x9E, 4)

// How GetUrl2 sends the movie's variables with the request.
enum class SendVariables : std::uint8_t { kNone = 0, kGet = 1, kPost = 2 };

// The flags of DefineFunction2: which registers it fills before its body
// runs, and which variables it does without.
enum FunctionFlags : std::uint16_t {
  kPreloadThis = 0x0001,
  kSuppressThis = 0x0002,
  kPreloadArguments = 0x0004,
  kSuppressArguments = 0x0008,
  kPreloadSuper = 0x0010,
  kSuppressSuper = 0x0020,
  kPreloadRoot = 0x0040,
  kPreloadParent = 0x0080,
  kPreloadGlobal = 0x0100,
};

struct RegisterParameter {
  int reg = 0;  // 0: the parameter goes into a variable, not a register
  std::string name;
};

class Actions {
 public:
#define SWF_DECLARE_PLAIN(name, code, version) Actions& name();
  SWF_PLAIN_ACTIONS(SWF_DECLARE_PLAIN)
#undef SWF_DECLARE_PLAIN

  // SWF 3: the timeline and the browser.
  Actions& GotoFrame(int frame);  // frames counted from 0
  Actions& GetUrl(const std::string& url, const std::string& target);
  Actions& WaitForFrame(int frame, int skipCount);
  Actions& SetTarget(const std::string& target);
  Actions& GoToLabel(const std::string& label);

  // SWF 4: the stack machine.
  Actions& Push(const std::vector<Value>& values);
  Actions& Jump(Label to);
  Actions& If(Label to);  // pops a value; branches when it is true
  Actions& GetUrl2(SendVariables method, bool loadTarget, bool loadVariables);
  Actions& GotoFrame2(bool play, int sceneBias = 0);  // pops the frame (number or label)
  Actions& WaitForFrame2(int skipCount);              // pops the frame

  // SWF 5 and later.
  Actions& ConstantPool(const std::vector<std::string>& constants);
  Actions& StoreRegister(int reg);
  Actions& DefineFunction(const std::string& name, const std::vector<std::string>& parameters, const Actions& body);
  Actions& DefineFunction2(const std::string& name, int registerCount, std::uint16_t flags,
                           const std::vector<RegisterParameter>& parameters, const Actions& body);  // SWF 7
  Actions& With(const Actions& body);

  // Any action, as given: its code, its body (for codes from 0x80) and the
  // first version that has it.
  Actions& Raw(std::uint8_t code, const std::string& body, int version);
  // The other list's actions after these.
  Actions& Append(const Actions& other);

  // What pages and tests ask of a movie most: these in the actions above.
  Actions& SetVariable(const std::string& name, const Value& value);  // name = value
  Actions& GetVariable(const std::string& name);                      // pushes the value of name
  Actions& FsCommand(const std::string& command, const std::string& arguments);
  Actions& LoadVariablesNum(const std::string& url, int level);  // the variables of url into _levelN
  Actions& LoadMovieNum(const std::string& url, int level);      // a movie into _levelN

  Label NewLabel();
  // The next action is where branches to `label` go.
  Actions& Mark(Label label);

  // The action records, branches resolved; without the ActionEnd that a
  // frame's or a button's list has.
  std::string Bytes() const;
  bool Empty() const { return m_bytes.empty(); }
  // The first SWF version that has every action here, and the action that
  // needs it.
  int Version() const { return m_nVersion; }
  const std::string& NewestAction() const { return m_strNewest; }

 private:
  struct Branch {
    std::size_t offsetAt;  // where the 16-bit offset goes
    int label;
  };
  void Record(std::uint8_t code, const std::string& body, int version, const char* name);
  void RecordWithBody(std::uint8_t code, std::string header, int version, const char* name, const Actions& body);
  void Branches(std::uint8_t code, Label to, const char* name);
  void Needs(int version, const std::string& what);

  std::string m_bytes;
  std::vector<Branch> m_branches;
  std::vector<std::ptrdiff_t> m_labels;  // by label id: where it was marked, -1 until then
  int m_nVersion = 1;
  std::string m_strNewest;
};

}  // namespace swf
