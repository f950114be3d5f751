// A package's movie read through the stream that adds the Flash control's
// bridge: the bytes are the bridged movie's in any read sizes, read on a
// worker as the engine reads them; a file that cannot take the bridge comes
// as it was.

#include "platform/gtk/gtk_bridged_movie_stream.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/web/movie_bridge.h"
#include "tests/platform/gtk/stream_reading.h"
#include "tools/swf/swf_movie.h"

namespace gtk_backend {
namespace {

TEST(BridgedMovieStream, GivesTheMovieWithTheBridge) {
  swf::Movie movie(6, 100, 100);
  movie.Compressed();
  for (int frame = 0; frame < 200; ++frame) movie.Do(swf::Actions().SetVariable("f", frame)).ShowFrame();
  const std::string bytes = movie.Bytes();
  const std::optional<std::string> expected = web::AddMovieBridge(bytes);
  ASSERT_TRUE(expected);
  for (const gsize size : {1, 100, 65536}) {
    GInputStream* stream = NewBridgedMovieStream(MemoryStream(bytes));
    EXPECT_TRUE(ReadAll(stream, size) == *expected) << size << " bytes a read";
    g_object_unref(stream);
  }
  GInputStream* stream = NewBridgedMovieStream(MemoryStream(bytes));
  EXPECT_TRUE(ReadAllAsync(stream) == *expected);
  g_object_unref(stream);
}

TEST(BridgedMovieStream, GivesAFileThatCannotTakeItAsItWas) {
  std::string lzma = swf::Movie(6, 10, 10).Bytes();
  lzma[0] = 'Z';
  for (const std::string& bytes : {lzma, std::string("not a movie at all"), std::string()}) {
    GInputStream* stream = NewBridgedMovieStream(MemoryStream(bytes));
    EXPECT_EQ(ReadAllAsync(stream), bytes);
    g_object_unref(stream);
  }
}

}  // namespace
}  // namespace gtk_backend
