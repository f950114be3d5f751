// Fuzzing the bridge's actions in a package's movie with any bytes as the
// movie: nothing is read out of bounds or inflated past its cap, and what
// comes back is a movie of the same version, as long as its header says,
// no longer than the movie with the actions, and one whose first frame can
// be walked again (the bridge's actions go into it a second time).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/web/movie_bridge.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

std::uint32_t HeaderLength(const std::string& movie) {
  std::uint32_t length = 0;
  for (int i = 3; i >= 0; --i)
    length = length << 8 | static_cast<unsigned char>(movie[4 + static_cast<std::size_t>(i)]);
  return length;
}

// The actions of both frames and the bridge's address with its labels,
// at most.
constexpr std::size_t kMostAdded = 2 * 1024 + 3 * web::kMaxLabelText;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view movie(reinterpret_cast<const char*>(data), size);
  const std::optional<std::string> bridged = web::AddMovieBridge(movie);
  if (!bridged) return 0;
  Check(bridged->size() > 8 && bridged->compare(0, 3, "FWS") == 0);
  Check((*bridged)[3] == movie[3]);
  Check(HeaderLength(*bridged) == bridged->size());
  Check(bridged->size() <= web::kMaxBridgedMovie + std::size_t{8} + kMostAdded);
  if (movie[0] == 'F') Check(bridged->size() <= size + kMostAdded);
  const std::optional<std::string> again = web::AddMovieBridge(*bridged);
  Check(again.has_value());
  return 0;
}
