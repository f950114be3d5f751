/*
 * Builds SWF action bytecode in memory through chained calls. The methods check their arguments,
 * assemble a body and pass it to Record, which appends to m_bytes and raises the lowest player
 * version the list needs. Branches are written with an empty offset and noted in m_branches; Bytes
 * fills the offsets in on a copy, so each label used by a branch must be marked before Bytes is
 * called. Nested bodies and appended lists are taken over as finished bytes.
 */
#include "tools/swf/swf_actions.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "tools/swf/swf_bits.h"

namespace swf {
namespace {

// The types of ActionPush's values.
enum PushType : std::uint8_t {
  kPushString = 0,
  kPushFloat = 1,
  kPushNull = 2,
  kPushUndefined = 3,
  kPushRegister = 4,
  kPushBoolean = 5,
  kPushDouble = 6,
  kPushInteger = 7,
  // The same kind of value with a one-byte or a two-byte index; Value::Constant picks the form.
  kPushConstant8 = 8,
  kPushConstant16 = 9,
};

std::string Text(const std::string& text) {
  std::string out;
  PutString(out, text);
  return out;
}

// Both bounds are allowed. Callers run this before narrowing an int, so that a value too large is
// refused and not cut short.
void CheckRange(int value, int low, int high, const char* what) {
  if (value < low || value > high) throw std::invalid_argument(std::string(what) + " is out of range");
}

// A body of one byte: a register, a skip count.
std::string OneByte(int value, const char* what) {
  CheckRange(value, 0, 255, what);
  return std::string(1, static_cast<char>(value));
}

// Counts and lengths that the actions keep in 16 bits.
void CheckSize(std::size_t size, const char* what) {
  if (size > 0xFFFF) throw std::invalid_argument(std::string(what) + " is too long");
}

}  // namespace

// The payload is kept already encoded, without its type byte, which AppendTo puts in front. The
// version is the lowest that knows the type.
Value::Value(std::uint8_t type, std::string payload, int version)
    : m_nType(type), m_payload(std::move(payload)), m_nVersion(version) {}

// Without this overload a string literal would become a boolean, since pointer to bool is a
// standard conversion and wins over the one to std::string.
Value::Value(const char* text) : Value(std::string(text)) {}

Value::Value(const std::string& text) : Value(kPushString, Text(text), 4) {}

Value::Value(int integer) : m_nType(kPushInteger), m_nVersion(5) {
  PutU32(m_payload, static_cast<std::uint32_t>(integer));
}

Value::Value(double number) : m_nType(kPushDouble), m_nVersion(5) {
  // The two 32-bit halves of the IEEE value, the high one first, each
  // little-endian.
  std::uint64_t bits = 0;
  std::memcpy(&bits, &number, sizeof bits);
  // For 1.0, which is 0x3FF0000000000000, the payload is 00 00 F0 3F 00 00 00 00.
  PutU32(m_payload, static_cast<std::uint32_t>(bits >> 32));
  PutU32(m_payload, static_cast<std::uint32_t>(bits));
}

Value::Value(bool boolean) : Value(kPushBoolean, std::string(1, boolean ? '\1' : '\0'), 5) {}

// A named function, because a float passed to the constructor is promoted to double. The two
// differ in size and version: 4 bytes and version 4 here, 8 bytes and version 5 there.
Value Value::Float(float number) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &number, sizeof bits);
  std::string payload;
  PutU32(payload, bits);
  return Value(kPushFloat, payload, 4);
}

Value Value::Null() { return Value(kPushNull, {}, 5); }

Value Value::Undefined() { return Value(kPushUndefined, {}, 5); }

Value Value::Register(int index) { return Value(kPushRegister, OneByte(index, "a register"), 5); }

Value Value::Constant(int index) {
  CheckRange(index, 0, 65535, "a constant's index");
  std::string payload;
  // Index 255 still fits the short form as FF; 256 takes the long one as 00 01.
  if (index < 256) {
    PutU8(payload, static_cast<unsigned>(index));
    return Value(kPushConstant8, payload, 5);
  }
  PutU16(payload, static_cast<unsigned>(index));
  return Value(kPushConstant16, payload, 5);
}

void Value::AppendTo(std::string& out) const {
  PutU8(out, m_nType);
  out += m_payload;
}

void Actions::Needs(int version, const std::string& what) {
  // Strictly greater, so the name kept is that of the first action to reach the highest version;
  // later ones of the same version do not replace it.
  if (version > m_nVersion) {
    m_nVersion = version;
    m_strNewest = what;
  }
}

// Both checks come before the first byte is appended, so a refused action leaves the list as it
// was. GotoFrame(5) gives 81 02 00 05 00: code, body length 2, frame.
void Actions::Record(std::uint8_t code, const std::string& body, int version, const char* name) {
  // Codes from 0x80 have a length and a body; those below have neither.
  if (code < 0x80 && !body.empty()) throw std::invalid_argument(std::string(name) + " takes no body");
  CheckSize(body.size(), name);
  PutU8(m_bytes, code);
  if (code >= 0x80) {
    PutU16(m_bytes, static_cast<unsigned>(body.size()));
    m_bytes += body;
  }
  Needs(version, name);
}

// The action's name is also turned into a string, which serves error messages and NewestAction.
#define SWF_DEFINE_PLAIN(name, code, version) \
  Actions& Actions::name() {                  \
    Record(code, {}, version, #name);         \
    return *this;                             \
  }
SWF_PLAIN_ACTIONS(SWF_DEFINE_PLAIN)
#undef SWF_DEFINE_PLAIN

Actions& Actions::GotoFrame(int frame) {
  CheckRange(frame, 0, 65535, "a frame");
  std::string body;
  PutU16(body, static_cast<unsigned>(frame));
  Record(0x81, body, 3, "GotoFrame");
  return *this;
}

Actions& Actions::GetUrl(const std::string& url, const std::string& target) {
  Record(0x83, Text(url) + Text(target), 3, "GetUrl");
  return *this;
}

Actions& Actions::WaitForFrame(int frame, int skipCount) {
  CheckRange(frame, 0, 65535, "a frame");
  CheckRange(skipCount, 0, 255, "a skip count");
  std::string body;
  PutU16(body, static_cast<unsigned>(frame));
  PutU8(body, static_cast<unsigned>(skipCount));
  Record(0x8A, body, 3, "WaitForFrame");
  return *this;
}

Actions& Actions::SetTarget(const std::string& target) {
  Record(0x8B, Text(target), 3, "SetTarget");
  return *this;
}

Actions& Actions::GoToLabel(const std::string& label) {
  Record(0x8C, Text(label), 3, "GoToLabel");
  return *this;
}

Actions& Actions::Push(const std::vector<Value>& values) {
  std::string body;
  // The action itself needs version 4, and the newest value decides beyond that: a string with an
  // integer makes it 5.
  int version = 4;
  for (const Value& value : values) {
    value.AppendTo(body);
    version = std::max(version, value.Version());
  }
  Record(0x96, body, version, version > 4 ? "Push of a type newer than strings and floats" : "Push");
  return *this;
}

void Actions::Branches(std::uint8_t code, Label to, const char* name) {
  if (to.id < 0 || static_cast<std::size_t>(to.id) >= m_labels.size())
    throw std::invalid_argument(std::string(name) + " to a label of another list");
  // The two zero bytes hold the place of the offset, which cannot be known yet when the label lies
  // ahead.
  Record(code, std::string(2, '\0'), 4, name);
  // The body was appended last, so the offset starts 2 bytes before the end. Such positions stay
  // valid because m_bytes only ever grows at its end.
  m_branches.push_back({m_bytes.size() - 2, to.id});
}

Actions& Actions::Jump(Label to) {
  Branches(0x99, to, "Jump");
  return *this;
}

Actions& Actions::If(Label to) {
  Branches(0x9D, to, "If");
  return *this;
}

Actions& Actions::GetUrl2(SendVariables method, bool loadTarget, bool loadVariables) {
  // SendVarsMethod in the top two bits, LoadTargetFlag and
  // LoadVariablesFlag in the lowest two.
  const unsigned flags = static_cast<unsigned>(method) << 6 | (loadTarget ? 2u : 0u) | (loadVariables ? 1u : 0u);
  Record(0x9A, std::string(1, static_cast<char>(flags)), 4, "GetUrl2");
  return *this;
}

Actions& Actions::GotoFrame2(bool play, int sceneBias) {
  CheckRange(sceneBias, 0, 65535, "a scene bias");
  std::string body;
  // The bias is written only when it is not zero, and bit 1 says that it is there. Playing with
  // bias 10 gives 03 0A 00, without a bias just 01.
  PutU8(body, (sceneBias != 0 ? 2u : 0u) | (play ? 1u : 0u));
  if (sceneBias != 0) PutU16(body, static_cast<unsigned>(sceneBias));
  Record(0x9F, body, 4, "GotoFrame2");
  return *this;
}

Actions& Actions::WaitForFrame2(int skipCount) {
  Record(0x8D, OneByte(skipCount, "a skip count"), 4, "WaitForFrame2");
  return *this;
}

Actions& Actions::ConstantPool(const std::vector<std::string>& constants) {
  CheckSize(constants.size(), "a constant pool");
  std::string body;
  PutU16(body, static_cast<unsigned>(constants.size()));
  // The strings together must also pass the 16-bit length check in Record, which long constants
  // reach well before the count does.
  for (const std::string& constant : constants) PutString(body, constant);
  Record(0x88, body, 5, "ConstantPool");
  return *this;
}

Actions& Actions::StoreRegister(int reg) {
  Record(0x87, OneByte(reg, "a register"), 5, "StoreRegister");
  return *this;
}

// Functions and With: the action, whose last field is the size of the body
// that follows it.
void Actions::RecordWithBody(std::uint8_t code, std::string header, int version, const char* name,
                             const Actions& body) {
  // The body's branches are resolved here against its own labels, so a label left unmarked in it
  // throws before this list has changed.
  const std::string bodyBytes = body.Bytes();
  CheckSize(bodyBytes.size(), name);
  PutU16(header, static_cast<unsigned>(bodyBytes.size()));
  // The action's length covers the header alone; the body follows outside it. A With around 10
  // bytes is 94 02 00 0A 00 and then those 10 bytes.
  Record(code, header, version, name);
  m_bytes += bodyBytes;
  // What stands inside the body raises the outer list's version too: a DefineFunction2 within a
  // With makes it at least 7.
  Needs(body.Version(), body.NewestAction());
}

Actions& Actions::DefineFunction(const std::string& name, const std::vector<std::string>& parameters,
                                 const Actions& body) {
  CheckSize(parameters.size(), "a parameter list");
  std::string header = Text(name);
  PutU16(header, static_cast<unsigned>(parameters.size()));
  for (const std::string& parameter : parameters) PutString(header, parameter);
  RecordWithBody(0x9B, header, 5, "DefineFunction", body);
  return *this;
}

Actions& Actions::DefineFunction2(const std::string& name, int registerCount, std::uint16_t flags,
                                  const std::vector<RegisterParameter>& parameters, const Actions& body) {
  CheckRange(registerCount, 0, 255, "a register count");
  CheckSize(parameters.size(), "a parameter list");
  std::string header = Text(name);
  PutU16(header, static_cast<unsigned>(parameters.size()));
  PutU8(header, static_cast<unsigned>(registerCount));
  PutU16(header, flags);
  // Each parameter is its register and then its name, unlike DefineFunction, which writes names
  // alone.
  for (const RegisterParameter& parameter : parameters) {
    CheckRange(parameter.reg, 0, 255, "a register");
    PutU8(header, static_cast<unsigned>(parameter.reg));
    PutString(header, parameter.name);
  }
  RecordWithBody(0x8E, header, 7, "DefineFunction2", body);
  return *this;
}

Actions& Actions::With(const Actions& body) {
  RecordWithBody(0x94, {}, 5, "With", body);
  return *this;
}

Actions& Actions::Raw(std::uint8_t code, const std::string& body, int version) {
  Record(code, body, version, "a raw action");
  return *this;
}

Actions& Actions::Append(const Actions& other) {
  // Offsets are relative, so the other list's resolved branches still hold at their new place. Its
  // labels are not taken over.
  m_bytes += other.Bytes();
  Needs(other.Version(), other.NewestAction());
  return *this;
}

// The name goes on the stack before the value, and the overload without arguments then records the
// action that uses both.
Actions& Actions::SetVariable(const std::string& name, const Value& value) { return Push({name, value}).SetVariable(); }

Actions& Actions::GetVariable(const std::string& name) { return Push({name}).GetVariable(); }

Actions& Actions::FsCommand(const std::string& command, const std::string& arguments) {
  return GetUrl("FSCommand:" + command, arguments);
}

Actions& Actions::LoadVariablesNum(const std::string& url, int level) {
  return Push({url, "_level" + std::to_string(level)}).GetUrl2(SendVariables::kNone, false, true);
}

Actions& Actions::LoadMovieNum(const std::string& url, int level) {
  return GetUrl(url, "_level" + std::to_string(level));
}

Label Actions::NewLabel() {
  // -1 stands for a label not yet marked, so a branch may refer to it before its place is known.
  m_labels.push_back(-1);
  return Label{static_cast<int>(m_labels.size() - 1)};
}

Actions& Actions::Mark(Label label) {
  if (label.id < 0 || static_cast<std::size_t>(label.id) >= m_labels.size())
    throw std::invalid_argument("a label of another list");
  if (m_labels[label.id] >= 0) throw std::logic_error("a label marked twice");
  // The position of the next action to be recorded, or the end of the list if none follows.
  m_labels[label.id] = static_cast<std::ptrdiff_t>(m_bytes.size());
  return *this;
}

std::string Actions::Bytes() const {
  // Works on a copy, so the list can still grow and Bytes can be called again.
  std::string bytes = m_bytes;
  for (const Branch& branch : m_branches) {
    const std::ptrdiff_t target = m_labels[branch.label];
    if (target < 0) throw std::logic_error("a branch to a label that is never marked");
    // Counted from the end of the branch action, which its offset ends.
    const std::ptrdiff_t offset = target - static_cast<std::ptrdiff_t>(branch.offsetAt + 2);
    if (offset < std::numeric_limits<std::int16_t>::min() || offset > std::numeric_limits<std::int16_t>::max())
      throw std::logic_error("a branch too far for its 16-bit offset");
    const auto value = static_cast<std::uint16_t>(static_cast<std::int16_t>(offset));
    bytes[branch.offsetAt] = static_cast<char>(value & 0xFF);
    bytes[branch.offsetAt + 1] = static_cast<char>(value >> 8);
  }
  return bytes;
}

}  // namespace swf
