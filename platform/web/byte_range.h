#pragma once
// The part of a file that a request's "Range" header asks for, answered as
// a web server answers it. Media players read their files this way: they
// need the length up front and ask for the part they seek to. The header
// comes from a page, so it is untrusted text.
//
// Only one range of bytes is served:
//   header     := [ blanks ] unit "=" [ blanks ] range [ blanks ]
//   unit       := "bytes"                      (letter case ignored)
//   range      := first "-" [ last ]           (bytes first to last, both counted)
//               | "-" suffix                   (the last `suffix` bytes)
// with first, last and suffix made of digits only; blanks are spaces and
// tabs. A number too large for 64 bits counts as the largest there is. A
// header of another form (another unit, a list of ranges, a last before
// its first, signs or blanks inside the range) is ignored and the whole
// file is served, as a server may; so is a missing header.

#include <cstdint>
#include <string>
#include <string_view>

namespace web {

struct ByteRange {
  enum class Kind {
    kWhole,          // 200: the whole file
    kPart,           // 206: bytes `first` to `last` of it
    kUnsatisfiable,  // 416: nothing of it
  };
  Kind kind = Kind::kWhole;
  std::uint64_t first = 0;
  std::uint64_t last = 0;  // counted; only for a part

  std::uint64_t Length() const { return last - first + 1; }
};

// What `header` (the header's value, empty when there is none) asks of a
// file of `size` bytes. A last beyond the end means up to the end; a first
// beyond it, a suffix of 0 or any range of an empty file is unsatisfiable;
// a suffix larger than the file means all of it, as a part.
ByteRange SelectByteRange(std::string_view header, std::uint64_t size);

// The "Content-Range" header's value for `range` of a file of `size`
// bytes: "bytes 0-3/10" for a part, "bytes */10" when unsatisfiable.
// Precondition: `range` is not the whole file.
std::string ContentRange(const ByteRange& range, std::uint64_t size);

}  // namespace web
