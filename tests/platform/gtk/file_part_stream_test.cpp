// A part of a file as the stream that a response is read from: exactly the
// part's bytes in reads of any size, synchronously or not; no more when the
// file has grown, what there is when it has shrunk; the file closed with
// the stream.

#include "platform/gtk/gtk_file_part_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "tests/common/temp_dir.h"
#include "tests/platform/gtk/stream_reading.h"

namespace gtk_backend {
namespace {

class FilePartStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 10000; ++i) m_bytes += static_cast<char>(i * 7 % 251);
    corvane_test::WriteFileBytes(m_file, m_bytes);
  }

  int Open() const { return ::open(m_file.c_str(), O_RDONLY | O_CLOEXEC); }

  void TearDown() override { std::filesystem::remove(m_file); }

  corvane_test::TempDir m_dir;
  std::filesystem::path m_file = m_dir / "sound.wav";
  std::string m_bytes;
};

TEST_F(FilePartStreamTest, GivesThePartInAnyReadSize) {
  struct Part {
    std::uint64_t offset;
    std::uint64_t length;
  };
  for (const Part part : {Part{0, 10000}, Part{100, 50}, Part{9990, 10}, Part{9999, 1}, Part{5000, 0}}) {
    const std::string expected = m_bytes.substr(part.offset, part.length);
    for (const gsize size : {1, 7, 4096, 65536}) {
      GInputStream* stream = NewFilePartStream(Open(), part.offset, part.length);
      EXPECT_TRUE(ReadAll(stream, size) == expected) << part.offset << "+" << part.length << ", " << size << " a read";
      g_object_unref(stream);
    }
    GInputStream* stream = NewFilePartStream(Open(), part.offset, part.length);
    EXPECT_TRUE(ReadAllAsync(stream) == expected) << part.offset << "+" << part.length;
    g_object_unref(stream);
  }
}

// The file changed after its size was taken.
TEST_F(FilePartStreamTest, ReadsNoMoreThanThePartNorPastTheEnd) {
  GInputStream* grown = NewFilePartStream(Open(), 0, 10);
  corvane_test::WriteFileBytes(m_file, m_bytes + m_bytes);
  EXPECT_TRUE(ReadAll(grown, 4096) == m_bytes.substr(0, 10));
  g_object_unref(grown);

  GInputStream* shrunk = NewFilePartStream(Open(), 9990, 100);
  ASSERT_EQ(::truncate(m_file.c_str(), 9995), 0);
  EXPECT_TRUE(ReadAll(shrunk, 4096) == m_bytes.substr(9990, 5));
  g_object_unref(shrunk);
}

TEST_F(FilePartStreamTest, ClosesTheFileWithItself) {
  const int fd = Open();
  GInputStream* stream = NewFilePartStream(fd, 0, 10);
  ASSERT_TRUE(g_input_stream_close(stream, nullptr, nullptr));
  errno = 0;
  EXPECT_EQ(::fcntl(fd, F_GETFD), -1);
  EXPECT_EQ(errno, EBADF);
  g_object_unref(stream);
}

}  // namespace
}  // namespace gtk_backend
