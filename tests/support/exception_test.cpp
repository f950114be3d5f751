/*
 * Checks the exception classes: codes and texts, the expansion of inserts into a fixed-size
 * message buffer, and the chain of inner exceptions. Copies and clones of an exception share one
 * inner chain, which is deleted when its last holder lets go. A counting exception makes that
 * visible through a static counter, so the tests that use it reset it first and expect zero once
 * their inner scope has closed.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>

#include "platform/os/read_only_file.h"
#include "platform/os/system_error_text.h"
#include "support/qk_basic_exception.h"
#include "support/win32_exception.h"
#include "support/zip_archive_exception.h"
#include "tests/common/temp_dir.h"

namespace {

using qk_std::QKBasicException;
using qk_zp::ZipArchiveException;

// An exception that counts its live instances, to see when a chain deletes
// its links.
class CountedException : public QKBasicException {
 public:
  static inline int s_nLive = 0;
  CountedException() { ++s_nLive; }
  // Copies have to be counted too: a generated copy constructor would skip the increment while the
  // destructor still counted down, and the total would go negative.
  CountedException(const CountedException& other) : QKBasicException(other) { ++s_nLive; }
  ~CountedException() override { --s_nLive; }
  // Clones the full derived type, so an inner exception stored as a clone is counted as well. The
  // caller owns the result.
  QKBasicException* Clone() const override { return new CountedException(*this); }
};

TEST(ZipArchiveException, MessageAndCodes) {
  struct Case {
    int code;
    const wchar_t* message;
  };
  const Case cases[] = {
      {qk_zp::kCodeBadCrc, L"Bad CRC."},
      {qk_zp::kCodeUnknown, L"An unknown error has occured"},
      {qk_zp::kCodeNeedDictionary, L"A dictionnary is needed (zlib library error)."},
      {qk_zp::kCodeDeleteFromSpanAgain, L"You cannot delete files from the disk spannig archive."},
      {qk_zp::kCodeDeleteWhileOpenAgain, L"You cannot delete files if there is a file opened."},
      {qk_zp::kCodeInvalidIndex, L"Invalid index."},
      {38, L""},  // no pair in the table
      {0, L""},   // the closing pair
      {40, L""},
      {-1, L""},
  };
  for (const auto& c : cases) {
    const ZipArchiveException e(c.code, L"", L"", L"");
    EXPECT_STREQ(e.GetMessageText(), c.message) << c.code;
    EXPECT_EQ(e.GetCode(), c.code);
    // The class id fills the upper 16 bits and the code is added to it: 1024 and 10 give
    // 0x0400000A. Because it is an addition, the code -1 borrows from the upper half and gives
    // 0x03FFFFFF.
    EXPECT_EQ(e.GetFullCode(), static_cast<int>((0x400u << 16) + static_cast<unsigned>(c.code))) << c.code;
  }
  const ZipArchiveException crc(qk_zp::kCodeBadCrc, L"", L"", L"");
  EXPECT_EQ(static_cast<unsigned>(crc.GetFullCode()) >> 16, 1024u);
  EXPECT_EQ(crc.GetFullCode() & 0xFFFF, 10);
}

TEST(ZipArchiveException, DescribedWithCodeAndText) {
  EXPECT_EQ(qk_zp::DescribeZipFailure(ZipArchiveException(qk_zp::kCodeDamaged, L"", L"", L"")),
            L"code 9: Damaged or incompatible zip file.");
  // Without a text the colon is left out as well.
  EXPECT_EQ(qk_zp::DescribeZipFailure(ZipArchiveException(38, L"", L"", L"")), L"code 38");
}

TEST(ZipArchiveException, ClassIdentity) {
  // Null names are accepted and read back as empty strings below.
  const ZipArchiveException e(qk_zp::kCodeDamaged, nullptr, nullptr, nullptr);
  const QKBasicException& base = e;
  EXPECT_FALSE(base.IsClass(1));
  EXPECT_TRUE(base.IsClass(1024));
  EXPECT_EQ(base.GetClassId(), 1024);
  EXPECT_STREQ(base.GetExceptionClassName(), L"ZipArchiveException");
  EXPECT_FALSE(base.UsesResourceTexts());
  EXPECT_STREQ(base.GetResourceModuleName(), L"");
  EXPECT_STREQ(base.GetAuxiliaryName(), L"");

  const QKBasicException plain;
  EXPECT_TRUE(plain.IsClass(1));
  EXPECT_FALSE(plain.IsClass(1024));
  EXPECT_STREQ(plain.GetExceptionClassName(), L"QKBasicException");
  // Class 1 with code 0, so only the upper half is set: 65536.
  EXPECT_EQ(plain.GetFullCode(), 1 << 16);
  EXPECT_STREQ(plain.GetMessageText(), L"");
}

TEST(ZipArchiveException, CaughtAsTheBaseClass) {
  try {
    throw ZipArchiveException(qk_zp::kCodeDamaged, L"", L"", L"");
  } catch (const QKBasicException& e) {
    EXPECT_TRUE(e.IsClass(ZipArchiveException::kClassId));
    EXPECT_STREQ(e.GetMessageText(), L"Damaged or incompatible zip file.");
    // Clone returns a new object of the thrown type even through a base reference; the unique_ptr
    // takes ownership of it.
    std::unique_ptr<QKBasicException> clone(e.Clone());
    ASSERT_TRUE(clone);
    EXPECT_TRUE(clone->IsClass(1024));
    EXPECT_EQ(clone->GetCode(), qk_zp::kCodeDamaged);
  }
}

TEST(ZipArchiveException, EveryTextIsReachableByItsCode) {
  // A lookup returns one text for a code, so this also fails if two pairs share a code but differ
  // in their texts.
  for (const auto& pair : qk_zp::ZipErrorTexts) {
    EXPECT_EQ(qk_zp::LookupZipErrorText(pair.nCode), std::wstring(pair.pszText)) << pair.nCode;
  }
}

TEST(Win32Exception, CarriesTheSystemText) {
  const qk_std::Win32Exception e(ENOENT);
  EXPECT_EQ(e.GetCode(), ENOENT);
  // ENOENT is 2 and so is the class id, which gives 131074.
  EXPECT_EQ(e.GetFullCode(), (2 << 16) + ENOENT);
  EXPECT_TRUE(e.IsClass(2));
  EXPECT_FALSE(e.IsClass(1));
  EXPECT_STREQ(e.GetExceptionClassName(), L"Win32Exception");
  // The system's own text: the C library's on Linux, FormatMessageW's on
  // Windows (where 2 is ERROR_FILE_NOT_FOUND).
  EXPECT_EQ(std::wstring(e.GetMessageText()), os::SystemErrorText(ENOENT));
  if (corvane_test::kPosix) {
    EXPECT_STREQ(e.GetMessageText(), L"No such file or directory");
  }

  // A file that is not there: ENOENT and ERROR_FILE_NOT_FOUND are both 2.
  os::ReadOnlyFile missing;
  ASSERT_FALSE(missing.Open(L"no-such-package.mvk"));
  // Has to come straight after the failed Open, before another system call can replace the last
  // error.
  const auto last = qk_std::Win32Exception::FromLastError();
  EXPECT_EQ(last.GetCode(), 2);
  EXPECT_STRNE(last.GetMessageText(), L"");
}

struct ExpansionCase {
  const wchar_t* format;
  // The values for %1 to %4 in this order; nullptr stands for one that is not given.
  const wchar_t* inserts[4];
  std::wstring expected;
};

TEST(SetMessageText, ExpandsInserts) {
  // "%%" becomes one '%', %1 to %4 take their insert, and any other digit disappears together with
  // its '%'. A '%' before a letter or at the end stays. In "%%%" the first two make one '%' and
  // the third stays as the last character, which gives "%%".
  const ExpansionCase cases[] = {
      {L"%%1", {L"X", nullptr, nullptr, nullptr}, L"%1"},
      {L"%a", {nullptr, nullptr, nullptr, nullptr}, L"%a"},
      {L"a%7b", {L"X", L"X", L"X", L"X"}, L"ab"},
      {L"a%0b", {L"X", L"X", L"X", L"X"}, L"ab"},
      {L"a%1b", {nullptr, nullptr, nullptr, nullptr}, L"ab"},
      {L"<%2>", {nullptr, L"two", nullptr, nullptr}, L"<two>"},
      {L"%4%3%2%1", {L"1", L"2", L"3", L"4"}, L"4321"},
      {L"100%", {nullptr, nullptr, nullptr, nullptr}, L"100%"},
      {L"%%%", {nullptr, nullptr, nullptr, nullptr}, L"%%"},
      {L"%1", {L"%2", L"no", nullptr, nullptr}, L"%2"},  // inserts are not expanded again
      {L"", {L"X", nullptr, nullptr, nullptr}, L""},
  };
  for (const auto& c : cases) {
    QKBasicException e;
    e.SetMessageText(c.format, c.inserts[0], c.inserts[1], c.inserts[2], c.inserts[3]);
    EXPECT_EQ(e.CopyMessageText(), c.expected) << testing::PrintToString(std::wstring(c.format));
  }
  QKBasicException e;
  e.SetMessageText(L"old", nullptr, nullptr, nullptr, nullptr);
  // A null format clears the earlier text instead of leaving it in place.
  e.SetMessageText(static_cast<const wchar_t*>(nullptr), nullptr, nullptr, nullptr, nullptr);
  EXPECT_STREQ(e.GetMessageText(), L"");
}

TEST(SetMessageText, KeepsToTheBuffer) {
  QKBasicException e;
  e.SetMessageText(std::wstring(400, L'x'), nullptr, nullptr, nullptr, nullptr);
  // The buffer has room for 300 characters, and the terminating zero takes the last of them.
  EXPECT_EQ(e.CopyMessageText(), std::wstring(299, L'x'));

  // With 290 characters written, an insert of 10 would reach 300: it is left
  // out whole and copying goes on after the "%1".
  e.SetMessageText(std::wstring(290, L'a') + L"%1tail", L"0123456789", nullptr, nullptr, nullptr);
  EXPECT_EQ(e.CopyMessageText(), std::wstring(290, L'a') + L"tail");

  // 288 + 10 = 298 fits.
  e.SetMessageText(std::wstring(288, L'a') + L"%1tail", L"0123456789", nullptr, nullptr, nullptr);
  // After 298 characters there is room for only one more, so plain text is cut in the middle of
  // "tail", unlike an insert, which goes in whole or not at all.
  EXPECT_EQ(e.CopyMessageText(), std::wstring(288, L'a') + L"0123456789" + L"t");

  // 289 + 10 = 299 does not: an insert must end below the limit.
  e.SetMessageText(std::wstring(289, L'a') + L"%1tail", L"0123456789", nullptr, nullptr, nullptr);
  EXPECT_EQ(e.CopyMessageText(), std::wstring(289, L'a') + L"tail");
}

TEST(InnerChain, CloneSharesTheInnerAndDeletesItOnce) {
  CountedException::s_nLive = 0;
  {
    auto* first = new ZipArchiveException(5, L"", L"", L"");
    // The chain stores a clone, and the temporary is gone by the end of the statement, so exactly
    // one instance is left.
    first->AttachInner(CountedException());
    EXPECT_EQ(CountedException::s_nLive, 1);
    QKBasicException* inner = first->GetInner();
    ASSERT_TRUE(inner);

    std::unique_ptr<QKBasicException> clone(first->Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetInner(), inner);
    // The clone is now the only holder, so the inner exception has to survive its first owner.
    delete first;
    EXPECT_EQ(CountedException::s_nLive, 1);
    EXPECT_EQ(clone->GetInner(), inner);
    // CountedException does not set a class id of its own, so it reports that of the base class.
    EXPECT_EQ(clone->GetInner()->GetClassId(), 1);
  }
  EXPECT_EQ(CountedException::s_nLive, 0);
}

TEST(InnerChain, CopiesShareAndReleaseDrops) {
  CountedException::s_nLive = 0;
  {
    ZipArchiveException outer(9, L"", L"", L"");
    // AdoptInner takes over the pointer itself instead of a clone; the test must not delete it.
    outer.AdoptInner(new CountedException);
    ZipArchiveException copy = outer;
    ZipArchiveException assigned(1, L"", L"", L"");
    assigned = copy;
    EXPECT_EQ(assigned.GetInner(), outer.GetInner());
    EXPECT_EQ(assigned.GetCode(), 9);
    // Gives up the share of this copy only; the others still see the inner exception.
    copy.ReleaseInner();
    EXPECT_FALSE(copy.HasInner());
    outer.ReleaseInner();
    EXPECT_EQ(CountedException::s_nLive, 1);  // still held by assigned
    // Through the base reference the next line runs the assignment of QKBasicException, not that
    // of the derived class.
    QKBasicException& base = assigned;
    // The source belongs to the chain that this assignment drops, so its values have to be read
    // before the last share is released. It has code 0 and no inner exception, and both are taken
    // over.
    base = *assigned.GetInner();             // assigning from its own chain
    EXPECT_EQ(assigned.GetClassId(), 1024);  // the class stays
    EXPECT_EQ(assigned.GetCode(), 0);
    EXPECT_FALSE(assigned.HasInner());
    EXPECT_EQ(CountedException::s_nLive, 0);
  }
  EXPECT_EQ(CountedException::s_nLive, 0);
}

TEST(InnerChain, AdoptInnerAppendsAtTheEnd) {
  ZipArchiveException outer(1, L"", L"", L"");
  auto* second = new ZipArchiveException(2, L"", L"", L"");
  auto* third = new ZipArchiveException(3, L"", L"", L"");
  auto* fourth = new ZipArchiveException(4, L"", L"", L"");
  outer.AdoptInner(second);
  // The first place is taken, so the new link goes behind the last one. The outer exception owns
  // all of them, and the raw pointers here are only for comparing.
  outer.AdoptInner(third);
  EXPECT_EQ(outer.GetInner(), second);
  EXPECT_EQ(second->GetInner(), third);
  outer.AdoptInner(fourth);
  EXPECT_EQ(outer.GetInner(), second);
  EXPECT_EQ(second->GetInner(), third);
  EXPECT_EQ(third->GetInner(), fourth);
  EXPECT_FALSE(fourth->HasInner());
  // Null adds nothing and leaves the chain as it was, here and in AttachInner below.
  outer.AdoptInner(nullptr);
  EXPECT_FALSE(fourth->HasInner());
  outer.AttachInner(static_cast<const QKBasicException*>(nullptr));
  EXPECT_FALSE(fourth->HasInner());
}

TEST(LoadMessage, StoresTheCodeOnly) {
  // A class that uses resource texts finds no string here: its message
  // becomes empty and the code is stored.
  class ResourceException : public QKBasicException {
   public:
    bool UsesResourceTexts() const override { return true; }
  };
  ResourceException e;
  e.SetMessageText(L"before", nullptr, nullptr, nullptr, nullptr);
  // The earlier text is cleared even though no new one is found, so a stale message cannot appear
  // beside the new code.
  e.LoadMessage(7, L"x", nullptr, nullptr, nullptr);
  EXPECT_EQ(e.GetCode(), 7);
  EXPECT_STREQ(e.GetMessageText(), L"");

  QKBasicException plain;
  plain.SetMessageText(L"kept", nullptr, nullptr, nullptr, nullptr);
  // Without resource texts only the code changes and the message stays.
  plain.LoadMessage(12);
  EXPECT_EQ(plain.GetCode(), 12);
  EXPECT_STREQ(plain.GetMessageText(), L"kept");
}

}  // namespace
