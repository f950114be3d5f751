#include "platform/gtk/gtk_conditional_comment_stream.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/conditional_comment_rewriter.h"
#include "platform/web/conditional_compilation.h"

namespace gtk_backend {
namespace {

// What is read from the page at a time.
constexpr std::size_t kChunk = 64 * 1024;

// The stream's own state, apart from GObject's.
struct Rewrite {
  std::unique_ptr<web::StreamRewriter> rewriter;
  std::vector<char> chunk = std::vector<char>(kChunk);
  std::string output;     // rewritten, not yet read
  std::size_t given = 0;  // how much of `output` has been read
  bool ended = false;     // the page has ended and the rewriter is finished
};

}  // namespace
}  // namespace gtk_backend

// One stream object at a time is read by one thread (GInputStream allows
// one pending operation), which is all the rewriter needs.
G_DECLARE_FINAL_TYPE(CorvaneConditionalCommentStream, corvane_conditional_comment_stream, CORVANE,
                     CONDITIONAL_COMMENT_STREAM, GFilterInputStream)

struct _CorvaneConditionalCommentStream {
  GFilterInputStream parent;
  gtk_backend::Rewrite* rewrite;
};

G_DEFINE_TYPE(CorvaneConditionalCommentStream, corvane_conditional_comment_stream, G_TYPE_FILTER_INPUT_STREAM)

namespace {

gssize ReadRewritten(GInputStream* stream, void* buffer, gsize count, GCancellable* cancellable, GError** error) {
  gtk_backend::Rewrite& rewrite = *CORVANE_CONDITIONAL_COMMENT_STREAM(stream)->rewrite;
  GInputStream* page = g_filter_input_stream_get_base_stream(G_FILTER_INPUT_STREAM(stream));
  while (rewrite.given == rewrite.output.size() && !rewrite.ended) {
    rewrite.output.clear();
    rewrite.given = 0;
    const gssize read = g_input_stream_read(page, rewrite.chunk.data(), rewrite.chunk.size(), cancellable, error);
    if (read < 0) return -1;
    if (read == 0) {
      rewrite.rewriter->Finish(rewrite.output);
      rewrite.ended = true;
    } else {
      rewrite.rewriter->Feed(std::string_view(rewrite.chunk.data(), static_cast<std::size_t>(read)), rewrite.output);
    }
  }
  const std::size_t given = std::min<std::size_t>(count, rewrite.output.size() - rewrite.given);
  std::memcpy(buffer, rewrite.output.data() + rewrite.given, given);
  rewrite.given += given;
  return static_cast<gssize>(given);
}

// Skipping goes over the rewritten bytes, as reading does: the filter's own
// skip would skip the page's bytes under the rewriter, and what came after
// would be read as it is written, its conditional comments and all.
gssize SkipRewritten(GInputStream* stream, gsize count, GCancellable* cancellable, GError** error) {
  char buffer[8192];
  return ReadRewritten(stream, buffer, std::min(count, sizeof buffer), cancellable, error);
}

void Finalize(GObject* object) {
  delete CORVANE_CONDITIONAL_COMMENT_STREAM(object)->rewrite;
  G_OBJECT_CLASS(corvane_conditional_comment_stream_parent_class)->finalize(object);
}

}  // namespace

static void corvane_conditional_comment_stream_class_init(CorvaneConditionalCommentStreamClass* klass) {
  G_OBJECT_CLASS(klass)->finalize = Finalize;
  G_INPUT_STREAM_CLASS(klass)->read_fn = ReadRewritten;
  G_INPUT_STREAM_CLASS(klass)->skip = SkipRewritten;
}

static void corvane_conditional_comment_stream_init(CorvaneConditionalCommentStream* self) {
  self->rewrite = new gtk_backend::Rewrite();
}

namespace gtk_backend {

GInputStream* NewConditionalCommentStream(GInputStream* page) {
  return NewRewritingStream(page, std::make_unique<web::ConditionalCommentRewriter>());
}

GInputStream* NewConditionalCompilationStream(GInputStream* script) {
  return NewRewritingStream(script, std::make_unique<web::ConditionalCompilation>());
}

GInputStream* NewRewritingStream(GInputStream* text, std::unique_ptr<web::StreamRewriter> rewriter) {
  GInputStream* stream = G_INPUT_STREAM(g_object_new(corvane_conditional_comment_stream_get_type(), "base-stream", text,
                                                     "close-base-stream", TRUE, nullptr));
  CORVANE_CONDITIONAL_COMMENT_STREAM(stream)->rewrite->rewriter = std::move(rewriter);
  g_object_unref(text);
  return stream;
}

}  // namespace gtk_backend
