#pragma once
// Extracting a package's entries on several threads with the outcome of
// extracting them one by one in entry order.
//
// The calling thread goes through the entries in order, names each one and
// checks its local header on the archive reader itself, and gives the
// entries with a new name to worker threads, each with a reader state and a
// buffer of its own over the same archive file; at most kAheadEntries are
// given out beyond the first one not yet written. An entry whose name meets
// an earlier one by the Windows rule (a later one of the same name wins, a
// read-only or directory one is in the way) is extracted in order by the
// reader itself, once every entry before it is written. When an entry fails,
// the ones after it are stopped, whatever of theirs is on disk is removed,
// and the extraction goes on in order from the first entry that failed, by
// the reader itself: so the failure reported, and what the directory and the
// reader are left with, are those of an extraction in order.

#include <string>

#include "package/package_opening.h"
#include "package/zip_archive.h"

namespace pkg {

// How many worker threads an extraction may use: 0, as at the start, lets
// each choose by the processors it may run on and its work; tests set a
// number to hold the parallel way to the outcomes of the one in order.
// Process-wide, like the inflater kind.
void SetExtractionWorkers(int count);
int GetExtractionWorkers();

struct ExtractionChoice {
  int nWorkers = 1;           // 1: in order, on the calling thread
  bool bWriteBehind = false;  // large entries' files written on a thread of their own
};

// Precondition: the archive is open.
ExtractionChoice ChooseExtraction(const qk_zp::ZipArchive& archive);

// Extracts entry extraction.nExtracted as the viewer does and counts it;
// false, with the failure noted in extraction, when ExtractEntry returned
// false. Raises what the reader raises, the entry's name and file noted.
bool ExtractNextEntry(qk_zp::ZipArchive& archive, const std::wstring& directory, Extraction& extraction);

class EntriesAhead;

// Extracts the entries from extraction.nExtracted on with the worker
// threads of `choice`, passing over the entries written ahead, and taking
// wanted ones sooner (`ahead`), whose course hears of each entry written
// and, before an entry told written is removed again, of that. A stop
// asked for ends it after the entries being written. True when the caller is to go on in order from
// extraction.nExtracted (the entry count when every entry is extracted);
// false when the extraction stopped at an entry extracted in order, noted
// in extraction. Raises what the reader raises there.
bool ExtractInParallel(qk_zp::ZipArchive& archive, const std::wstring& directory, const ExtractionChoice& choice,
                       Extraction& extraction, EntriesAhead& ahead);

}  // namespace pkg
