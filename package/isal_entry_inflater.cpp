// ISA-L's streaming inflate, answering as zlib's inflate with Z_SYNC_FLUSH
// answers the reader: Z_STREAM_END once the final block has ended and all of
// its output is delivered, Z_DATA_ERROR for damaged data, Z_BUF_ERROR when
// no progress was possible, Z_OK otherwise.
//
// Valid data decodes the same either way. Damaged data is where the two
// differ: ISA-L decodes ahead of the caller's buffer and may write the bytes
// of a damaged match before it reports the damage. So the first 128 KiB of
// an entry's compressed data are kept, and when ISA-L meets damage there,
// zlib decodes the entry again from its start up to what was delivered and
// answers from then on, exactly as it would have all along. Damage further
// in is answered by the rules below, which follow zlib's behaviour. The one
// kind of damage ISA-L does not report, Huffman codes that zlib refuses, is
// looked for in the first block's header, and such an entry goes to zlib.

#include "package/isal_entry_inflater.h"

#include <isa-l/igzip_lib.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "package/decompressor_memory.h"
#include "package/deflate_header_check.h"

namespace qk_zp {
namespace {

class IsalEntryInflater final : public EntryInflater {
 public:
  explicit IsalEntryInflater(DecompressorMemory& memory) : m_memory(memory) {}
  ~IsalEntryInflater() override { End(); }

  int Start() override {
    End();
    // The whole state, tables and window included, is one block on the
    // reader's list, and so is the kept input.
    void* block = m_memory.Allocate(1, sizeof(inflate_state));
    if (!block) return Z_MEM_ERROR;
    m_pState = static_cast<inflate_state*>(block);
    m_nKept = 0;
    m_bAllKept = true;
    m_nDelivered = 0;
    m_bFirstCall = true;
    isal_inflate_init(m_pState);
    m_pState->crc_flag = ISAL_DEFLATE;  // raw deflate; the reader keeps the CRC-32 itself
    m_pState->hist_bits = 0;            // the full 32 KiB window
    m_bStalled = false;
    m_bDamageAhead = false;
    return Z_OK;
  }

  int Inflate(const BYTE*& in, std::size_t& inLeft, BYTE*& out, std::size_t& outLeft) override {
    if (m_bZlib) return InflateWithZlib(in, inLeft, out, outLeft);
    // A first block whose codes zlib would refuse goes to zlib whole.
    if (m_bFirstCall) {
      m_bFirstCall = false;
      if (!IsPlainFirstBlockHeader(in, inLeft)) {
        const Room room = RoomToHandOver(inLeft);
        if (room == Room::kNoMemory) return Z_MEM_ERROR;
        if (room == Room::kEnough) return HandOverToZlib(in, inLeft, out, outLeft);
      }
    }
    if (m_bDamageAhead) return DeliverBeforeDamage(out, outLeft);
    if (m_pState->block_state == ISAL_BLOCK_FINISH) return Z_STREAM_END;
    if (outLeft == 0) return InflateWithoutRoom(in, inLeft, out, outLeft);
    std::size_t consumed = 0;
    std::size_t produced = 0;
    int result = Run(in, inLeft, out, outLeft, consumed, produced);
    if (result < 0) {
      const Room room = RoomToHandOver(inLeft);
      if (room == Room::kNoMemory) return Z_MEM_ERROR;
      if (room == Room::kEnough) return HandOverToZlib(in, inLeft, out, outLeft);
    }
    if (!Keep(in, consumed)) return Z_MEM_ERROR;
    if (result < 0) {
      // ISA-L decodes ahead of a nearly full buffer, so it can meet damage
      // that zlib meets only in a later call. zlib reads on after filling
      // the buffer until it has a byte to write: with bytes decoded between
      // the full buffer and the damage, zlib meets the damage later, after
      // delivering them; with none, in this call, as here. A match reaching
      // back before the start of the data is the one damage whose bytes
      // ISA-L may already have written; it can stand only in the first
      // 32 KiB (and one match) of the output, where nothing is delivered
      // past it.
      const bool full = produced == outLeft;
      const bool garbage = result == ISAL_INVALID_LOOKBACK && m_pState->total_out <= kWindow + kLongestMatch;
      if (full && !garbage && PendingOutput() > 0) {
        m_bDamageAhead = true;
        result = ISAL_DECOMP_OK;
      } else if (!full || garbage) {
        // zlib stops before the damaged symbol; the reader drops the output
        // of a call that fails, so none of it is counted.
        produced = 0;
      }
    }
    in += consumed;
    inLeft -= consumed;
    out += produced;
    outLeft -= produced;
    m_nDelivered += produced;
    return Answer(result, consumed, produced);
  }

  void End() override {
    if (m_bZlib) inflateEnd(&m_zlib);
    m_bZlib = false;
    if (m_pState) m_memory.Release(m_pState);
    if (m_pKept) m_memory.Release(m_pKept);
    m_pState = nullptr;
    m_pKept = nullptr;
    m_nKeptCapacity = 0;
  }

  void Abandon() override {
    m_bZlib = false;
    m_pState = nullptr;
    m_pKept = nullptr;
    m_nKeptCapacity = 0;
  }

 private:
  int Run(const BYTE* in, std::size_t inLeft, BYTE* out, std::size_t outLeft, std::size_t& consumed,
          std::size_t& produced) {
    m_pState->next_in = const_cast<BYTE*>(in);
    m_pState->avail_in = static_cast<std::uint32_t>(inLeft);
    m_pState->next_out = out;
    m_pState->avail_out = static_cast<std::uint32_t>(outLeft);
    const int result = isal_inflate(m_pState);
    // At the end of a stream ISA-L gives back the whole bytes of its bit
    // buffer, which may have come from an earlier call's input; those the
    // reader has already passed over, so none of them count.
    consumed = m_pState->avail_in <= inLeft ? inLeft - m_pState->avail_in : 0;
    produced = m_pState->avail_out <= outLeft ? outLeft - m_pState->avail_out : 0;
    return result;
  }

  int Answer(int result, std::size_t consumed, std::size_t produced) const {
    if (result < 0) return Z_DATA_ERROR;
    if (m_pState->block_state == ISAL_BLOCK_FINISH) return Z_STREAM_END;
    return consumed == 0 && produced == 0 ? Z_BUF_ERROR : Z_OK;
  }

  // After damage was met ahead of the buffer: the bytes decoded before it,
  // then the failure, as zlib would deliver and report them.
  int DeliverBeforeDamage(BYTE*& out, std::size_t& outLeft) {
    const std::size_t pending = PendingOutput();
    if (pending <= outLeft) return Z_DATA_ERROR;
    if (outLeft == 0) return Z_BUF_ERROR;  // zlib stands at a symbol it cannot write
    std::memcpy(out, m_pState->tmp_out_buffer + m_pState->tmp_out_processed, outLeft);
    m_pState->tmp_out_processed += static_cast<std::int32_t>(outLeft);
    m_nDelivered += outLeft;
    out += outLeft;
    outLeft = 0;
    return Z_OK;
  }

  std::size_t PendingOutput() const {
    return static_cast<std::size_t>(m_pState->tmp_out_valid - m_pState->tmp_out_processed);
  }

  // Output decoded but not yet delivered (ISA-L decodes ahead of a nearly
  // full buffer into a window of its own), or a symbol that did not fit.
  bool HasUndeliveredOutput() const {
    return m_pState->tmp_out_valid > m_pState->tmp_out_processed || m_pState->write_overflow_len > 0 ||
           m_pState->copy_overflow_length > 0;
  }

  // The reader asks with no room once all the stated bytes are out, to see
  // whether the stream ends there. zlib then answers from where its decoding
  // stopped: at a literal or match it cannot write (no progress), at the
  // end of the stream, or, when it had run out of input, after decoding on
  // to the next symbol. ISA-L has decoded ahead of the delivered output
  // exactly when zlib would stand at such a symbol; otherwise it decodes on
  // into a scratch byte, which is thrown away as zlib would not have written
  // it. The reader asks for no output after this.
  int InflateWithoutRoom(const BYTE*& in, std::size_t& inLeft, BYTE*& out, std::size_t& outLeft) {
    if (m_bStalled || HasUndeliveredOutput()) return Z_BUF_ERROR;
    BYTE scratch[1];
    std::size_t consumed = 0;
    std::size_t produced = 0;
    const int result = Run(in, inLeft, scratch, sizeof scratch, consumed, produced);
    if (result < 0) {
      const Room room = RoomToHandOver(inLeft);
      if (room == Room::kNoMemory) return Z_MEM_ERROR;
      if (room == Room::kEnough) return HandOverToZlib(in, inLeft, out, outLeft);
    }
    if (!Keep(in, consumed)) return Z_MEM_ERROR;
    in += consumed;
    inLeft -= consumed;
    if (result < 0) return Z_DATA_ERROR;
    if (produced > 0 || HasUndeliveredOutput()) {
      m_bStalled = true;
      return Z_OK;
    }
    return Answer(result, consumed, 0);
  }

  // Room for size bytes of kept input. The buffer grows with the input, so
  // that the many small entries of a package take small blocks (which the
  // heap reuses) rather than the whole 128 KiB each. A failed allocation is
  // the reader's memory shortage, as anywhere else.
  enum class Room { kEnough, kBeyondTheKept, kNoMemory };

  Room Reserve(std::size_t size) {
    if (size <= m_nKeptCapacity) return Room::kEnough;
    if (size > kKeptSize) return Room::kBeyondTheKept;
    const std::size_t capacity = std::min(kKeptSize, std::max({size, 2 * m_nKeptCapacity, std::size_t{4096}}));
    BYTE* grown = static_cast<BYTE*>(m_memory.Allocate(1, capacity));
    if (!grown) return Room::kNoMemory;
    if (m_nKept > 0) std::memcpy(grown, m_pKept, m_nKept);
    if (m_pKept) m_memory.Release(m_pKept);
    m_pKept = grown;
    m_nKeptCapacity = capacity;
    return Room::kEnough;
  }

  // The input the reader counts as consumed, while it fits; past that zlib
  // cannot take over, and the rules below answer alone. False when memory
  // ran out.
  bool Keep(const BYTE* in, std::size_t consumed) {
    if (!m_bAllKept || consumed == 0) return true;
    const Room room = Reserve(m_nKept + consumed);
    if (room == Room::kNoMemory) return false;
    if (room == Room::kBeyondTheKept) {
      m_bAllKept = false;
      return true;
    }
    std::memcpy(m_pKept + m_nKept, in, consumed);
    m_nKept += consumed;
    return true;
  }

  Room RoomToHandOver(std::size_t inLeft) { return m_bAllKept ? Reserve(m_nKept + inLeft) : Room::kBeyondTheKept; }

  // zlib takes over: it decodes the kept input and this call's from the
  // start, throws away what was delivered already, and gives this call's
  // answer. All of this call's input is taken (kept for zlib).
  int HandOverToZlib(const BYTE*& in, std::size_t& inLeft, BYTE*& out, std::size_t& outLeft) {
    if (inLeft > 0) std::memcpy(m_pKept + m_nKept, in, inLeft);
    m_nKept += inLeft;
    in += inLeft;
    inLeft = 0;
    m_zlib = z_stream{};
    m_zlib.zalloc = &DecompressorMemory::AllocateFor;
    m_zlib.zfree = &DecompressorMemory::ReleaseFor;
    m_zlib.opaque = &m_memory;
    const int started = inflateInit2(&m_zlib, -MAX_WBITS);
    if (started != Z_OK) return started;
    m_bZlib = true;
    m_zlib.next_in = m_pKept;
    m_zlib.avail_in = static_cast<uInt>(m_nKept);
    BYTE scratch[4096];
    for (std::uint64_t skipped = 0; skipped < m_nDelivered;) {
      m_zlib.next_out = scratch;
      m_zlib.avail_out = static_cast<uInt>(std::min<std::uint64_t>(sizeof scratch, m_nDelivered - skipped));
      const uInt room = m_zlib.avail_out;
      const int result = inflate(&m_zlib, Z_SYNC_FLUSH);
      skipped += room - m_zlib.avail_out;
      // zlib cannot reach what ISA-L delivered: a damaged block that ISA-L
      // took and zlib refuses. The damage is all there is to say.
      if (result != Z_OK && skipped < m_nDelivered) return Z_DATA_ERROR;
    }
    return ZlibCall(out, outLeft);
  }

  int InflateWithZlib(const BYTE*& in, std::size_t& inLeft, BYTE*& out, std::size_t& outLeft) {
    // The kept input not yet read moves to the front, the new input after it.
    if (m_zlib.avail_in > 0) std::memmove(m_pKept, m_zlib.next_in, m_zlib.avail_in);
    m_nKept = m_zlib.avail_in;
    if (Reserve(std::min(kKeptSize, m_nKept + inLeft)) == Room::kNoMemory) return Z_MEM_ERROR;
    const std::size_t taken = std::min(inLeft, m_nKeptCapacity - m_nKept);
    if (taken > 0) std::memcpy(m_pKept + m_nKept, in, taken);
    m_nKept += taken;
    in += taken;
    inLeft -= taken;
    m_zlib.next_in = m_pKept;
    m_zlib.avail_in = static_cast<uInt>(m_nKept);
    return ZlibCall(out, outLeft);
  }

  int ZlibCall(BYTE*& out, std::size_t& outLeft) {
    m_zlib.next_out = out;
    m_zlib.avail_out = static_cast<uInt>(outLeft);
    const int result = inflate(&m_zlib, Z_SYNC_FLUSH);
    const std::size_t produced = outLeft - m_zlib.avail_out;
    out += produced;
    outLeft -= produced;
    m_nDelivered += produced;
    return result;
  }

  DecompressorMemory& m_memory;
  static constexpr std::size_t kKeptSize = 128 * 1024;
  static constexpr std::uint32_t kWindow = 32768;
  static constexpr std::uint32_t kLongestMatch = 258;

  inflate_state* m_pState = nullptr;
  BYTE* m_pKept = nullptr;  // the entry's input from its start
  std::size_t m_nKept = 0;
  std::size_t m_nKeptCapacity = 0;
  bool m_bAllKept = true;          // nothing consumed was left out of it
  std::uint64_t m_nDelivered = 0;  // output handed to the reader
  z_stream m_zlib{};
  bool m_bZlib = false;  // zlib has taken over
  bool m_bFirstCall = true;
  bool m_bDamageAhead = false;  // damage met beyond the delivered output
  bool m_bStalled = false;      // decoding has reached output past the stated size
};

}  // namespace

std::unique_ptr<EntryInflater> MakeIsalEntryInflater(DecompressorMemory& memory) {
  return std::make_unique<IsalEntryInflater>(memory);
}

}  // namespace qk_zp
