#pragma once
// The viewer's extraction of a package, for the fuzzing targets: open, the
// comment keys and the encoding switch, every entry by index, flattened,
// with a buffer of 65535 bytes, stopping at the first false or exception;
// then Close(false) as mvktool does, or, with closeAfterException false, the
// reader destroyed without it as the viewer does after an exception.
// Nothing escapes: every exception is caught and written into the log.

#include <string>

// What happened, one line per step: "open", "entry N: true|false|FAILURE",
// "close: ok|FAILURE", "version refused", where a FAILURE is the reader's
// code and text as qk_zp::DescribeZipFailure gives them.
std::string ExtractAsTheViewerDoes(const std::wstring& package, const std::wstring& directory,
                                   bool closeAfterException);
