/*
 * Lets other threads steer an extraction: ask for entries early, end the hold or stop the run.
 * Prefer queues an entry whose name is unique and the extraction collects it with TakePreferred.
 * Prefer, Resume and Stop end in Changed under m_mutex, which wakes WaitWhileHeld and calls the
 * registered wake function. HoldBack takes no lock, so it must run before other threads use the
 * object.
 */
#include "package/extraction_course.h"

#include <unordered_map>

#include "package/package_format.h"

namespace pkg {

ExtractionCourse::ExtractionCourse(const std::vector<std::optional<std::wstring>>& names)
    : m_aloneOfItsName(names.size(), 0),
      m_wanted(std::make_unique<std::atomic<bool>[]>(names.size())),
      m_nEntries(names.size()) {
  std::unordered_map<std::wstring, int> count;
  std::vector<std::wstring> keys(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i]) keys[i] = FlatNameKey(*names[i]);
    if (!keys[i].empty()) ++count[keys[i]];
  }
  // With the keys "a", "b", "a" only the second entry gets 1; an entry without a key gets 0.
  for (std::size_t i = 0; i < names.size(); ++i) m_aloneOfItsName[i] = !keys[i].empty() && count[keys[i]] == 1 ? 1 : 0;
  // Each entry is wanted once at most: Prefer never allocates.
  m_preferred.reserve(names.size());
}

void ExtractionCourse::HoldBack() {
  m_holdEnds = Clock::now() + kHoldAtMost;
  m_bHolding = true;
}

bool ExtractionCourse::MayGoFirst(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < m_nEntries && m_aloneOfItsName[index] != 0;
}

bool ExtractionCourse::Wanted(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < m_nEntries && m_wanted[index].load();
}

void ExtractionCourse::Prefer(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= m_nEntries) return;
  const std::lock_guard<std::mutex> lock(m_mutex);
  if (m_wanted[index].exchange(true)) return;
  if (m_aloneOfItsName[index] != 0) {
    m_preferred.push_back(index);
    m_bPreferred = true;
  } else {
    m_bHolding = false;  // it goes in its turn: the turn is to come
  }
  Changed();
}

void ExtractionCourse::Resume() {
  const std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_bHolding.exchange(false)) return;
  Changed();
}

void ExtractionCourse::Stop() {
  // Requested outside the lock, because request_stop runs registered stop callbacks on this
  // thread. Taking the lock afterwards keeps the notification from slipping between a waiter's
  // check and its sleep.
  m_stop.request_stop();
  const std::lock_guard<std::mutex> lock(m_mutex);
  Changed();
}

std::optional<int> ExtractionCourse::TakePreferred() {
  const std::lock_guard<std::mutex> lock(m_mutex);
  if (m_preferred.empty()) return std::nullopt;
  const int index = m_preferred.front();
  m_preferred.erase(m_preferred.begin());
  m_bPreferred = !m_preferred.empty();
  return index;
}

void ExtractionCourse::WaitWhileHeld(int index) {
  std::unique_lock<std::mutex> lock(m_mutex);
  // The deadline ends the wait even if Resume is not called. m_bHolding stays true then, which is
  // why Holding also compares the clock.
  m_changed.wait_until(lock, m_holdEnds, [&] {
    return !m_bHolding.load() || Wanted(index) || m_bPreferred.load() || m_stop.stop_requested();
  });
}

void ExtractionCourse::SetWake(void (*wake)(void*), void* data) {
  const std::lock_guard<std::mutex> lock(m_mutex);
  m_wake = wake;
  m_wakeData = data;
}

void ExtractionCourse::Changed() {
  m_changed.notify_all();
  if (m_wake) m_wake(m_wakeData);
}

}  // namespace pkg
