#pragma once
// The system's own XML parser, for the document class on Windows: a tree
// parsed by MSXML and the three things the document needs of it. Plain C++
// here, so that the document class (in the core's COM types) and the
// system's COM (windows/system_xml.cpp) stay in files of their own.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace com::system_xml {

// A node of a parsed tree; the tree stays while any of its nodes does.
struct Node;
using NodePtr = std::shared_ptr<Node>;

// Parses the whole document in `bytes` (its encoding as it declares it)
// before returning. The parser is told to read no DTD, resolve nothing
// outside the bytes and validate nothing. Null when the bytes are not a
// well-formed document (`errorLine` is then the line, from 1, at which the
// parser found it so), or no parser can be had (`errorLine` 0).
NodePtr ParseDocument(const std::string& bytes, long& errorLine);

enum class Selection { kFound, kNone, kBadPath };

// The first node that `path` selects from `context`, in the parser's own
// selection language.
Selection SelectSingleNode(const Node& context, std::wstring_view path, NodePtr& found);

// The node's text as the parser gives it; none when it cannot be read.
std::optional<std::wstring> TextOf(const Node& node);

}  // namespace com::system_xml
