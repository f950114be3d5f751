// Every allocation the reader makes, made to fail one at a time: each
// failure is reported as kCodeMemory and nothing leaks (the sanitizer build
// checks the leaks). This binary replaces operator new to fail on demand.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "tests/package/zip_test_support.h"

namespace {

// The allocation that fails: the next one when 0, none when negative.
long g_nFailCountdown = -1;

// Counts down to a single failure: with the countdown at 2, two calls succeed, the third returns
// null and leaves -1, so later calls succeed again. Size 0 becomes 1 because malloc(0) may return
// null, which would look like a failure.
void* Allocate(std::size_t size) {
  if (g_nFailCountdown >= 0 && g_nFailCountdown-- == 0) return nullptr;
  return std::malloc(size ? size : 1);
}

}  // namespace

// The throwing, array and nothrow forms all draw on Allocate, so they share one countdown, and
// free matches every delete below.
void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace corvane_test {
namespace {

TEST(AllocationFailure, EveryFailedAllocationRaisesTheMemoryCode) {
  TempDir dir;
  TempDir outDir;
  ZipWriter zip;
  zip.SetComment("Version1Encoding0");
  zip.Add("docs/deflated.txt", std::string(100000, 'z'));
  zip.Add("stored.txt", std::string(70000, 's'), kStored);
  zip.AddDirectory("folder/");
  zip.Add("streamed.txt", "streamed", kDeflated).flags = kFlagDataDescriptor;
  zip.WriteTo(dir / "package.zip");
  const std::wstring package = Wide(dir / "package.zip");
  const std::wstring out = Wide(outDir.path());

  int failures = 0;
  // No upper bound is needed: if a round makes 40 allocations, failAt 40 is never reached and the
  // loop breaks.
  for (long failAt = 0;; ++failAt) {
    qk_zp::ZipArchive archive;
    int code = kNoException;
    bool escaped = false;
    bool allExtracted = true;
    g_nFailCountdown = failAt;
    try {
      archive.Open(package);
      archive.GetArchiveComment();
      for (int i = 0; i < archive.GetEntryCount(); ++i) {
        // ExtractEntry stands left of && so that it still runs after an entry has failed.
        allExtracted = archive.ExtractEntry(static_cast<WORD>(i), out.c_str()) && allExtracted;
      }
      archive.Close(false);
    } catch (const qk_zp::ZipArchiveException& e) {
      code = e.GetCode();
    } catch (const std::bad_alloc&) {
      escaped = true;
    }
    // Negative means the failure was used up. This has to be read before the next line disarms the
    // countdown, and disarming comes before the checks because they may allocate too.
    const bool failed = g_nFailCountdown < 0;
    g_nFailCountdown = -1;
    archive.Close(true);
    if (!failed) {
      EXPECT_EQ(code, kNoException);
      EXPECT_TRUE(allExtracted);
      break;
    }
    ++failures;
    EXPECT_FALSE(escaped) << "allocation " << failAt << " escaped as std::bad_alloc";
    EXPECT_EQ(code, qk_zp::kCodeMemory) << "allocation " << failAt;
    // Empties the output folder so that the next round doesn't meet files extracted in this one.
    outDir.Clear();
  }
  EXPECT_GT(failures, 10);
  outDir.Clear();
  dir.Clear();
}

}  // namespace
}  // namespace corvane_test
