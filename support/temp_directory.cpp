#include "support/temp_directory.h"

#include <iomanip>
#include <sstream>
#include <utility>

#include "platform/os/directory_tree.h"
#include "platform/os/temp_folder.h"
#include "platform/os/text.h"

namespace qk_std {
namespace {

// Joins the name to the folder with exactly one separator, none when the
// folder already ends with one (or is empty).
std::wstring AppendPath(const std::wstring& folder, const std::wstring& name) {
  if (folder.empty() || folder.back() == os::kPathSeparator) return folder + name;
  return folder + os::kPathSeparator + name;
}

}  // namespace

int TempNameGenerator::Draw() {
  // The multiplication wraps modulo 2^32 by unsigned arithmetic. Seed 1 gives state 2745024, whose
  // upper bits yield 41.
  m_nState = m_nState * 214013u + 2531011u;
  return static_cast<int>((m_nState >> 16) & 0x7FFF);
}

TempNameInputs ReadTempNameInputs() {
  TempNameInputs inputs{os::TempFolderPath(), os::ReadLocalTime(), 0};
  inputs.nSeed = static_cast<std::uint32_t>(os::CalendarTimeSeconds());
  return inputs;
}

TempDirectoryNamer::TempDirectoryNamer(TempNameInputs inputs)
    : m_inputs(std::move(inputs)), m_generator(m_inputs.nSeed) {}

std::wstring TempDirectoryNamer::Next() {
  int number = m_generator.Draw();
  while (m_drawn.test(static_cast<std::size_t>(number)) && !Exhausted()) number = m_generator.Draw();
  if (!m_drawn.test(static_cast<std::size_t>(number))) {
    m_drawn.set(static_cast<std::size_t>(number));
    ++m_nDrawn;
  }
  const os::LocalTime& t = m_inputs.time;
  std::wostringstream name;
  name << L"ZQ" << std::setfill(L'0') << std::setw(4) << t.nYear << std::setw(2) << t.nMonth << std::setw(2) << t.nDay
       << std::setw(2) << t.nHour << std::setw(2) << t.nMinute << std::setw(2) << t.nSecond << std::setw(0) << number;
  return AppendPath(m_inputs.strTempFolder, name.str());
}

std::wstring MakeTempDirectoryName(bool create) {
  std::wstring path = TempDirectoryNamer(ReadTempNameInputs()).Next();
  if (create && !os::PathExistsNoFollow(path)) os::CreateDirectoryExclusive(path);
  return path;
}

}  // namespace qk_std
