// Runs translated VBScript with the page's runtime in node, one page a
// case, each in a context of its own with just enough of a window and a
// document: what the page writes, alerts and asks, and what goes to the
// console, is the case's output.
//
// usage: node vbscript_node_harness.js RUNTIME CASES
// CASES holds one case a line: its name, a tab, then a JSON list of the
// page's scripts in order. Each output line is the name, a tab, and the
// output as a JSON string.
/* global require, process */
'use strict';
var fs = require('fs');
var vm = require('vm');

var runtime = fs.readFileSync(process.argv[2], 'utf8');

function Page() {
  var out = [];
  var answers = [true, false]; // what confirm answers, in turn
  var listeners = { DOMContentLoaded: [], load: [] };
  var elements = [];

  function Element(id, name) {
    this.id = id;
    this.name = name;
    this.value = '';
    this.style = { backgroundColor: '', color: '' };
    this.events = {};
    this.onclick = null;
  }
  Element.prototype.getAttribute = function (attribute) {
    return this[attribute] || null;
  };
  Element.prototype.addEventListener = function (type, handler) {
    (this.events[type] || (this.events[type] = [])).push(handler);
  };
  Element.prototype.fire = function (type) {
    var event = {
      type: type,
      preventDefault: function () {
        out.push('[default prevented]');
      },
    };
    (this.events[type] || []).forEach(function (handler) {
      handler(event);
    });
    if (type === 'click' && typeof this.onclick === 'function') this.onclick(event);
  };
  ['box', 'Button1'].forEach(function (id) {
    elements.push(new Element(id, id === 'Button1' ? 'Button1' : ''));
  });
  elements.push(new Element('', 'field'));

  var form = { name: 'main', action: 'next.html' };
  var document = {
    readyState: 'loading',
    forms: {
      length: 1,
      item: function (i) {
        return i === 0 ? form : null;
      },
      namedItem: function (n) {
        return n === 'main' ? form : null;
      },
    },
    write: function () {
      out.push(Array.prototype.join.call(arguments, ''));
    },
    getElementById: function (id) {
      return (
        elements.filter(function (e) {
          return e.id === id;
        })[0] || null
      );
    },
    getElementsByName: function (n) {
      return elements.filter(function (e) {
        return e.name === n;
      });
    },
    querySelectorAll: function () {
      return elements.slice();
    },
    getElementsByTagName: function () {
      return [];
    },
    addEventListener: function (type, handler) {
      (listeners[type] || (listeners[type] = [])).push(handler);
    },
  };
  var sandbox = {
    document: document,
    location: { href: 'page.html' },
    console: {
      error: function (m) {
        out.push('[console ' + m + ']');
      },
      log: function () {},
    },
    alert: function (m) {
      out.push('[alert ' + m + ']');
    },
    confirm: function (m) {
      var answer = answers.shift();
      out.push('[confirm ' + m + ' ' + answer + ']');
      return answer;
    },
    prompt: function (m, initial) {
      out.push('[prompt ' + m + ' (' + initial + ')]');
      return m === 'cancel?' ? null : 'typed';
    },
    // A page's timer runs its code at once, and says so (the runtime's own,
    // of no delay, does not run).
    setTimeout: function (code, delay) {
      if (!delay) return 1;
      out.push('[timer ' + typeof code + ' ' + delay + ']');
      if (typeof code === 'function') code();
      return 1;
    },
    escape: escape,
    unescape: unescape,
    addEventListener: function (type, handler) {
      (listeners[type] || (listeners[type] = [])).push(handler);
    },
    // The compatibility script's: Flash 8 and nothing else.
    ActiveXObject: function (progId) {
      var match = /^ShockwaveFlash\.ShockwaveFlash(?:\.(\d+))?$/i.exec(progId);
      if (!match || Number(match[1] || 8) > 8) {
        var error = new Error("Automation server can't create object");
        error.number = -2146827859;
        throw error;
      }
      this.GetVariable = function (name) {
        return name === '$version' ? 'WIN 8,0,22,0' : undefined;
      };
    },
  };
  sandbox.window = sandbox;
  sandbox.self = sandbox;
  vm.createContext(sandbox);
  vm.runInContext(runtime, sandbox, { filename: 'vbscript_runtime.js' });

  this.run = function (code) {
    try {
      vm.runInContext(code, sandbox, { filename: 'page.html' });
    } catch (e) {
      out.push('[threw ' + e.message + ']');
    }
  };
  var loaded = false;
  this.load = function () {
    if (loaded) return;
    loaded = true;
    document.readyState = 'interactive';
    listeners.DOMContentLoaded.forEach(function (h) {
      h({});
    });
    listeners.load.forEach(function (h) {
      h({});
    });
  };
  this.output = function () {
    return out.join('\n');
  };
  // What the cases' JavaScript may use.
  sandbox.fire = function (id, type) {
    document.getElementById(id).fire(type);
  };
}

var lines = fs.readFileSync(process.argv[3], 'utf8').split('\n');
lines.forEach(function (line) {
  if (line === '') return;
  var tab = line.indexOf('\t');
  var name = line.slice(0, tab);
  var scripts = JSON.parse(line.slice(tab + 1));
  var page = new Page();
  scripts.forEach(function (script) {
    // "@loaded": the document has loaded; what follows runs after it.
    if (script === '@loaded') return page.load();
    page.run(script);
  });
  page.load();
  process.stdout.write(name + '\t' + JSON.stringify(page.output()) + '\n');
});
