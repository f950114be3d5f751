// Fuzzing the conditional-compilation pass of scripts: arbitrary bytes,
// cut into pieces at places that the input's first bytes choose, must give
// the same output as the whole script at once; every line break stays, so
// that lines keep their numbers; and a script without "@" comes out byte
// for byte as it went in.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/web/conditional_compilation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // The first two bytes give the seed of the cuts; the rest is the script.
  unsigned seed = data[0] | (data[1] << 8);
  const std::string_view script(reinterpret_cast<const char*>(data + 2), size - 2);

  const std::string whole = web::CompileConditionally(script);
  if (script.find('@') == std::string_view::npos && whole != script) std::abort();
  if (std::count(whole.begin(), whole.end(), '\n') != std::count(script.begin(), script.end(), '\n')) std::abort();

  std::string pieces;
  web::ConditionalCompilation pass;
  for (std::size_t at = 0; at < script.size();) {
    seed = seed * 1103515245u + 12345u;
    const std::size_t length = 1 + (seed >> 16) % 97;
    pass.Feed(script.substr(at, length), pieces);
    at += length;
    if (pass.HeldBytes() > web::ConditionalCompilation::kMaxDirective + 97) std::abort();
  }
  pass.Finish(pieces);
  if (pieces != whole) std::abort();
  return 0;
}
