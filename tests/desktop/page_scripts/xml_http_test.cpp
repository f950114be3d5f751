// The HTTP request of the original's engine ("Microsoft.XMLHTTP", MSXML's
// XMLHTTP) on the package's files: at once and later, with the states a
// page waits through, the response as text and as an XML document, and a
// file that is not there.

#include "tests/desktop/page_scripts/page_script_fixture.h"

namespace corvane_test {
namespace {

constexpr char kRequestPage[] = R"html(<html><head>
<script src="checks.js"></script>
<script>
check('at once', function () {
  var score = new ActiveXObject('Microsoft.XMLHTTP');
  score.open('GET', 'score.txt', false);
  score.send(null);
  expect(score.readyState, 4, 'readyState');
  expect(score.status, 200, 'status');
  expect(score.responseText, 'score: 7', 'responseText');
  expectTrue(/text\/plain/.test(score.getResponseHeader('Content-Type')), 'the text\'s type');
  expectTrue(/content-length: 8/i.test(score.getAllResponseHeaders()), 'the headers');
});
checkLater('later', function (done) {
  var request = new ActiveXObject('Msxml2.XMLHTTP.3.0');
  var states = [];
  request.onreadystatechange = function () {
    states.push(request.readyState);
    if (request.readyState != 4) return;
    var text = request.responseXML.selectSingleNode('//text');
    done(states.join() == '1,2,3,4' && request.status == 200 && text && text.text == 'sky' ? undefined :
         'states ' + states.join() + ', status ' + request.status + ', text ' + (text && text.text));
  };
  request.open('GET', 'quiz.xml');  // later unless told otherwise
  request.send();
});
check('empty before the reply', function () {
  var request = new ActiveXObject('Microsoft.XMLHTTP');
  request.open('GET', 'quiz.xml', true);
  expect(request.responseXML.documentElement, null, 'responseXML.documentElement');
  request.abort();
});
check('missing file', function () {
  var request = new ActiveXObject('Microsoft.XMLHTTP');
  request.open('GET', 'missing.txt', false);
  request.send();
  expect(request.status, 404, 'status');
});
</script></head><body>request</body></html>
)html";

TEST_F(PageScriptTest, XmlHttp) {
  ExpectChecksPass(kRequestPage, {"at once", "later", "empty before the reply", "missing file"},
                   {{"score.txt", "score: 7"}, {"quiz.xml", "<?xml version=\"1.0\"?><quiz><text>sky</text></quiz>"}});
}

}  // namespace
}  // namespace corvane_test
