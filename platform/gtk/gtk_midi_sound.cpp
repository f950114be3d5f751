/*
 * Turns a MIDI file into WAV on a worker thread and answers a web view's request with it.
 * RespondWithMidiSound packs everything into one MidiWork that the task owns; MakeSound fills its
 * wav there, then Answer reads it back on the window thread and finishes the request.
 */
#include "platform/gtk/gtk_midi_sound.h"

#include <memory>
#include <optional>
#include <string>

#include "platform/gtk/gtk_page_scheme.h"
#if CORVANE_MIDI_SOUND
#include "platform/sound/midi_sound.h"
#endif

namespace gtk_backend {
namespace {

struct MidiWork {
  WebKitURISchemeRequest* request = nullptr;  // one reference
  web::Reply reply;
  os::ReadOnlyFile file;
  // Stays empty for a file that is too long or a short read; Answer takes that as failure.
  std::optional<std::string> wav;
};

// On the thread: the file read, no more than the synthesiser reads, and
// its sound made.
void MakeSound(GTask*, gpointer, gpointer data, GCancellable*) {
#if CORVANE_MIDI_SOUND
  auto* work = static_cast<MidiWork*>(data);
  // Checked before the buffer is allocated, so the length limits the memory used.
  if (work->file.Length() > sound::kMaxMidiBytes) return;
  std::string bytes(static_cast<std::size_t>(work->file.Length()), '\0');
  if (work->file.ReadAt(0, bytes.data(), bytes.size()) != bytes.size()) return;
  work->wav = sound::MidiToWav(bytes);
#else
  (void)data;
#endif
}

// Back on the window thread.
void Answer(GObject*, GAsyncResult* result, gpointer) {
  auto* work = static_cast<MidiWork*>(g_task_get_task_data(G_TASK(result)));
  if (!work->wav) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_SUPPORTED, "the MIDI file makes no sound");
    webkit_uri_scheme_request_finish_error(work->request, error);
    g_error_free(error);
    return;
  }
  const std::size_t size = work->wav->size();
  // The stream gets a copy of its own, so wav can be freed before the engine has read it.
  GBytes* bytes = g_bytes_new_take(g_memdup2(work->wav->data(), size), size);
  work->wav.reset();
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  g_bytes_unref(bytes);
  FinishRequest(work->request, work->reply, stream, size);
  g_object_unref(stream);
}

}  // namespace

void RespondWithMidiSound(WebKitURISchemeRequest* request, const web::Reply& reply, os::ReadOnlyFile file) {
  auto* work = new MidiWork{WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request)), reply, std::move(file), std::nullopt};
  GTask* task = g_task_new(nullptr, nullptr, Answer, nullptr);
  g_task_set_task_data(task, work, [](gpointer data) {
    auto* done = static_cast<MidiWork*>(data);
    g_object_unref(done->request);
    delete done;
  });
  g_task_run_in_thread(task, MakeSound);
  // The running task holds its own reference; the last one to go frees the MidiWork.
  g_object_unref(task);
}

}  // namespace gtk_backend
