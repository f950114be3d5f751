// The message loop: the order in which filters are asked, when idle passes
// run, failed waits, and the quit message's value.

#include "platform/wtl/message_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_control.h"
#include "platform/wtl/app_module.h"

namespace {

// Shared by the filters, idle handlers and loops below, so that one list shows the order of calls
// across objects. It outlives a single test, hence the clear in SetUp.
std::vector<std::string> g_log;

// Logs each message it is asked about, even one it then declines. Its fixed answer decides whether
// the loop goes on to the next filter.
class RecordingFilter : public CMessageFilter {
 public:
  RecordingFilter(std::string name, bool handles) : m_name(std::move(name)), m_handles(handles) {}
  BOOL PreTranslateMessage(MSG* message) override {
    g_log.push_back(m_name + ":" + std::to_string(message->message));
    return m_handles ? TRUE : FALSE;
  }

 private:
  std::string m_name;
  bool m_handles;
};

class RecordingIdle : public CIdleHandler {
 public:
  explicit RecordingIdle(std::string name) : m_name(std::move(name)) {}
  BOOL OnIdle() override {
    g_log.push_back("idle:" + m_name);
    return TRUE;  // ignored by the loop
  }

 private:
  std::string m_name;
};

// A user step that posts a message to the thread once the loop waits.
headless::UserAction Post(UINT message) {
  // The message is posted when the step runs, not when it is queued, so the loop has already found
  // its queue empty once. With a null window it goes to the thread: filters see it, but no window
  // procedure does.
  return headless::Call([message] { PostMessageW(nullptr, message, 0, 0); });
}
// Queued as the last step, it ends a loop that would otherwise go on waiting.
headless::UserAction Quit(int code) {
  return headless::Call([code] { PostQuitMessage(code); });
}

class MessageLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    g_log.clear();
  }
  void TearDown() override { headless::Reset(); }
};

TEST_F(MessageLoopTest, FiltersAreAskedLastRegisteredFirstUntilOneHandlesTheMessage) {
  CMessageLoop loop;
  RecordingFilter first("first", false), second("second", true), third("third", false);
  loop.AddMessageFilter(&first);
  loop.AddMessageFilter(&second);
  loop.AddMessageFilter(&third);
  PostMessageW(nullptr, WM_USER, 0, 0);
  // Both messages are in place before Run, so the loop needs no user step to end.
  PostQuitMessage(0);
  loop.Run();
  const std::string user = std::to_string(WM_USER);
  // "third" is asked first and declines, "second" handles the message, and "first" is therefore
  // not asked at all.
  EXPECT_EQ(g_log, (std::vector<std::string>{"third:" + user, "second:" + user}));
}

TEST_F(MessageLoopTest, ReturnsTheQuitValueAfterTheMessagesPostedBeforeIt) {
  CMessageLoop loop;
  RecordingFilter filter("f", false);
  loop.AddMessageFilter(&filter);
  PostMessageW(nullptr, WM_USER + 1, 0, 0);
  // Quitting does not cut off the queue: WM_QUIT is delivered once no posted message is left. The
  // message posted after this call is therefore still seen by the filter.
  PostQuitMessage(-5);
  PostMessageW(nullptr, WM_USER + 2, 0, 0);
  EXPECT_EQ(loop.Run(), -5);
  EXPECT_EQ(g_log, (std::vector<std::string>{"f:" + std::to_string(WM_USER + 1), "f:" + std::to_string(WM_USER + 2)}));
}

TEST_F(MessageLoopTest, NullFiltersAndHandlersAreRefused) {
  CMessageLoop loop;
  EXPECT_FALSE(loop.AddMessageFilter(nullptr));
  EXPECT_FALSE(loop.AddIdleHandler(nullptr));
}

// The first pass comes before the first wait, the second after WM_USER has been taken and the
// queue is empty again. The quit message ends the loop without a third.
TEST_F(MessageLoopTest, IdleHandlersRunInOrderOfRegistrationOncePerEmptyQueue) {
  CMessageLoop loop;
  RecordingIdle a("a"), b("b");
  loop.AddIdleHandler(&a);
  loop.AddIdleHandler(&b);
  headless::QueueUserAction(Post(WM_USER));
  headless::QueueUserAction(Quit(3));
  EXPECT_EQ(loop.Run(), 3);
  // Their TRUE results do not keep the idle phase going: the loop's own idle
  // processing returns FALSE.
  EXPECT_EQ(g_log, (std::vector<std::string>{"idle:a", "idle:b", "idle:a", "idle:b"}));
}

// Whether a message is followed by an idle pass once the queue is empty.
struct IdleCase {
  UINT message;
  // False for a message that must not start a new idle phase, such as mouse moves and painting,
  // which come in great numbers.
  bool idleAfter;
};

class IdleAfterMessage : public MessageLoopTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(IdleAfterMessage, OnlyTheFourNamedMessagesSkipTheIdleReset) {
  CMessageLoop loop;
  RecordingFilter filter("msg", false);
  RecordingIdle idle("pass");
  loop.AddMessageFilter(&filter);
  loop.AddIdleHandler(&idle);
  headless::QueueUserAction(Post(GetParam().message));
  headless::QueueUserAction(Quit(0));
  loop.Run();
  // The pass at the start does not depend on the message, so it is expected in each case. What
  // varies is whether another follows.
  std::vector<std::string> expected{"idle:pass", "msg:" + std::to_string(GetParam().message)};
  if (GetParam().idleAfter) expected.push_back("idle:pass");
  EXPECT_EQ(g_log, expected);
}

// WM_SYSTIMER and WM_TIMER are a deliberate pair: the first brings no idle pass, the second does.
INSTANTIATE_TEST_SUITE_P(Messages, IdleAfterMessage,
                         ::testing::Values(IdleCase{WM_MOUSEMOVE, false}, IdleCase{WM_NCMOUSEMOVE, false},
                                           IdleCase{WM_PAINT, false}, IdleCase{WM_SYSTIMER, false},
                                           IdleCase{WM_TIMER, true}, IdleCase{WM_KEYDOWN, true},
                                           IdleCase{WM_NULL, true}, IdleCase{WM_USER, true}));

// A loop whose idle processing asks for more passes: the count goes up by
// one per pass while the queue stays empty, and starts at 0 again after a
// message.
class CountingLoop : public CMessageLoop {
 public:
  // Asks for another pass at counts 0 and 1 and stops at 2, so one idle phase has three passes.
  BOOL OnIdle(int count) override {
    g_log.push_back("count:" + std::to_string(count));
    return count < 2 ? TRUE : FALSE;
  }
};

TEST_F(MessageLoopTest, TheIdleCountRisesWithinOnePhaseAndRestartsAfterAMessage) {
  CountingLoop loop;
  headless::QueueUserAction(Post(WM_USER));
  headless::QueueUserAction(Quit(0));
  loop.Run();
  // The first three entries come before WM_USER, the last three after it. A count that was not
  // reset would go on from 3.
  EXPECT_EQ(g_log, (std::vector<std::string>{"count:0", "count:1", "count:2", "count:0", "count:1", "count:2"}));
}

TEST_F(MessageLoopTest, AFailedWaitIsRetriedWithTheIdleStateUnchanged) {
  CMessageLoop loop;
  RecordingIdle idle("pass");
  loop.AddIdleHandler(&idle);
  // Three waits in a row fail before one can deliver the quit message. The loop must take a
  // failure neither for a message nor for the end.
  headless::FailNextGetMessage(3);
  headless::QueueUserAction(Quit(9));
  EXPECT_EQ(loop.Run(), 9);
  // One idle pass before the first wait; the failures bring no more.
  EXPECT_EQ(g_log, (std::vector<std::string>{"idle:pass"}));
}

TEST_F(MessageLoopTest, AFilterHandlesTheMessageInsteadOfItsWindow) {
  // A window that counts what reaches its procedure.
  static int dispatched = 0;
  // Static because a lambda without captures, as a window procedure needs, can't reach an ordinary
  // local. The value would survive a repeated run of the test, so it is set back here.
  dispatched = 0;
  WNDCLASSEXW windowClass;
  windowClass.lpszClassName = L"Counter";
  windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    // Counts WM_USER alone, since creating and destroying the window also sends messages here.
    if (message == WM_USER) ++dispatched;
    return DefWindowProcW(window, message, wParam, lParam);
  };
  ASSERT_NE(RegisterClassExW(&windowClass), 0);
  const HWND window =
      CreateWindowExW(0, L"Counter", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);

  CMessageLoop loop;
  PostMessageW(window, WM_USER, 0, 0);
  PostQuitMessage(0);
  loop.Run();
  // Without a filter the message is dispatched to the window. This makes sure that the unchanged
  // count below is the filter's doing.
  EXPECT_EQ(dispatched, 1);

  RecordingFilter taker("taker", true);
  loop.AddMessageFilter(&taker);
  PostMessageW(window, WM_USER, 0, 0);
  PostQuitMessage(0);
  loop.Run();
  // The same loop runs again, now with a filter that returns TRUE, and the window gets nothing:
  // the count is still 1, not 2.
  EXPECT_EQ(dispatched, 1);
  DestroyWindow(window);
}

TEST(AppModuleTest, KeepsOneLoopPerThreadAndTheInstanceAsModuleAndResourceInstance) {
  CAppModule module;
  int token = 0;
  // The address of a local serves as a distinct, non-null instance to compare with.
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(&token);
  ASSERT_EQ(module.Init(nullptr, instance), S_OK);
  EXPECT_EQ(module.GetModuleInstance(), instance);
  EXPECT_EQ(module.GetResourceInstance(), instance);
  EXPECT_EQ(module.MainThreadId(), GetCurrentThreadId());

  CMessageLoop loop, other;
  EXPECT_EQ(module.GetMessageLoop(), nullptr);
  EXPECT_TRUE(module.AddMessageLoop(&loop));
  EXPECT_FALSE(module.AddMessageLoop(&other));  // one per thread
  EXPECT_EQ(module.GetMessageLoop(GetCurrentThreadId()), &loop);
  // A thread ID under which no loop was added gives null, not the loop of the calling thread.
  EXPECT_EQ(module.GetMessageLoop(GetCurrentThreadId() + 1000), nullptr);
  EXPECT_TRUE(module.RemoveMessageLoop());
  // The first call took the only loop away, so there is nothing left to remove.
  EXPECT_FALSE(module.RemoveMessageLoop());
  EXPECT_EQ(module.GetMessageLoop(), nullptr);
  module.Term();
  EXPECT_EQ(module.GetResourceInstance(), nullptr);
}

}  // namespace
