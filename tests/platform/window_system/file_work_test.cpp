// File work beside the window thread and the thread signals it reports
// through: the window gets the work's message while the loop waits for
// input, once for several reports, after the messages posted ahead of it,
// and once more at the end; a stop ends the work, and what it raises comes
// back.

#include "platform/file_work.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <thread>

#include "tests/platform/window_system/window_system_fixture.h"

namespace corvane_test {
namespace {

constexpr UINT kWorkMessage = WM_APP + 3;

TEST_F(WindowSystemTest, FileWorkRunsBesideTheWindowThreadAndTellsItsWindow) {
  const HWND window = Make(L"w", WS_CAPTION);
  std::thread::id worker;
  std::atomic<bool> runningMeanwhile{false};
  FileWork work(window, kWorkMessage);
  work.Start([&](std::stop_token) {
    worker = std::this_thread::get_id();
    runningMeanwhile = FileWorkRunning();
    for (int i = 0; i < 50; ++i) work.Report();
  });
  // The end is reported: the window hears of the work once it has ended
  // (a lost report would leave this loop waiting).
  bool heardOfTheEnd = false;
  MSG message;
  while (!heardOfTheEnd && GetMessageW(&message, nullptr, 0, 0) > 0) {
    DispatchMessageW(&message);
    heardOfTheEnd = message.message == kWorkMessage && work.Ended();
  }
  work.Wait();
  const auto messages = std::count(m_log.begin(), m_log.end(), "w:app3");
  EXPECT_NE(worker, std::this_thread::get_id());
  EXPECT_TRUE(runningMeanwhile);
  EXPECT_FALSE(FileWorkRunning());
  // However many reports, at most one message each time the loop looked,
  // and one after the end.
  EXPECT_LE(messages, 51);
  EXPECT_NO_THROW(work.RethrowRaised());
}

TEST_F(WindowSystemTest, ASignalComesAfterThePostedMessagesOnceForEveryRaise) {
  const HWND window = Make(L"w", WS_CAPTION);
  ThreadSignal* signal = CreateThreadSignal(window, WM_APP + 1);
  ASSERT_NE(signal, nullptr);
  std::thread([signal] {
    RaiseThreadSignal(signal);
    RaiseThreadSignal(signal);
  }).join();
  PostMessageW(window, WM_APP + 2, 0, 0);
  m_log.clear();
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  EXPECT_EQ(m_log, (std::vector<std::string>{"w:app2", "w:app1"}));
  DestroyThreadSignal(signal);
}

TEST_F(WindowSystemTest, ASignalOfAWindowThatIsGoneMakesNothing) {
  const HWND window = Make(L"w", WS_CAPTION);
  ThreadSignal* signal = CreateThreadSignal(window, WM_APP + 1);
  ASSERT_NE(signal, nullptr);
  DestroyWindow(window);
  RaiseThreadSignal(signal);
  MSG message;
  EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  DestroyThreadSignal(signal);
}

TEST_F(WindowSystemTest, StoppedFileWorkEndsAndIsWaitedFor) {
  const HWND window = Make(L"w", WS_CAPTION);
  std::atomic<bool> started{false};
  FileWork work(window, kWorkMessage);
  work.Start([&](std::stop_token stop) {
    started = true;
    while (!stop.stop_requested()) std::this_thread::yield();
  });
  while (!started) std::this_thread::yield();
  work.Stop();
  EXPECT_TRUE(work.Ended());
  EXPECT_FALSE(FileWorkRunning());
}

TEST_F(WindowSystemTest, WhatFileWorkRaisesIsRaisedAgainOnce) {
  const HWND window = Make(L"w", WS_CAPTION);
  FileWork work(window, kWorkMessage);
  work.Start([](std::stop_token) { throw std::runtime_error("disk"); });
  work.Wait();
  EXPECT_THROW(work.RethrowRaised(), std::runtime_error);
  EXPECT_NO_THROW(work.RethrowRaised());
}

}  // namespace
}  // namespace corvane_test
