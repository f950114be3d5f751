#pragma once
// The identifiers of the program's resources. The string list is the one list
// that every language's table is checked against at compile time
// (string_tables.cpp); nothing else numbers a string.

#include "platform/win_types.h"

namespace res {

// X(name, id, placeholders): every string of the table, in ascending order
// of ID. `placeholders` are the conversions the text carries, in order ("s"
// for %s, "i" for %i, "" for none); each language's text is checked to
// carry exactly them, in that order, as the formatter takes its arguments
// in order.
//
// 128 to 136 are the system's own texts. From 160 on, the causes that a
// message box gives under its message, and the page shown for a missing
// entry page; a reader's or the system's own words fill their %s where
// they say so. From 172 on, the dialogs of a page's scripts, the question
// about a page whose script keeps it from answering, and the page shown
// once such a script was stopped.
#define CORVANE_STRING_IDS(X)                                                                                 \
  X(kIdsProductName, 128, "")               /* the product name; also the dialog's title */                   \
  X(kIdsCaption, 129, "")                   /* the product name: caption of every message box */              \
  X(kIdsFlashRequired, 130, "i")            /* plugin missing, install it? %i: required version */            \
  X(kIdsCannotOpenPackage, 131, "s")        /* %s: the package path as given */                               \
  X(kIdsCannotCreateDirectory, 132, "s")    /* %s: the extraction directory */                                \
  X(kIdsCannotExtract, 133, "s")            /* %s: the extraction directory; may get " (i=N)" */              \
  X(kIdsCannotReadSettings, 134, "")        /* the settings document cannot be read */                        \
  X(kIdsWaitForInstall, 135, "")            /* text of control 1002 while the plugin installs */              \
  X(kIdsNeedsUpdate, 136, "s")              /* %s: the one-character version from the package */              \
  X(kIdsCauseNotPackage, 160, "s")          /* %s: the reader's words */                                      \
  X(kIdsCauseEntryDamaged, 161, "ss")       /* %s: the entry's stored name; %s: the reader's words */         \
  X(kIdsCauseEntryNotWritten, 162, "ss")    /* %s: the entry's stored name; %s: the system's reason */        \
  X(kIdsCauseEntryNotExtracted, 163, "s")   /* %s: the entry's stored name; no reason known */                \
  X(kIdsCauseSettingsMissing, 164, "s")     /* %s: the settings document's name */                            \
  X(kIdsCauseSettingsUnreadable, 165, "ss") /* %s: the document's name; %s: the system's reason */            \
  X(kIdsCauseSettingsNotXml, 166, "si")     /* %s: the document's name; %i: the line the parser stopped at */ \
  X(kIdsCauseSettingsNoElement, 167, "ss")  /* %s: the document's name; %s: the missing element's path */     \
  X(kIdsCauseEntryPageNotPlain, 168, "ss")  /* %s: the document's name; %s: the entry page it names */        \
  X(kIdsMissingPageTitle, 169, "")          /* the title of the page shown for a missing entry page */        \
  X(kIdsMissingPageText, 170, "s")          /* its text; %s: the entry page's name */                         \
  X(kIdsUsage, 171, "")                     /* what "corvane --help" prints */                                \
  X(kIdsPageDialogCaption, 172, "")         /* the caption of a page's alert, confirm and prompt */           \
  X(kIdsButtonOk, 173, "")                  /* the OK button of a page's dialog */                            \
  X(kIdsButtonCancel, 174, "")              /* its Cancel button */                                           \
  X(kIdsNoMoreDialogs, 175, "")             /* the check box of a page's second dialog and on */              \
  X(kIdsPageBusy, 176, "")                  /* a script keeps the page from answering */                      \
  X(kIdsPageBusyChoices, 177, "")           /* under it: what the user can do */                              \
  X(kIdsButtonStopScript, 178, "")          /* the button that stops the script */                            \
  X(kIdsButtonEndProgram, 179, "")          /* the button that ends the program */                            \
  X(kIdsButtonWait, 180, "")                /* the button that waits for the page */                          \
  X(kIdsStoppedPageTitle, 181, "")          /* the title of the page shown for a stopped page */              \
  X(kIdsStoppedPageText, 182, "")           /* its text */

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
