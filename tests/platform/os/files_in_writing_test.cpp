// The files of a folder still being written, as a reader sees them: a name
// is on disk once its last piece is written and delivered, coming until
// then, never when no piece has it; the waits of a name are called when it
// settles; a withdrawn piece is coming again; the writing's end settles
// every name; pieces written by several threads at once are each delivered
// once.

#include "platform/os/files_in_writing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using State = os::FilesInWriting::State;
using Names = std::vector<std::optional<std::wstring>>;

// The pieces of a small package: a page, a movie written twice (the second
// wins), a piece of no name.
Names Pieces() { return {L"index.html", L"Movie.swf", std::nullopt, L"movie.SWF."}; }

std::vector<int> DeliverAll(os::FilesInWriting& files) {
  std::vector<int> delivered;
  files.Deliver([&](int piece) {
    delivered.push_back(piece);
    return true;
  });
  return delivered;
}

TEST(FilesInWriting, ANameIsOnDiskOnceItsLastPieceIsDelivered) {
  os::FilesInWriting files(Pieces(), {});
  EXPECT_EQ(files.StateOf(L"INDEX.HTML"), State::kComing);
  EXPECT_EQ(files.StateOf(L"movie.swf"), State::kComing);
  EXPECT_EQ(files.StateOf(L"other.html"), State::kNever);
  EXPECT_EQ(files.LastPieceOf(L"MOVIE.SWF"), 3);

  files.Written(0);
  EXPECT_EQ(files.StateOf(L"index.html"), State::kComing) << "written but not delivered";
  files.Written(1);
  EXPECT_EQ(DeliverAll(files), (std::vector<int>{0, 1}));
  EXPECT_EQ(files.StateOf(L"index.html."), State::kOnDisk);
  EXPECT_EQ(files.StateOf(L"movie.swf"), State::kComing) << "another piece of its name is still to come";

  files.Written(3);
  files.Written(3);  // told twice, delivered once
  EXPECT_EQ(DeliverAll(files), (std::vector<int>{3}));
  EXPECT_EQ(files.StateOf(L"Movie.Swf"), State::kOnDisk);
}

TEST(FilesInWriting, WaitsAreCalledWhenTheirNameSettlesAndTheWriterHearsOfThem) {
  os::FilesInWriting files(Pieces(), {});
  std::vector<int> wanted;
  files.SetWanted([&](int piece) { wanted.push_back(piece); });
  std::vector<std::string> calls;
  files.WhenSettled(L"movie.swf", [&] { calls.push_back("movie"); });
  files.WhenSettled(L"index.html", [&] { calls.push_back("page"); });
  EXPECT_EQ(wanted, (std::vector<int>{3, 0}));

  files.Written(1);
  files.Written(0);
  std::vector<std::string> order;
  files.Deliver([&](int piece) {
    order.push_back("piece " + std::to_string(piece));
    return true;
  });
  EXPECT_EQ(calls, (std::vector<std::string>{"page"}));
  EXPECT_EQ(order, (std::vector<std::string>{"piece 1", "piece 0"}));

  files.End(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"page", "movie"}));
  EXPECT_EQ(files.StateOf(L"movie.swf"), State::kNever) << "the writing failed before it";
  EXPECT_EQ(files.StateOf(L"index.html"), State::kOnDisk);
}

TEST(FilesInWriting, AWithdrawnPieceIsComingAgainUntilWrittenOnceMore) {
  os::FilesInWriting files(Pieces(), {});
  files.Written(0);
  DeliverAll(files);
  files.Withdrawn(0);
  EXPECT_EQ(files.StateOf(L"index.html"), State::kComing);
  EXPECT_FALSE(files.OpenIfOnDisk(L"index.html", [] { return true; }));

  files.Written(3);
  files.Withdrawn(3);  // before it was delivered: it is not
  EXPECT_TRUE(DeliverAll(files).empty());
  files.Written(0);
  EXPECT_EQ(DeliverAll(files), (std::vector<int>{0}));
  EXPECT_TRUE(files.OpenIfOnDisk(L"index.html", [] { return true; }));
}

TEST(FilesInWriting, ACompleteWritingLeavesEveryNameToTheFolder) {
  os::FilesInWriting files(Pieces(), {});
  EXPECT_FALSE(files.OpenIfOnDisk(L"else.txt", [] { return true; })) << "nothing writes it";
  files.End(true);
  EXPECT_EQ(files.StateOf(L"else.txt"), State::kOnDisk);
  EXPECT_TRUE(files.OpenIfOnDisk(L"else.txt", [] { return true; }));
}

TEST(FilesInWriting, ADeliveryThatStopsLeavesTheRestForTheNext) {
  os::FilesInWriting files(Pieces(), {});
  files.Written(0);
  files.Written(1);
  files.Deliver([](int) { return false; });
  EXPECT_EQ(DeliverAll(files), (std::vector<int>{1}));
}

TEST(FilesInWriting, PiecesOfSeveralWritersAreEachDeliveredOnce) {
  constexpr int kWriters = 4;
  constexpr int kEach = 2000;
  Names names;
  for (int i = 0; i < kWriters * kEach; ++i) names.emplace_back(L"f" + std::to_wstring(i));
  std::atomic<int> arrivals{0};
  os::FilesInWriting files(names, [&] { ++arrivals; });
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&files, w] {
      for (int i = 0; i < kEach; ++i) files.Written(w * kEach + i);
    });
  }
  std::vector<int> seen(names.size(), 0);
  int delivered = 0;
  const auto take = [&] {
    files.Deliver([&](int piece) {
      ++seen[piece];
      ++delivered;
      return true;
    });
  };
  while (delivered < kWriters * kEach) take();
  for (std::thread& writer : writers) writer.join();
  take();
  for (int count : seen) ASSERT_EQ(count, 1);
  EXPECT_GE(arrivals.load(), 1);
  EXPECT_EQ(files.StateOf(L"f7999"), State::kOnDisk);
}

TEST(FilesInWriting, TheWritingIsAnnouncedForItsFolderUntilWithdrawn) {
  auto files = std::make_shared<os::FilesInWriting>(Pieces(), std::function<void()>());
  os::AnnounceWriting(L"/tmp/ZQxMB/", files);
  EXPECT_EQ(os::WritingInto(L"/tmp/ZQxMB/"), files);
  EXPECT_EQ(os::WritingInto(L"/tmp/ZQyMB/"), nullptr);
  os::AnnounceWriting(L"/tmp/ZQxMB/", nullptr);
  EXPECT_EQ(os::WritingInto(L"/tmp/ZQxMB/"), nullptr);
}

}  // namespace
