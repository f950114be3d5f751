/*
 * Compresses a string into raw deflate data in one call, and inflates such data only to learn what
 * zlib says about it.
 */
#include "tests/common/raw_deflate.h"

#include <stdexcept>

namespace corvane_test {

std::string RawDeflate(const std::string& bytes, int level, int strategy) {
  // Negative window bits make zlib leave out its header and checksum.
  z_stream stream{};
  if (deflateInit2(&stream, level, Z_DEFLATED, -15, 8, strategy) != Z_OK)
    throw std::runtime_error("deflateInit2 failed");
  // Room for the worst case, so that a single Z_FINISH call can reach the end of the stream.
  std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  int result = deflate(&stream, Z_FINISH);
  deflateEnd(&stream);
  if (result != Z_STREAM_END) throw std::runtime_error("deflate did not finish");
  out.resize(stream.total_out);
  return out;
}

std::string ZlibMessage(const std::string& stream) {
  z_stream s{};
  inflateInit2(&s, -MAX_WBITS);
  std::string out(1 << 16, '\0');
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
  s.avail_in = static_cast<uInt>(stream.size());
  int result = Z_OK;
  // Each round overwrites the output, as only the status matters. A stream that is merely cut
  // short ends the loop with Z_BUF_ERROR and so gives no message.
  while (result == Z_OK) {
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    result = inflate(&s, Z_SYNC_FLUSH);
  }
  std::string message = result == Z_DATA_ERROR && s.msg ? s.msg : "";
  inflateEnd(&s);
  return message;
}

}  // namespace corvane_test
