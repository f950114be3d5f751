#include "package/extraction_course.h"

#include <unordered_map>

#include "package/package_format.h"

namespace pkg {

ExtractionCourse::ExtractionCourse(const std::vector<std::optional<std::wstring>>& names)
    : m_aloneOfItsName(names.size(), 0), m_wanted(names.size(), 0) {
  std::unordered_map<std::wstring, int> count;
  std::vector<std::wstring> keys(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i]) keys[i] = FlatNameKey(*names[i]);
    if (!keys[i].empty()) ++count[keys[i]];
  }
  for (std::size_t i = 0; i < names.size(); ++i) m_aloneOfItsName[i] = !keys[i].empty() && count[keys[i]] == 1 ? 1 : 0;
  // Each entry is wanted once at most: Prefer never allocates.
  m_preferred.reserve(names.size());
}

bool ExtractionCourse::MayGoFirst(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < m_aloneOfItsName.size() && m_aloneOfItsName[index] != 0;
}

void ExtractionCourse::Prefer(int index) {
  if (!MayGoFirst(index)) return;
  const std::lock_guard<std::mutex> lock(m_mutex);
  if (m_wanted[index] != 0) return;
  m_wanted[index] = 1;
  m_preferred.push_back(index);
  m_bPreferred = true;
}

std::optional<int> ExtractionCourse::TakePreferred() {
  const std::lock_guard<std::mutex> lock(m_mutex);
  if (m_preferred.empty()) return std::nullopt;
  const int index = m_preferred.front();
  m_preferred.erase(m_preferred.begin());
  m_bPreferred = !m_preferred.empty();
  return index;
}

}  // namespace pkg
