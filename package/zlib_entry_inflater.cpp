/*
 * Decompresses raw deflate data for one entry after another through zlib, whose state lives in
 * memory drawn from the caller's DecompressorMemory, so Start has to return Z_OK before Inflate is
 * called.
 */
#include <zlib.h>

#include "package/decompressor_memory.h"
#include "package/entry_inflater.h"

namespace qk_zp {
namespace {

class ZlibEntryInflater final : public EntryInflater {
 public:
  explicit ZlibEntryInflater(DecompressorMemory& memory) : m_memory(memory) {}
  ~ZlibEntryInflater() override { End(); }

  int Start() override {
    End();
    m_stream = z_stream{};
    m_stream.zalloc = &DecompressorMemory::AllocateFor;
    m_stream.zfree = &DecompressorMemory::ReleaseFor;
    m_stream.opaque = &m_memory;
    // Negative window bits: raw deflate data, 2^15 bytes of window.
    const int result = inflateInit2(&m_stream, -MAX_WBITS);
    // Stays false after a failed init, so End never hands inflateEnd a stream that was not set up.
    m_bStarted = result == Z_OK;
    return result;
  }

  int Inflate(const BYTE*& in, std::size_t& inLeft, BYTE*& out, std::size_t& outLeft) override {
    m_stream.next_in = const_cast<Bytef*>(in);
    m_stream.avail_in = static_cast<uInt>(inLeft);
    m_stream.next_out = out;
    m_stream.avail_out = static_cast<uInt>(outLeft);
    const int result = inflate(&m_stream, Z_SYNC_FLUSH);
    in = m_stream.next_in;
    // The caller gets progress from what is left: 16384 bytes in and 100 left means 16284
    // consumed.
    inLeft = m_stream.avail_in;
    out = m_stream.next_out;
    outLeft = m_stream.avail_out;
    return result;
  }

  void End() override {
    if (m_bStarted) inflateEnd(&m_stream);
    m_bStarted = false;
  }

  // Skips inflateEnd because the caller frees the memory wholesale: ZipArchive calls this before
  // FreeAll, so a later End or Start does not touch released blocks.
  void Abandon() override { m_bStarted = false; }

 private:
  DecompressorMemory& m_memory;
  z_stream m_stream{};
  bool m_bStarted = false;
};

}  // namespace

std::unique_ptr<EntryInflater> MakeZlibEntryInflater(DecompressorMemory& memory) {
  return std::make_unique<ZlibEntryInflater>(memory);
}

}  // namespace qk_zp
