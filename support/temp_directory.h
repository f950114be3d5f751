#pragma once
// Names of new directories under the user's temporary folder.
//
// A base path is the temporary folder joined with one separator to
// "ZQ" + the local date (yyyyMMdd) + the local time (HHmmss) + a number
// from 0 to 32767 without leading zeros: the last component is 17 to 21
// characters long and the path has no trailing separator. Date and time come
// from one reading of the local clock; the number is drawn from a generator
// seeded with the calendar time in seconds, so two names made within the
// same second are the same.

#include <bitset>
#include <cstdint>
#include <string>

#include "platform/os/local_clock.h"

namespace qk_std {

// The run-time library's generator the name's length relies on:
// state = state * 214013 + 2531011 (mod 2^32); each value is bits 16 to 30
// of the new state, 0 to 32767.
class TempNameGenerator {
 public:
  explicit TempNameGenerator(std::uint32_t seed) : m_nState(seed) {}
  int Draw();

 private:
  std::uint32_t m_nState;
};

// What a name is made from.
struct TempNameInputs {
  std::wstring strTempFolder;  // as the system reports it
  os::LocalTime time;          // one reading of the local clock
  std::uint32_t nSeed;         // the calendar time in whole seconds
};

// The inputs as they are now: the temporary folder, the local clock, the
// calendar time.
TempNameInputs ReadTempNameInputs();

// Makes base paths from one set of inputs: the first Next() draws the
// generator's first value, every further call the generator's next value
// that this namer has not drawn before (no new seed), so a caller can try
// again with a fresh name of the same form until every number from 0 to
// 32767 has been tried. The generator's period is 2^32, and from any seed
// it has drawn every number within 637,159 draws, so that point is reached.
class TempDirectoryNamer {
 public:
  static constexpr int kNumberCount = 32768;

  explicit TempDirectoryNamer(TempNameInputs inputs);
  // Precondition: !Exhausted().
  std::wstring Next();
  // Whether every number has been drawn.
  bool Exhausted() const { return m_nDrawn == kNumberCount; }

 private:
  TempNameInputs m_inputs;
  TempNameGenerator m_generator;
  std::bitset<kNumberCount> m_drawn;
  int m_nDrawn = 0;
};

// The base path of a new directory, made from the inputs as they are now.
// With create true the directory is also made (mode 0700) when nothing is at
// the path; whether that worked is not reported, the caller finds out when
// it uses the path. With create false nothing is created.
std::wstring MakeTempDirectoryName(bool create);

}  // namespace qk_std
