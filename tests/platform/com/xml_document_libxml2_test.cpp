// The document over libxml2, as a user of that library in the process.

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include "tests/platform/com/xml_document_fixture.h"

namespace {

using xml_test::kBadUtf32;
using xml_test::Utf32;
using xml_test::XmlDocumentTest;

// The document's silence is its own: the library's handlers that another
// part of the process set stay as they were, and hear of nothing of ours.
TEST_F(XmlDocumentTest, OtherUsersOfTheLibraryKeepTheirErrorHandlers) {
  struct Heard {
    static void Message(void* heard, const char*, ...) { ++*static_cast<int*>(heard); }
  };
  int heard = 0;
  xmlSetGenericErrorFunc(&heard, Heard::Message);
  EXPECT_FALSE(LoadBytes(Utf32(kBadUtf32[1], true)));
  EXPECT_EQ(heard, 0) << "the document's errors reached another user's handler";
  xmlDocPtr other = xmlReadMemory("<a>", 3, nullptr, nullptr, 0);
  EXPECT_EQ(other, nullptr);
  EXPECT_GT(heard, 0) << "another user's handler was not given back";
  xmlSetGenericErrorFunc(nullptr, nullptr);
}

}  // namespace
