#pragma once
// What a failure of the loading sequence came from, as the user reads it
// under the message box's own text: texts of the string tables in the
// resource language, filled with the system's reason or the archive
// reader's own words where those tell more. An empty text when nothing more
// is known (memory ran out).

#include <string>

#include "content/settings.h"
#include "package/package_opening.h"
#include "platform/win_types.h"
#include "support/zip_archive_exception.h"

namespace app {

// The package cannot be opened: the system's reason when the file cannot be
// opened for reading, else "not a package" with the reader's words.
std::wstring OpeningCause(const qk_zp::ZipArchiveException& raised);

// The extraction directory cannot be made: the system's reason.
std::wstring DirectoryCause(DWORD error);

// The extraction stopped: the entry it stopped at, with the reader's words
// when the reader raised, or the system's reason why its file could not be
// written.
std::wstring ExtractionCause(const pkg::Extraction& extraction);

// The settings cannot be read: the settings document's name and what is
// wrong with it (missing, unreadable with the system's reason, not
// well-formed XML at a line, an element missing, an entry page that is no
// plain file name).
std::wstring SettingsCause(const content::SettingsOutcome& outcome, const CComBSTR& htmlName);

}  // namespace app
