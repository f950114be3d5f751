#pragma once
// Writes a package: a single-volume ZIP archive of files, each entry
// streamed from its file through raw deflate (or stored when deflating does
// not make it smaller), with its CRC-32, MS-DOS time and attributes, and the
// archive comment at the end. Files are read in blocks, never whole.
//
// The archive goes to a temporary file next to the destination, which takes
// its place only when everything was written: a failure never leaves a
// partial package, nor replaces an existing one, and neither does an
// interruption (the temporary file goes, see interrupt_cleanup.h).

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace mvktool {

struct PackageEntrySource {
  std::string strName;           // entry name as stored (bytes)
  std::filesystem::path source;  // the file to read
  std::uint16_t nDosTime = 0;
  std::uint16_t nDosDate = 0;
  std::uint32_t nAttributes = 0;  // MS-DOS attributes
  std::uint16_t nFlags = 0;       // general purpose flags (bit 11: UTF-8 name)
};

class PackageWriter {
 public:
  // Nothing is created until Begin.
  explicit PackageWriter(std::filesystem::path destination);
  // Removes the temporary file unless Commit succeeded.
  ~PackageWriter();
  PackageWriter(const PackageWriter&) = delete;
  PackageWriter& operator=(const PackageWriter&) = delete;

  // Creates the temporary file next to the destination.
  bool Begin(std::string& error);
  // Appends one entry. Precondition: Begin succeeded.
  bool AddFile(const PackageEntrySource& entry, std::string& error);
  // Writes the central directory and the end record with the comment, then
  // puts the package in place of the destination.
  bool Commit(const std::string& comment, std::string& error);

 private:
  struct WrittenEntry {
    PackageEntrySource source;
    std::uint16_t nMethod;
    std::uint32_t nCrc;
    std::uint32_t nCompressedSize;
    std::uint32_t nUncompressedSize;
    std::uint32_t nLocalOffset;
  };

  bool Write(const void* data, std::size_t size);
  bool WriteAt(std::uint64_t offset, const std::vector<unsigned char>& bytes);
  bool WriteDeflated(const PackageEntrySource& entry, WrittenEntry& written, std::string& error);
  bool RewriteStored(const PackageEntrySource& entry, std::uint64_t dataOffset, WrittenEntry& written,
                     std::string& error);

  std::filesystem::path m_destination;
  std::filesystem::path m_temporary;
  std::FILE* m_pFile = nullptr;
  std::uint64_t m_nOffset = 0;
  bool m_bCommitted = false;
  std::vector<WrittenEntry> m_entries;
};

// The MS-DOS date and time of a calendar time, in local time as archivers
// write them; clamped to the range the format has (qk_zp::ToDosDateTime).
void ToDosDateTime(std::int64_t seconds, std::uint16_t& dosDate, std::uint16_t& dosTime);

}  // namespace mvktool
