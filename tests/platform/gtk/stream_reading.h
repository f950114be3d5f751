#pragma once
// What a stream gives, read as WebKit reads a response: in reads of any
// size, or asynchronously on the main loop; and a stream of bytes to read.

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <string>

namespace gtk_backend {

// A stream of a copy of `bytes`.
inline GInputStream* MemoryStream(const std::string& bytes) {
  return g_memory_input_stream_new_from_data(g_memdup2(bytes.data(), bytes.size()), static_cast<gssize>(bytes.size()),
                                             g_free);
}

// Everything the stream gives, read `size` bytes at a time.
inline std::string ReadAll(GInputStream* stream, gsize size) {
  std::string bytes;
  std::string buffer(size, '\0');
  for (;;) {
    GError* error = nullptr;
    const gssize read = g_input_stream_read(stream, buffer.data(), size, nullptr, &error);
    EXPECT_EQ(error, nullptr);
    if (read <= 0) break;
    bytes.append(buffer, 0, static_cast<std::size_t>(read));
  }
  return bytes;
}

// The same through asynchronous reads, as the web view reads responses.
inline std::string ReadAllAsync(GInputStream* stream) {
  struct Reading {
    GMainLoop* loop;
    std::string bytes;
    char buffer[4096];
  } reading{g_main_loop_new(nullptr, FALSE), {}, {}};
  struct Next {
    static void Read(GInputStream* stream, Reading* reading) {
      g_input_stream_read_async(stream, reading->buffer, sizeof reading->buffer, G_PRIORITY_DEFAULT, nullptr, Done,
                                reading);
    }
    static void Done(GObject* source, GAsyncResult* result, gpointer data) {
      auto* reading = static_cast<Reading*>(data);
      const gssize read = g_input_stream_read_finish(G_INPUT_STREAM(source), result, nullptr);
      if (read <= 0) {
        g_main_loop_quit(reading->loop);
        return;
      }
      reading->bytes.append(reading->buffer, static_cast<std::size_t>(read));
      Read(G_INPUT_STREAM(source), reading);
    }
  };
  Next::Read(stream, &reading);
  g_main_loop_run(reading.loop);
  g_main_loop_unref(reading.loop);
  return reading.bytes;
}

}  // namespace gtk_backend
