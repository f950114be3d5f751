#pragma once
// What the archive reader's tests share: the code an operation raised, an
// archive image written and opened in a temporary directory, and the
// entry-name encoding switch set for one test only.

#include <filesystem>
#include <string>

#include "package/zip_archive.h"
#include "support/zip_archive_exception.h"
#include "tests/common/temp_dir.h"
#include "tests/common/zip_writer.h"

namespace corvane_test {

inline constexpr int kNoException = -1;

// The code of the ZipArchiveException that operation raised, kNoException
// when it raised none.
template <typename Operation>
int RaisedCode(Operation&& operation) {
  try {
    operation();
  } catch (const qk_zp::ZipArchiveException& e) {
    return e.GetCode();
  }
  return kNoException;
}

inline std::wstring Wide(const std::filesystem::path& path) { return path.wstring(); }

// Writes the image as "package.zip" beside (not inside) the extraction
// directory "out" of dir, and opens it. Everything in dir is removed at
// the end.
class ArchiveOnDisk {
 public:
  explicit ArchiveOnDisk(TempDir& dir) : m_dir(dir) { std::filesystem::create_directory(Out()); }
  // The package and what was extracted are not the subject: they go.
  ~ArchiveOnDisk() {
    zip.Close(true);
    m_dir.Clear();
  }
  std::filesystem::path Package() const { return m_dir / "package.zip"; }
  std::filesystem::path Out() const { return m_dir / "out"; }
  std::wstring OutText() const { return Wide(Out()); }

  // Writes image and opens it; returns the code Open raised.
  int Open(const ZipImage& image) {
    image.WriteTo(Package());
    return RaisedCode([&] { zip.Open(Wide(Package()), qk_zp::ZipArchive::kOpenReadOnly, 0); });
  }
  int Open(const ZipWriter& writer) { return Open(writer.Build()); }

  // ExtractEntry as the viewer calls it, as a code: kNoException with the
  // result in *result.
  int Extract(WORD index, bool* result) {
    return RaisedCode([&] {
      *result = zip.ExtractEntry(index, OutText().c_str(), false, nullptr, nullptr, nullptr,
                                 qk_zp::ZipArchive::kExtractBufferSize);
    });
  }

  qk_zp::ZipArchive zip;

 private:
  TempDir& m_dir;
};

// Sets the process-wide switch for the lifetime of the object.
class EncodingSwitch {
 public:
  explicit EncodingSwitch(int value) : m_nPrevious(qk_zp::ZipArchive::GetEntryNameEncoding()) {
    qk_zp::ZipArchive::SetEntryNameEncoding(value);
  }
  ~EncodingSwitch() { qk_zp::ZipArchive::SetEntryNameEncoding(m_nPrevious); }

 private:
  int m_nPrevious;
};

}  // namespace corvane_test
