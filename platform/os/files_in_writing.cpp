/*
 * Tracks which numbered pieces of a folder have been written and hands them to the reading thread.
 * Written queues a piece; Deliver takes the queue over, marks each piece as on disk and calls the
 * waiters of a name whose last piece it was, and End calls those that remain. The queues and flags
 * are shared under m_mutex, while the waiters are touched by the reading thread alone. A separate
 * map with its own lock finds the writing by its folder.
 */
#include "platform/os/files_in_writing.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/os/name_case.h"

namespace os {

FilesInWriting::FilesInWriting(const std::vector<std::optional<std::wstring>>& names, std::function<void()> arrived)
    : m_lastOfPiece(names.size(), -1), m_arrived(std::move(arrived)) {
  std::vector<std::wstring> keys(names.size());
  for (std::size_t piece = 0; piece < names.size(); ++piece) {
    if (names[piece]) keys[piece] = FileNameKey(*names[piece]);
    if (!keys[piece].empty()) m_lastOf[keys[piece]] = static_cast<int>(piece);
  }
  // A second pass, since a name's last piece is known only after all were seen: the names a, b, a
  // give 2, 1, 2.
  for (std::size_t piece = 0; piece < names.size(); ++piece) {
    if (!keys[piece].empty()) m_lastOfPiece[piece] = m_lastOf[keys[piece]];
  }
  // Room for every piece at once: the writers never allocate.
  m_written.reserve(names.size());
  // Deliver swaps the two lists, so either buffer may be the one the writers fill.
  m_delivering.reserve(names.size());
  m_queued.assign(names.size(), 0);
  m_onDisk.assign(names.size(), 0);
}

std::optional<int> FilesInWriting::LastPieceOfKey(const std::wstring& key) const {
  const auto found = m_lastOf.find(key);
  if (found == m_lastOf.end()) return std::nullopt;
  return found->second;
}

std::optional<int> FilesInWriting::LastPieceOf(std::wstring_view name) const {
  const std::wstring key = FileNameKey(name);
  if (key.empty()) return std::nullopt;
  return LastPieceOfKey(key);
}

void FilesInWriting::Written(int piece) {
  if (piece < 0 || static_cast<std::size_t>(piece) >= m_queued.size()) return;
  bool first = false;
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_queued[piece] != 0) return;
    m_queued[piece] = 1;
    // If 3, 5 and 1 are written before the next Deliver, only 3 finds the list empty and calls
    // m_arrived.
    first = m_written.empty();
    m_written.push_back(piece);  // never beyond what was reserved: a piece is there once
  }
  if (first && m_arrived) m_arrived();
}

void FilesInWriting::Withdrawn(int piece) {
  if (piece < 0 || static_cast<std::size_t>(piece) >= m_queued.size()) return;
  const std::lock_guard<std::mutex> lock(m_mutex);
  // One being delivered is passed over: its flag is down.
  m_queued[piece] = 0;
  m_onDisk[piece] = 0;
  std::erase(m_written, piece);
}

void FilesInWriting::Deliver(const std::function<bool(int)>& each) {
  for (;;) {
    int piece = -1;
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      // The position outlasts the call, so a delivery that `each` ended goes on with the next
      // piece.
      if (m_nNextDelivered >= m_delivering.size()) {
        m_delivering.clear();
        m_nNextDelivered = 0;
        if (m_written.empty()) return;
        m_written.swap(m_delivering);
      }
      piece = m_delivering[m_nNextDelivered++];
      // A piece withdrawn and written again can stand in both lists; the entry met first lowers
      // the flag, and the other is then skipped.
      if (m_queued[piece] == 0) continue;  // withdrawn meanwhile
      m_queued[piece] = 0;
      m_onDisk[piece] = 1;
    }
    if (!each(piece)) return;
    // An earlier piece of the same name wakes nobody, and a piece without a name has -1 here,
    // which matches no piece.
    if (m_lastOfPiece[piece] == piece) CallWaiters(piece);
  }
}

void FilesInWriting::End(bool complete) {
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_bEnded = true;
    m_bComplete = complete;
  }
  // Called after the lock is released, since a waiter may ask StateOf, which takes it again.
  CallWaiters(std::nullopt);
}

// The caller holds m_mutex.
FilesInWriting::State FilesInWriting::StateLocked(int piece) const {
  if (m_onDisk[piece] != 0) return State::kOnDisk;
  return m_bEnded ? State::kNever : State::kComing;
}

FilesInWriting::State FilesInWriting::StateOf(std::wstring_view name) const {
  const std::optional<int> last = LastPieceOf(name);
  const std::lock_guard<std::mutex> lock(m_mutex);
  if (m_bEnded && m_bComplete) return State::kOnDisk;
  if (!last) return State::kNever;
  return StateLocked(*last);
}

void FilesInWriting::WhenSettled(std::wstring_view name, std::function<void()> settled) {
  const std::optional<int> last = LastPieceOf(name);
  if (!last) return;
  m_waiters.push_back({*last, std::move(settled)});
  if (m_wanted) m_wanted(*last);
}

void FilesInWriting::CallWaiters(std::optional<int> piece) {
  // The calls are moved out of m_waiters first: one of them may register a new wait, which would
  // upset a loop still walking the list.
  std::vector<std::function<void()>> settled;
  for (auto it = m_waiters.begin(); it != m_waiters.end();) {
    if (piece && it->piece != *piece) {
      ++it;
      continue;
    }
    settled.push_back(std::move(it->settled));
    it = m_waiters.erase(it);
  }
  for (const std::function<void()>& call : settled) call();
}

namespace {

std::mutex g_announcedMutex;
std::map<std::wstring, std::shared_ptr<FilesInWriting>>& Announced() {
  static std::map<std::wstring, std::shared_ptr<FilesInWriting>> announced;
  return announced;
}

}  // namespace

void AnnounceWriting(const std::wstring& folder, std::shared_ptr<FilesInWriting> files) {
  const std::lock_guard<std::mutex> lock(g_announcedMutex);
  if (files) {
    Announced()[folder] = std::move(files);
  } else {
    Announced().erase(folder);
  }
}

std::shared_ptr<FilesInWriting> WritingInto(const std::wstring& folder) {
  const std::lock_guard<std::mutex> lock(g_announcedMutex);
  const auto found = Announced().find(folder);
  // The pointer is copied under the lock and keeps the object alive even if the announcement is
  // withdrawn right afterwards.
  return found != Announced().end() ? found->second : nullptr;
}

}  // namespace os
