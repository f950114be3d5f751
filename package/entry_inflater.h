#pragma once
// The decompressor of deflated entries, behind a small interface so that
// another implementation of raw deflate can stand in for zlib. Whatever
// stands behind it keeps zlib's contract: raw deflate data (no header, a
// 32 KiB window), Z_SYNC_FLUSH behaviour, results in zlib's values
// (Z_OK, Z_STREAM_END, Z_DATA_ERROR, Z_BUF_ERROR when no progress was
// possible, ...), and every byte of its state taken from the reader's
// DecompressorMemory.

#include <cstddef>
#include <memory>

#include "platform/win_types.h"

namespace qk_zp {

class DecompressorMemory;

class EntryInflater {
 public:
  virtual ~EntryInflater() = default;

  // Starts a new raw deflate stream; returns the zlib result.
  virtual int Start() = 0;

  // Inflates as much as fits: consumes from in (advancing in and inLeft)
  // and writes to out (advancing out and outLeft). Returns the zlib result.
  // Precondition: Start succeeded and neither End nor Abandon came since.
  virtual int Inflate(const BYTE*& in, std::size_t& inLeft, BYTE*& out, std::size_t& outLeft) = 0;

  // Ends the stream and releases its memory; nothing when none is started.
  virtual void End() = 0;

  // Forgets the stream without touching its memory, which the owner of the
  // DecompressorMemory reclaims with FreeAll (after an exception).
  virtual void Abandon() = 0;
};

// The decompressor in force, allocating from memory.
std::unique_ptr<EntryInflater> MakeEntryInflater(DecompressorMemory& memory);

// The decompressors a build can have. The one in force is the build's own
// choice (ISA-L where it was found, zlib otherwise) until
// SetEntryInflaterKind picks another, which tests do to hold the two
// against each other on the same archives. Process-wide, like the
// entry-name encoding switch; a reader takes the kind when it first
// inflates.
enum class InflaterKind { kZlib, kIsal };
bool IsInflaterAvailable(InflaterKind kind);
// Precondition: IsInflaterAvailable(kind).
void SetEntryInflaterKind(InflaterKind kind);
InflaterKind GetEntryInflaterKind();

std::unique_ptr<EntryInflater> MakeZlibEntryInflater(DecompressorMemory& memory);

}  // namespace qk_zp
