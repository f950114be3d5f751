// showModalDialog as pages of the original's engine used it: the opener's
// script waits while a package page shows in a modal view of its own, and
// gets its returnValue; the page gets dialogArguments and its size, and
// has the page's walls (it reaches no network). A page outside the package
// is not opened.

#include "tests/desktop/page_scripts/page_script_fixture.h"

namespace corvane_test {
namespace {

constexpr char kOpener[] = R"js(
window.onload = function () {
  check('returns the value', function () {
    var before = Date.now();
    var answer = showModalDialog('dialog.html', {question: 'sum', numbers: [2, 3]}, 'dialogWidth:300px; dialogHeight:200px');
    expectTrue(answer, 'an answer');
    expect(answer.sum, 5, 'the sum the dialog worked out');
    expect(answer.size, '300px 200px', 'the size it was given');
    expect(answer.network, 'refused', 'the network from the dialog');
  });
  check('no value', function () {
    expect(showModalDialog('plain.html'), undefined, 'a dialog that sets none');
  });
  check('outside the package', function () {
    expect(showModalDialog('http://127.0.0.1:9/x.html'), undefined, 'a page on the network');
    expect(showModalDialog('file:///etc/passwd'), undefined, 'a file of the system');
  });
};
)js";

constexpr char kDialog[] = R"html(<html><head><title>Sum</title><script>
window.onload = function () {
  var args = window.dialogArguments;
  var request = new XMLHttpRequest();
  var network = 'refused';
  try {
    request.open('GET', 'http://127.0.0.1:9/', false);
    request.send();
    network = 'reached';
  } catch (e) {}
  window.returnValue = {sum: args.numbers[0] + args.numbers[1], size: dialogWidth + ' ' + dialogHeight,
                        network: network};
  window.close();
};
</script></head><body>working</body></html>
)html";

TEST_F(PageScriptTest, ShowModalDialog) {
  ExpectChecksPass(
      CheckingPage("", kOpener), {"returns the value", "no value", "outside the package"},
      {{"dialog.html", kDialog}, {"plain.html", "<html><body onload=\"window.close()\">plain</body></html>"}});
}

}  // namespace
}  // namespace corvane_test
