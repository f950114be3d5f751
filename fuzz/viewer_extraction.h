#pragma once
// The viewer's extraction of a package, for the fuzzing targets: the
// opening sequence of package/package_opening.h from a fresh process's
// encoding switch. After an entry's exception the reader is destroyed
// without closing it, as the viewer does, or, with closeAfterException,
// closed normally first, to try that path too. Nothing escapes: every
// exception is caught and written into the log.

#include <string>

// What happened, one line per step: "open", "entry N: true|false|FAILURE",
// "close: ok|FAILURE", "version refused", "other exception", where a
// FAILURE is the reader's code and text as qk_zp::DescribeZipFailure gives
// them.
std::string ExtractAsTheViewerDoes(const std::wstring& package, const std::wstring& directory,
                                   bool closeAfterException);
