#pragma once
// The archive reader's error codes: one list of name, number, text and why.
// The names are what the reader raises and what contracts and tests cite;
// the texts are the messages of ZipArchiveException, kept exactly as the
// reader has always reported them, spelling included. Several texts speak of
// archive writing, spanning and passwords, which this reader does not do:
// the why says what the code means here, and whether the reader raises it.
//
// Code 38 has no entry, and so no text: an exception of a code without one
// has an empty message.

#include <cstddef>

namespace qk_zp {

// X(name, code, text): in ascending order of code, each with its why.
#define QK_ZIP_ERROR_CODES(X)                                                                                  \
  /* zlib's Z_ERRNO. */                                                                                        \
  X(kCodeUnknown, 1, L"An unknown error has occured")                                                          \
  /* zlib's Z_STREAM_ERROR, under the text the reader has always given it. */                                  \
  X(kCodeZlibStream, 2, L"End of stream has been reached (zlib library error).")                               \
  /* Not raised: no entry asks for a preset dictionary, and Z_NEED_DICT goes on. */                            \
  X(kCodeNeedDictionary, 3, L"A dictionnary is needed (zlib library error).")                                  \
  /* Not raised: zlib's Z_STREAM_ERROR is code 2. */                                                           \
  X(kCodeStreamError, 4, L"Stream error (zlib library error).")                                                \
  /* zlib's Z_DATA_ERROR: the deflate data is damaged. */                                                      \
  X(kCodeDataError, 5, L"Data error (zlib library error).")                                                    \
  /* zlib's Z_MEM_ERROR, and any allocation of the reader that fails. */                                       \
  X(kCodeMemory, 6, L"Memory error (zlib library error).")                                                     \
  /* zlib's Z_BUF_ERROR: the deflate data ends before its end of stream. */                                    \
  X(kCodeBufferError, 7, L"Buffer error (zlib library error).")                                                \
  /* zlib's Z_VERSION_ERROR. */                                                                                \
  X(kCodeVersionError, 8, L"Version error (zlib library error).")                                              \
  /* The archive's records are damaged, inconsistent or unsupported (several volumes too). */                  \
  X(kCodeDamaged, 9, L"Damaged or incompatible zip file.")                                                     \
  /* The CRC-32 of an entry's extracted data differs from the stored one. */                                   \
  X(kCodeBadCrc, 10, L"Bad CRC.")                                                                              \
  /* Not raised: an archive of several volumes is code 9; no volume is asked for. */                           \
  X(kCodeNoCallback, 11, L"No callback function has been set.")                                                \
  /* Not raised: no volume is asked for. */                                                                    \
  X(kCodeCallbackCalled, 12, L"The disk change callback has been called.")                                     \
  /* Not raised: archives are never written across disks. */                                                   \
  X(kCodeNonRemovable, 13, L"The disk selected for pkSpan archive is non removable.")                          \
  /* Not raised: archives are never written across disks. */                                                   \
  X(kCodeTooManyVolumes, 14, L"The limit of the maximum volumes reached (999).")                               \
  /* Not raised: nothing is added to an archive. */                                                            \
  X(kCodeNameTooLong, 15, L"The file name of the file added to the archive is too long.")                      \
  /* Not raised: there is no password; an encrypted entry is code 25. */                                       \
  X(kCodeBadPassword, 16, L"An incorrect password has been entered for the file being decrypted.")             \
  /* The file is empty, or has no end record in its last 65557 bytes. */                                       \
  X(kCodeNoEndRecord, 17, L"The central directory was not found in the archive.")                              \
  /* Not raised: entries are never tested. */                                                                  \
  X(kCodeDirectoryWithSize, 18, L"During testing: found the directory with the size gr.")                      \
  /* Not raised: the reader has no setting to make before Open. */                                             \
  X(kCodeOnlyBeforeOpen, 19, L"This function should be called before opening the archive.")                    \
  /* Open on a reader that is open, or on a file that cannot be opened for reading. */                         \
  X(kCodeCannotOpen, 20, L"The archive is already open.")                                                      \
  /* Not raised: nothing is deleted from an archive. */                                                        \
  X(kCodeDeleteFromSpan, 21, L"You cannot delete files from the disk spannig archive.")                        \
  /* Not raised: nothing is deleted from an archive. */                                                        \
  X(kCodeDeleteWhileOpen, 22, L"You cannot delete files if there is a file opened.")                           \
  /* An operation that needs an open archive on a closed reader. */                                            \
  X(kCodeClosed, 23, L"The archive is closed and no operation can be performed.")                              \
  /* Extracting while another entry is still open, after an extraction stopped half-way. */                    \
  X(kCodeEntryOpen, 24, L"You cannot extract from the span in creation.")                                      \
  /* An encrypted entry: there is no password. */                                                              \
  X(kCodeNoPassword, 25, L"Password not set for the encrypted file.")                                          \
  /* Not raised: an entry still open is code 24. */                                                            \
  X(kCodeAlreadyOpened, 26, L"A file is already opened.")                                                      \
  /* Not raised: nothing is added to an archive. */                                                            \
  X(kCodeEncryptingDirectory, 27,                                                                              \
    L"Warning! Encrypting a directory. Possible but pointless. Clear the password before adding a directory.") \
  /* Reading entry data with no entry open. */                                                                 \
  X(kCodeNoEntryToRead, 28, L"A file must be opened to get the local extra field.")                            \
  /* Not raised: reading with no entry open is code 28. */                                                     \
  X(kCodeCurrentNotOpen, 29, L"Current file must be opened.")                                                  \
  /* Not raised: an archive of several volumes is code 9. */                                                   \
  X(kCodeNotOnSpan, 30, L"Such operation can not be performed on a disk spanning archive.")                    \
  /* Not raised: there is no password. */                                                                      \
  X(kCodePasswordWhileOpen, 31, L"The password can not be changed when the file is opened")                    \
  /* Not raised: there is no password. */                                                                      \
  X(kCodeForbiddenPassword, 32, L"The password contains forbidden characters. Password cleared.")              \
  /* Closing an entry with no entry open. */                                                                   \
  X(kCodeNoEntryToClose, 33, L"No file is opened.")                                                            \
  /* Not raised: the text of code 21 again. */                                                                 \
  X(kCodeDeleteFromSpanAgain, 34, L"You cannot delete files from the disk spannig archive.")                   \
  /* Not raised: the text of code 22 again. */                                                                 \
  X(kCodeDeleteWhileOpenAgain, 35, L"You cannot delete files if there is a file opened.")                      \
  /* Not raised: nothing is added to an archive. */                                                            \
  X(kCodeAddToSpan, 36, L"You cannot add files to the disk spanning archive.")                                 \
  /* Not raised: nothing is added to an archive. */                                                            \
  X(kCodeTooManyEntries, 37, L"Maximum file count inside archive reached.")                                    \
  /* Not raised: an index beyond the entries makes ExtractEntry return false. */                               \
  X(kCodeInvalidIndex, 39, L"Invalid index.")

#define QK_DECLARE_ZIP_ERROR_CODE(name, code, text) inline constexpr int name = code;
QK_ZIP_ERROR_CODES(QK_DECLARE_ZIP_ERROR_CODE)
#undef QK_DECLARE_ZIP_ERROR_CODE

struct ZipErrorText {
  int nCode;
  const wchar_t* pszText;
};

// The table of the exception's messages: every code of the list with its
// text, closed by the pair of code 0 and an empty text.
#define QK_ZIP_ERROR_TEXT(name, code, text) ZipErrorText{code, text},
inline constexpr ZipErrorText ZipErrorTexts[] = {QK_ZIP_ERROR_CODES(QK_ZIP_ERROR_TEXT) ZipErrorText{0, L""}};
#undef QK_ZIP_ERROR_TEXT

// The text of the code: the first pair of that code, or the closing pair's
// empty text for code 0 and every code without a pair. Never null.
const wchar_t* LookupZipErrorText(int code);

namespace detail {

// Codes ascend, so each occurs once; every code has a text that is not
// empty; the table ends with the closing pair.
constexpr bool ZipErrorTableIsWellFormed() {
  constexpr auto kCount = sizeof ZipErrorTexts / sizeof ZipErrorTexts[0];
  const ZipErrorText& last = ZipErrorTexts[kCount - 1];
  if (last.nCode != 0 || last.pszText[0] != L'\0') return false;
  for (std::size_t i = 0; i + 1 < kCount; ++i) {
    if (ZipErrorTexts[i].nCode <= 0 || ZipErrorTexts[i].pszText[0] == L'\0') return false;
    if (i > 0 && ZipErrorTexts[i].nCode <= ZipErrorTexts[i - 1].nCode) return false;
  }
  return true;
}

}  // namespace detail

static_assert(detail::ZipErrorTableIsWellFormed(),
              "the codes ascend, each with a text, and the table ends with the pair of code 0 and an empty text");

}  // namespace qk_zp
