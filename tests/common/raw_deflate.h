// Deflate streams without a zlib or gzip wrapper, as ZIP entries hold them,
// made and judged by zlib.
#pragma once

#include <zlib.h>

#include <string>

namespace corvane_test {

// The raw deflate data of the bytes, at zlib's level and strategy.
std::string RawDeflate(const std::string& bytes, int level = 6, int strategy = Z_DEFAULT_STRATEGY);

// zlib's own word on a raw stream: the message of the first damage it finds,
// empty when it finds none.
std::string ZlibMessage(const std::string& stream);

}  // namespace corvane_test
