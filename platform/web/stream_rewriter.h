#pragma once
// A text rewritten while it streams through: what the page scheme puts
// between a file and the engine that reads it.

#include <string>
#include <string_view>

namespace web {

class StreamRewriter {
 public:
  virtual ~StreamRewriter() = default;
  // Reads the next part of the text; appends to `output` what it decides.
  // Precondition: Finish has not been called.
  virtual void Feed(std::string_view input, std::string& output) = 0;
  // The text has ended: appends the rest.
  virtual void Finish(std::string& output) = 0;
};

}  // namespace web
