#pragma once
// The archive reader's error codes and their texts. The table is a constant
// list of pairs that ends with the pair of code 0 and an empty text; each
// code occurs once (checked below at compile time). Texts are kept exactly
// as the reader has always reported them, spelling included. A code without
// a pair has the empty text.

#include <cstddef>

namespace qk_zp {

struct ZipErrorText {
  int nCode;
  const wchar_t* pszText;
};

inline constexpr ZipErrorText ZipErrorTexts[] = {
    // Any failure without a code of its own; also a decompressor result
    // that has no other translation.
    {1, L"An unknown error has occured"},
    // The decompressor met the end of its stream before the entry's data ended.
    {2, L"End of stream has been reached (zlib library error)."},
    // Decompressor result for a preset dictionary; the reader never asks for one.
    {3, L"A dictionnary is needed (zlib library error)."},
    // Decompressor stream error; not raised by the reader.
    {4, L"Stream error (zlib library error)."},
    // The deflated data is corrupt.
    {5, L"Data error (zlib library error)."},
    // Memory could not be allocated.
    {6, L"Memory error (zlib library error)."},
    // The decompressor could make no progress.
    {7, L"Buffer error (zlib library error)."},
    // The decompressor library does not match the one the reader was built with.
    {8, L"Version error (zlib library error)."},
    // The records of the archive are damaged, inconsistent or unsupported.
    {9, L"Damaged or incompatible zip file."},
    // The CRC-32 of the extracted data differs from the stored one.
    {10, L"Bad CRC."},
    // A volume change needs a callback that was not set.
    {11, L"No callback function has been set."},
    // Not raised by the reader.
    {12, L"The disk change callback has been called."},
    // A spanned archive on a fixed disk.
    {13, L"The disk selected for pkSpan archive is non removable."},
    // Too many volumes.
    {14, L"The limit of the maximum volumes reached (999)."},
    // A name too long for the reader's buffers.
    {15, L"The file name of the file added to the archive is too long."},
    // The password does not decrypt the entry.
    {16, L"An incorrect password has been entered for the file being decrypted."},
    // No end of central directory record was found.
    {17, L"The central directory was not found in the archive."},
    // A directory entry with a non-zero size.
    {18, L"During testing: found the directory with the size gr."},
    // A setting that must be made before the archive is opened.
    {19, L"This function should be called before opening the archive."},
    // Open on an archive object that is already open.
    {20, L"The archive is already open."},
    // Deleting from a spanned archive.
    {21, L"You cannot delete files from the disk spannig archive."},
    // Deleting while an entry is open.
    {22, L"You cannot delete files if there is a file opened."},
    // An operation on a closed archive.
    {23, L"The archive is closed and no operation can be performed."},
    // Extracting from a spanned archive that is being written.
    {24, L"You cannot extract from the span in creation."},
    // An encrypted entry and no password.
    {25, L"Password not set for the encrypted file."},
    // Opening an entry while another one is open.
    {26, L"A file is already opened."},
    // Not raised by the reader.
    {27, L"Warning! Encrypting a directory. Possible but pointless. Clear the password before adding a directory."},
    // The local extra field asked for without an open entry.
    {28, L"A file must be opened to get the local extra field."},
    // An operation that needs the current entry open.
    {29, L"Current file must be opened."},
    // An operation that spanned archives do not allow.
    {30, L"Such operation can not be performed on a disk spanning archive."},
    // Changing the password while an entry is open.
    {31, L"The password can not be changed when the file is opened"},
    // The password has characters outside the allowed range.
    {32, L"The password contains forbidden characters. Password cleared."},
    // An operation on the open entry when none is open.
    {33, L"No file is opened."},
    // Same text as 21; not raised by the reader.
    {34, L"You cannot delete files from the disk spannig archive."},
    // Same text as 22.
    {35, L"You cannot delete files if there is a file opened."},
    // Adding to a spanned archive.
    {36, L"You cannot add files to the disk spanning archive."},
    // The entry count limit.
    {37, L"Maximum file count inside archive reached."},
    // Code 38 has no pair: raised with an empty message.
    // An index outside the entries; not raised by the reader.
    {39, L"Invalid index."},
    // The end of the table.
    {0, L""},
};

// The text of the code: the first pair of that code, or the closing pair's
// empty text for code 0 and every code without a pair. Never null.
const wchar_t* LookupZipErrorText(int code);

namespace detail {

constexpr bool ZipErrorTableIsWellFormed() {
  constexpr auto kCount = sizeof ZipErrorTexts / sizeof ZipErrorTexts[0];
  const ZipErrorText& last = ZipErrorTexts[kCount - 1];
  if (last.nCode != 0 || last.pszText[0] != L'\0') return false;
  for (std::size_t i = 0; i + 1 < kCount; ++i) {
    if (ZipErrorTexts[i].nCode == 0 || ZipErrorTexts[i].pszText == nullptr) return false;
    for (std::size_t k = i + 1; k < kCount; ++k) {
      if (ZipErrorTexts[i].nCode == ZipErrorTexts[k].nCode) return false;
    }
  }
  return true;
}

}  // namespace detail

static_assert(detail::ZipErrorTableIsWellFormed(),
              "each code occurs once, and the table ends with the pair of code 0 and an empty text");

}  // namespace qk_zp
