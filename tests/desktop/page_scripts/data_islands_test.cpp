// XML data islands as pages of the original's engine held their data:
// inline, with markup that this engine's HTML parser would change, and
// from a package file; hidden from the page, each the same XML document as
// Microsoft.XMLDOM's.

#include "tests/desktop/page_scripts/page_script_fixture.h"

namespace corvane_test {
namespace {

// "Leçon" in windows-1252, as the page declares.
constexpr char kBody[] =
    "<p id=\"before\">before</p>\n"
    "<xml id=\"inline\"><quiz title=\"Le\xE7on\"><Question id=\"1\"><Text>Sky?</Text><Empty/>"
    "<answer correct=\"yes\">blue</answer></Question><![CDATA[<b>raw</b>]]></quiz></xml>\n"
    "<xml id=\"fromFile\" src=\"quiz.xml\"></xml>\n"
    "<p id=\"after\">after</p>";

constexpr char kScript[] = R"js(
check('hidden', function () {
  expect(document.getElementById('inline').offsetHeight, 0, 'the island\'s height');
  expect(document.body.innerText.indexOf('Sky'), -1, 'its text on the page');
});
check('inline', function () {
  var island = document.getElementById('inline');
  var doc = island.XMLDocument;
  expect(doc.parseError.errorCode, 0, 'parseError.errorCode');
  expect(doc.documentElement.nodeName, 'quiz', 'the root');
  expect(doc.documentElement.getAttribute('title'), 'Le\u00e7on', 'the title in the page\'s encoding');
  // Names keep their letters and an empty element stays empty.
  var question = doc.selectSingleNode('/quiz/Question');
  expectTrue(question, 'Question in its letters');
  expect(question.selectSingleNode('Text').text, 'Sky?', 'its text');
  expect(question.selectSingleNode('Empty').childNodes.length, 0, 'the empty element');
  expect(question.selectSingleNode('Empty').nextSibling.nodeName, 'answer', 'what follows it');
  expect(doc.documentElement.lastChild.nodeValue, '<b>raw</b>', 'the CDATA section');
  expect(island.XMLDocument, doc, 'the same document again');
});
check('the island as its document', function () {
  var island = document.all.inline;
  expect(island.documentElement.nodeName, 'quiz', 'documentElement');
  expect(island.selectNodes('//answer').length, 1, 'selectNodes()');
  expectTrue(/^<quiz/.test(island.xml), '.xml');
});
check('the same object as XMLDOM', function () {
  var made = new ActiveXObject('Microsoft.XMLDOM');
  var doc = document.getElementById('inline').XMLDocument;
  expect(Object.getPrototypeOf(doc), Object.getPrototypeOf(made), 'the prototype');
  expect(typeof doc.loadXML, 'function', 'loadXML');
});
check('from a file', function () {
  var doc = document.getElementById('fromFile').XMLDocument;
  expect(doc.parseError.errorCode, 0, 'parseError.errorCode');
  expect(doc.selectNodes('//question').length, 2, 'the questions');
});
check('other elements', function () {
  expect(document.getElementById('before').XMLDocument, undefined, 'a paragraph\'s XMLDocument');
});
)js";

TEST_F(PageScriptTest, DataIslands) {
  // The charset declaration has to agree with the single byte E7 in the body, which is ç in
  // windows-1252 but not valid on its own in UTF-8. It comes early in the head, ahead of the text
  // it applies to.
  const std::string page =
      "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
      "<script src=\"checks.js\"></script></head><body>\n" +
      std::string(kBody) + "\n<script>\n" + kScript + "\n</script></body></html>\n";
  // The key quiz.xml has to match the src of the fromFile island, whose check expects two question
  // elements in it.
  ExpectChecksPass(
      page,
      {"hidden", "inline", "the island as its document", "the same object as XMLDOM", "from a file", "other elements"},
      {{"quiz.xml", kQuizXml}});
}

}  // namespace
}  // namespace corvane_test
