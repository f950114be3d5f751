// The page's side of the page-script tests, the first script of each
// page. A check has a name and a test:
//   check(name, test)          test() now; it passes unless it throws
//   checkLater(name, test)     test(done); passes at done(), fails at
//                              done(reason) or when test throws
//   expect(actual, wanted, what), expectTrue(value, what): throw a reason
//                              that says what was found
// Checks begin before the page's load event ends. The page's title tells
// the test each check's outcome ("passed", "failed: reason" or "pending"):
// "checked" once the page has loaded and every check has answered
// ("checking" until then), then a word for each check, its name and its
// outcome, each encoded as a URI component, with "=" between (a title
// keeps no line breaks). An error that no script caught is a failed check
// of its own, "uncaught error".
(function () {
  'use strict';
  var outcomes = {};
  var names = [];
  var pending = 0;
  var settled = false; // the load event is over

  function report() {
    var words = names.map(function (name) {
      return encodeURIComponent(name) + '=' + encodeURIComponent(outcomes[name]);
    });
    document.title = [settled && pending === 0 ? 'checked' : 'checking'].concat(words).join(' ');
  }

  function describe(value) {
    if (typeof value === 'string') return JSON.stringify(value);
    if (value === null || value === undefined || typeof value !== 'object') return String(value);
    try {
      return JSON.stringify(value);
    } catch (e) {
      return String(value);
    }
  }

  function reasonOf(error) {
    return error && error.message !== undefined ? String(error.message) : String(error);
  }

  function answer(name, reason) {
    if (outcomes[name] !== 'pending') return; // answered already
    outcomes[name] = reason === undefined ? 'passed' : 'failed: ' + reason;
    --pending;
    report();
  }

  function begin(name) {
    if (name in outcomes) {
      // The same name twice is a fault of the page, which the test sees.
      name = name + ' (again)';
    }
    names.push(name);
    outcomes[name] = 'pending';
    ++pending;
    return name;
  }

  window.check = function (name, test) {
    name = begin(name);
    try {
      var result = test();
      answer(name, result === false ? 'false' : undefined);
    } catch (e) {
      answer(name, reasonOf(e));
    }
  };

  window.checkLater = function (name, test) {
    name = begin(name);
    try {
      test(function (reason) {
        answer(name, reason);
      });
    } catch (e) {
      answer(name, reasonOf(e));
    }
  };

  window.expect = function (actual, wanted, what) {
    if (actual !== wanted) throw new Error(what + ' is ' + describe(actual) + ', not ' + describe(wanted));
  };

  window.expectTrue = function (value, what) {
    if (!value) throw new Error(what + ' is not so (' + describe(value) + ')');
  };

  window.addEventListener('error', function (event) {
    if (event.target !== window) return; // a file that failed, which a check may be about
    var name = begin('uncaught error');
    answer(name, event.message + ' at ' + event.filename + ':' + event.lineno);
  });

  // After every handler of the load event, the page's own among them.
  window.addEventListener('load', function () {
    setTimeout(function () {
      settled = true;
      report();
    }, 0);
  });
  report();
})();
