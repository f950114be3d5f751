// The XML document of the original's engine ("Microsoft.XMLDOM" and the
// MSXML DOMDocuments): a package's quiz data loaded at once and later, as
// the parser kept it (no blank text), with its parse errors as scripts
// read them, and its nodes' members (.text, .xml, selectNodes,
// selectSingleNode with the document's namespaces), which the page's own
// nodes do not get.

#include "tests/desktop/page_scripts/page_script_fixture.h"

namespace corvane_test {
namespace {

// Most checks run while the head is parsed, so a load with async off must have its document ready
// when load() returns. The later load sets its handler before it calls load(), or it could miss
// the change to 4. Blank text counts as a child when kept: "<a> <b/> </a>" has three children and
// a text of two blanks. In the node list, item(1) doesn't move the place of nextNode(), which
// still begins at "blue". The .text change comes last in its check because it alters the tree. The
// q: prefix is needed since an XPath name without one matches no node of a default namespace.
constexpr char kDocumentPage[] = R"html(<html><head>
<script src="checks.js"></script>
<script>
check('load at once', function () {
  var quiz = new ActiveXObject('Microsoft.XMLDOM');
  quiz.async = false;
  expect(quiz.load('quiz.xml'), true, 'load()');
  expect(quiz.readyState, 4, 'readyState');
  expect(quiz.parseError.errorCode, 0, 'parseError.errorCode');
  expect(quiz.documentElement.getAttribute('title'), 'Le\u00e7on 1', 'the title in the declared encoding');
  // The parser dropped blank text: the first child is an element.
  expect(quiz.documentElement.firstChild.nodeName, 'question', 'the first child');
  expect(quiz.documentElement.childNodes.length, 2, 'the children');
});
check('load by another name', function () {
  var quiz = new ActiveXObject('Msxml2.DOMDocument.6.0');
  quiz.async = 'false';  // as a property set from VBScript or a string
  expect(quiz.load('QUIZ.XML'), true, 'load() of the name in other letters');
});
checkLater('load later', function (done) {
  var quiz = new ActiveXObject('Microsoft.XMLDOM');
  expect(quiz.async, true, 'async by default');
  quiz.onreadystatechange = function () {
    if (quiz.readyState != 4) return;
    done(quiz.parseError.errorCode == 0 && quiz.documentElement.nodeName == 'quiz' ? undefined :
         'readyState 4 without the document: ' + quiz.parseError.reason);
  };
  expect(quiz.load('quiz.xml'), true, 'load()');
});
check('kept white space', function () {
  var data = new ActiveXObject('Microsoft.XMLDOM');
  data.preserveWhiteSpace = true;
  data.loadXML('<a> <b/> </a>');
  expect(data.documentElement.childNodes.length, 3, 'the children with their blanks');
  var spaced = new ActiveXObject('Microsoft.XMLDOM');
  spaced.loadXML('<a xml:space="preserve"> <b/></a>');
  expect(spaced.documentElement.childNodes.length, 2, 'the children under xml:space');
  // .text is trimmed unless the document keeps white space.
  var trimmed = new ActiveXObject('Microsoft.XMLDOM');
  trimmed.loadXML('<a><b>  x y  </b></a>');
  expect(trimmed.documentElement.firstChild.text, 'x y', '.text of the trimmed');
  expect(data.documentElement.text, '  ', '.text of the kept');
});
check('missing file', function () {
  var missing = new ActiveXObject('Microsoft.XMLDOM');
  missing.async = false;
  expect(missing.load('missing.xml'), false, 'load()');
  expect(missing.parseError.errorCode, -2146697210, 'parseError.errorCode');
  expect(missing.parseError.url, 'missing.xml', 'parseError.url');
  expect(missing.documentElement, null, 'documentElement');
});
check('parse error', function () {
  var broken = new ActiveXObject('Msxml2.DOMDocument.3.0');
  expect(broken.loadXML('<quiz>\n<question>\n</quiz>'), false, 'loadXML()');
  expect(broken.parseError.errorCode, -1072896659, 'parseError.errorCode');
  expectTrue(broken.parseError.reason.length > 2, 'a reason');
  expect(broken.parseError.reason.slice(-2), '\r\n', 'the reason\'s end');
  expect(broken.parseError.line, 3, 'parseError.line');
  expect(broken.parseError.srcText, '</quiz>', 'parseError.srcText');
  expect(broken.documentElement, null, 'documentElement');
  // A good text afterwards clears the error.
  expect(broken.loadXML('<quiz/>'), true, 'loadXML() again');
  expect(broken.parseError.errorCode, 0, 'parseError.errorCode afterwards');
});
check('properties', function () {
  var data = new ActiveXObject('Microsoft.XMLDOM');
  expect(data.getProperty('SelectionLanguage'), 'XPath', 'SelectionLanguage');
  data.setProperty('SelectionNamespaces', "xmlns:q='urn:quiz'");
  expect(data.getProperty('selectionnamespaces'), "xmlns:q='urn:quiz'", 'SelectionNamespaces');
});
check('node members', function () {
  var quiz = new ActiveXObject('Microsoft.XMLDOM');
  quiz.async = false;
  quiz.load('quiz.xml');
  var question = quiz.selectSingleNode("/quiz/question[@id='2']");
  expect(question.selectSingleNode('text').text, 'Which colour is the grass?', '.text');
  var answers = quiz.selectNodes("//answer[@correct='yes']");
  expect(answers.length, 2, 'selectNodes().length');
  expect(answers.item(1).text, 'green', 'item(1)');
  expect(answers.nextNode().text, 'blue', 'nextNode()');
  expect(answers.nextNode().text, 'green', 'nextNode() again');
  expect(answers.nextNode(), null, 'nextNode() at the end');
  answers.reset();
  expect(answers.nextNode().text, 'blue', 'nextNode() after reset()');
  expect(question.getAttributeNode('id').xml, 'id="2"', 'an attribute\'s .xml');
  expect(quiz.selectSingleNode('//answer').xml, '<answer correct="yes">blue</answer>', 'an element\'s .xml');
  expect(quiz.text.slice(0, 8), 'Which co', 'the document\'s .text');
  quiz.selectSingleNode('//text').text = 'Changed';
  expect(quiz.selectSingleNode('//text').text, 'Changed', '.text set');
});
check('namespaces', function () {
  var data = new ActiveXObject('Microsoft.XMLDOM');
  data.loadXML('<a xmlns="urn:quiz"><b>1</b></a>');
  data.setProperty('SelectionNamespaces', "xmlns:q='urn:quiz'");
  expect(data.selectNodes('//q:b').length, 1, 'a node of the declared prefix');
});
check('page nodes untouched', function () {
  // The names are the page's own on its own nodes, as they were.
  expect(document.createElement('div').text, undefined, 'an element\'s .text');
  expect(document.selectNodes, undefined, 'document.selectNodes');
  var element = document.createElement('div');
  element.xml = 'mine';
  expect(element.xml, 'mine', 'a value the page set');
});
</script></head><body>quiz</body></html>
)html";

// The page's numbers lean on kQuizXml: a title in its declared encoding, two questions under the
// root, and two answers marked correct, "blue" before "green", with "blue" the first answer of
// all. A change to that data has to keep these or change the page with it. The name "load later"
// stands third because the list follows the order in which checks begin, though its answer comes
// after the load. Just quiz.xml is put beside the page: QUIZ.XML has to find that file, and a
// missing.xml added here would break the check that expects its load to fail.
TEST_F(PageScriptTest, XmlDocument) {
  ExpectChecksPass(kDocumentPage,
                   {"load at once", "load by another name", "load later", "kept white space", "missing file",
                    "parse error", "properties", "node members", "namespaces", "page nodes untouched"},
                   {{"quiz.xml", kQuizXml}});
}

}  // namespace
}  // namespace corvane_test
