#pragma once
// The identifiers of the program's resources. The string list is the one list
// that every language's table is checked against at compile time
// (string_tables.cpp); nothing else numbers a string.

#include "platform/win_types.h"

namespace res {

// X(name, id, placeholder): every string of the table, in ascending order of
// ID. `placeholder` is the one conversion the text carries ('s' for %s, 'i'
// for %i, 0 for none); each language's text is checked to carry exactly it.
#define CORVANE_STRING_IDS(X)                                                                   \
  X(kIdsProductName, 128, 0)             /* the product name; also the dialog's title */        \
  X(kIdsCaption, 129, 0)                 /* the product name: caption of every message box */   \
  X(kIdsFlashRequired, 130, 'i')         /* plugin missing, install it? %i: required version */ \
  X(kIdsCannotOpenPackage, 131, 's')     /* %s: the package path as given */                    \
  X(kIdsCannotCreateDirectory, 132, 's') /* %s: the extraction directory */                     \
  X(kIdsCannotExtract, 133, 's')         /* %s: the extraction directory; may get " (i=N)" */   \
  X(kIdsCannotReadSettings, 134, 0)      /* the settings document cannot be read */             \
  X(kIdsWaitForInstall, 135, 0)          /* text of control 1002 while the plugin installs */   \
  X(kIdsNeedsUpdate, 136, 's')           /* %s: the one-character version from the package */

#define CORVANE_DECLARE_STRING_ID(name, id, placeholder) inline constexpr UINT name = id;
CORVANE_STRING_IDS(CORVANE_DECLARE_STRING_ID)
#undef CORVANE_DECLARE_STRING_ID

// The main window's dialog template (dialog_template.h).
inline constexpr UINT kIddMainDialog = 129;
// Its static control with the waiting text (string 135 once the dialog is up).
inline constexpr UINT kIdcWaitText = 1002;
// Its static control that shows bitmap 203.
inline constexpr UINT kIdcInstallBadge = 1003;

// The 88 x 31 picture that asks the user to install the Flash player (art.h).
inline constexpr UINT kIdbInstallBadge = 203;
// The program's icon group (art.h). It exists in English only.
inline constexpr UINT kIdiMainIcon = 128;

}  // namespace res
