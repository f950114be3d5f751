// The idioms of pages written for the original's web browser control (an
// IE 7 document mode engine) that this engine lacks, given to package pages
// before their own scripts run. Each part serves one idiom of such pages;
// nothing else is touched (no user agent, no document.selection, no
// filters). The browser calls this function with the major and minor
// version of the Flash player it reports (0 without a player).
(function (flashMajor, flashMinor) {
  'use strict';
  if ('ActiveXObject' in window) return;

  function define(target, name, descriptor) {
    descriptor.configurable = true;
    descriptor.enumerable = false;
    Object.defineProperty(target, name, descriptor);
  }

  // --- new ActiveXObject(progId): the objects pages create by ProgID. ------

  // What the original's engine threw for a ProgID it could not create.
  function cannotCreate() {
    var error = new Error("Automation server can't create object");
    error.number = -2146827859;  // 0x800A01AD
    error.description = error.message;
    return error;
  }

  var kXmlDocumentIds = new RegExp('^(microsoft\\.xmldom(\\.1\\.0)?|microsoft\\.freethreadedxmldom|' +
                                   'msxml2?\\.(freethreaded)?domdocument(\\.[3-6]\\.0)?)$', 'i');
  var kXmlHttpIds = /^(microsoft\.xmlhttp(\.1\.0)?|msxml2\.xmlhttp(\.[3-6]\.0)?)$/i;
  var kFlashIds = /^shockwaveflash\.shockwaveflash(?:\.(\d+))?$/i;

  // A property set from script as the control converted it: "false" and
  // "0" are false.
  function toBool(value) {
    return typeof value === 'string' ? !/^\s*(false|0)\s*$/i.test(value) : Boolean(value);
  }

  function ActiveXObject(progId) {
    var name = String(progId);
    if (kXmlDocumentIds.test(name)) return createXmlDocument();
    if (kXmlHttpIds.test(name)) return new XmlHttp();
    var flash = kFlashIds.exec(name);
    // A player registers the ProgIDs of its own version and those before.
    if (flash && flashMajor > 0 && (flash[1] === undefined || Number(flash[1]) <= flashMajor)) {
      return new FlashControl();
    }
    throw cannotCreate();
  }
  define(window, 'ActiveXObject', { value: ActiveXObject, writable: true });

  // --- The XML document ("Microsoft.XMLDOM"): quiz and course data. --------
  // A real XML document of this engine with the members that such scripts
  // use; its nodes answer .xml, .text, selectNodes and selectSingleNode.

  var kParseFailed = -1072896659;  // not well-formed: a failure code of the parser's kind
  var kNotFound = -2146697210;     // 0x800C0006
  var kNotFoundReason = 'The system cannot locate the object specified.\r\n';
  var kXhtml = 'http://www.w3.org/1999/xhtml';

  // The settings of each document made here (SelectionNamespaces and the like).
  var documentSettings = new WeakMap();

  function noError() {
    return { errorCode: 0, reason: '', srcText: '', url: '', line: 0, linepos: 0, filepos: 0 };
  }

  function setReadyState(doc, state) {
    define(doc, 'readyState', { value: state, writable: true });
  }

  function createXmlDocument() {
    var doc = document.implementation.createDocument(null, null, null);
    documentSettings.set(doc, {});
    doc.async = true;
    doc.preserveWhiteSpace = false;
    doc.validateOnParse = true;
    doc.resolveExternals = false;
    define(doc, 'onreadystatechange', { value: null, writable: true });
    doc.parseError = noError();
    setReadyState(doc, 4);
    define(doc, 'load', { value: load, writable: true });
    define(doc, 'loadXML', { value: loadXml, writable: true });
    define(doc, 'setProperty', { value: setProperty, writable: true });
    define(doc, 'getProperty', { value: getProperty, writable: true });
    return doc;
  }

  function setProperty(name, value) {
    documentSettings.get(this)[String(name).toLowerCase()] = value;
  }

  function getProperty(name) {
    var key = String(name).toLowerCase();
    var settings = documentSettings.get(this);
    if (key in settings) return settings[key];
    if (key === 'selectionlanguage') return 'XPath';
    return key === 'selectionnamespaces' ? '' : undefined;
  }

  // Whitespace-only text goes, as the parser dropped it unless asked to
  // keep it: scripts count on childNodes and firstChild being elements.
  function dropBlankText(doc) {
    var walker = doc.createTreeWalker(doc, NodeFilter.SHOW_TEXT, null);
    var blank = [];
    for (var node = walker.nextNode(); node; node = walker.nextNode()) {
      if (/^[ \t\r\n]*$/.test(node.data) && !keepsSpace(node.parentNode)) blank.push(node);
    }
    blank.forEach(function (node) { node.parentNode.removeChild(node); });
  }

  function keepsSpace(element) {
    for (; element && element.nodeType === 1; element = element.parentNode) {
      var space = element.getAttribute('xml:space');
      if (space) return space === 'preserve';
    }
    return false;
  }

  function replaceContent(doc, source) {
    while (doc.firstChild) doc.removeChild(doc.firstChild);
    if (source) {
      for (var child = source.firstChild; child; child = child.nextSibling) {
        doc.appendChild(doc.importNode(child, true));
      }
      if (!toBool(doc.preserveWhiteSpace)) dropBlankText(doc);
    }
  }

  // The parser's error, or null for a well-formed document.
  function errorOf(parsed, text) {
    var reports = parsed.getElementsByTagNameNS(kXhtml, 'parsererror');
    if (reports.length === 0) return null;
    var message = reports[0].textContent;
    var detail = reports[0].getElementsByTagNameNS(kXhtml, 'div');
    if (detail.length > 0) message = detail[0].textContent;
    var error = noError();
    error.errorCode = kParseFailed;
    var place = /line (\d+) at column (\d+):\s*(.*)/.exec(message);
    error.reason = (place ? place[3] : message).trim() + '\r\n';
    if (place) {
      error.line = Number(place[1]);
      error.linepos = Number(place[2]);
      error.srcText = text.split(/\r\n|\r|\n/)[error.line - 1] || '';
    }
    return error;
  }

  // Replaces the document's content with the parsed text; false when it
  // is not well-formed (the document is then empty).
  function takeText(doc, text, url) {
    var parsed = new DOMParser().parseFromString(text, 'text/xml');
    var error = errorOf(parsed, text);
    replaceContent(doc, error ? null : parsed);
    doc.parseError = error || noError();
    doc.parseError.url = url;
    return !error;
  }

  function loadXml(text) {
    return takeText(this, String(text), '');
  }

  // load(url): a file of the package, at once when async is false, else
  // with readyState 4 and onreadystatechange when it has come.
  function load(url) {
    var doc = this;
    var address = String(url);
    var async = toBool(doc.async);
    var request = new XMLHttpRequest();
    function notFound() {
      replaceContent(doc, null);
      doc.parseError = noError();
      doc.parseError.errorCode = kNotFound;
      doc.parseError.reason = kNotFoundReason;
      doc.parseError.url = address;
      return false;
    }
    function arrived() {
      var ok = request.status === 0 || (request.status >= 200 && request.status < 300);
      return ok ? takeText(doc, request.responseText, address) : notFound();
    }
    function finished(result) {
      setReadyState(doc, 4);
      if (async && typeof doc.onreadystatechange === 'function') doc.onreadystatechange.call(doc);
      return result;
    }
    setReadyState(doc, 1);
    try {
      request.open('GET', address, async);
      request.overrideMimeType('text/xml');
      if (async) {
        request.onload = function () { finished(arrived()); };
        request.onerror = function () { finished(notFound()); };
      }
      request.send();
    } catch (e) {
      return finished(notFound());
    }
    return async ? true : finished(arrived());
  }

  // --- Members of XML nodes: .xml, .text, selectNodes, selectSingleNode. ---
  // They sit on every node, as a prototype is shared, but only the nodes of
  // documents that no window shows (XML data) answer; on the page's own
  // nodes the names stay free, as they were.

  function isXmlNode(node) {
    if (!(node instanceof Node)) return false;  // Node.prototype itself
    var doc = node.nodeType === 9 ? node : node.ownerDocument;
    return Boolean(doc) && !doc.defaultView && doc.contentType !== 'text/html';
  }

  function defineXmlMember(name, get, set) {
    define(Node.prototype, name, {
      get: function () { return isXmlNode(this) ? get.call(this) : undefined; },
      set: function (value) {
        if (set && isXmlNode(this)) {
          set.call(this, value);
        } else {
          Object.defineProperty(this, name, { value: value, writable: true, enumerable: true, configurable: true });
        }
      }
    });
  }

  function ownerOf(node) {
    return node.nodeType === 9 ? node : node.ownerDocument;
  }

  function keepsWhiteSpace(node) {
    var doc = ownerOf(node);
    return Boolean(doc) && toBool(doc.preserveWhiteSpace);
  }

  defineXmlMember('text', function () {
    var root = this.nodeType === 9 ? this.documentElement : this;
    var text = (root && root.textContent) || '';
    return keepsWhiteSpace(this) ? text : text.replace(/^[ \t\r\n]+|[ \t\r\n]+$/g, '');
  }, function (value) {
    if (this.nodeType === 9) {
      if (this.documentElement) this.documentElement.textContent = String(value);
    } else {
      this.textContent = String(value);
    }
  });

  defineXmlMember('xml', function () {
    if (this.nodeType === 2) {
      var value = this.value.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;');
      return this.name + '="' + value + '"';
    }
    return new XMLSerializer().serializeToString(this);
  });

  // SelectionNamespaces: "xmlns:a='urn:a' xmlns:b='urn:b'".
  function namespaceResolver(doc) {
    var settings = documentSettings.get(doc) || {};
    var declared = String(settings.selectionnamespaces || '');
    var prefixes = {};
    var pattern = /xmlns:([^\s=]+)\s*=\s*(["'])(.*?)\2/g;
    for (var match = pattern.exec(declared); match; match = pattern.exec(declared)) prefixes[match[1]] = match[3];
    return function (prefix) {
      return Object.prototype.hasOwnProperty.call(prefixes, prefix) ? prefixes[prefix] : null;
    };
  }

  // The node list: indexes, length, item(i), nextNode() and reset().
  function nodeList(nodes) {
    var next = 0;
    define(nodes, 'item', { value: function (index) { return nodes[index] || null; } });
    define(nodes, 'nextNode', { value: function () { return nodes[next++] || null; } });
    define(nodes, 'reset', { value: function () { next = 0; } });
    return nodes;
  }

  defineXmlMember('selectNodes', function () {
    var node = this;
    return function selectNodes(expression) {
      var doc = ownerOf(node);
      var result = doc.evaluate(String(expression), node, namespaceResolver(doc),
                                XPathResult.ORDERED_NODE_SNAPSHOT_TYPE, null);
      var nodes = [];
      for (var i = 0; i < result.snapshotLength; ++i) nodes.push(result.snapshotItem(i));
      return nodeList(nodes);
    };
  });

  defineXmlMember('selectSingleNode', function () {
    var node = this;
    return function selectSingleNode(expression) {
      var doc = ownerOf(node);
      return doc.evaluate(String(expression), node, namespaceResolver(doc),
                          XPathResult.FIRST_ORDERED_NODE_TYPE, null).singleNodeValue;
    };
  });

  // --- The HTTP request ("Microsoft.XMLHTTP"), over XMLHttpRequest. --------
  // Pages (and libraries of their time) create it on this engine; its
  // responseXML is an XML document as above.

  var requests = new WeakMap();

  function XmlHttp() {
    var self = this;
    var state = { request: new XMLHttpRequest(), responseXml: null };
    requests.set(this, state);
    this.onreadystatechange = null;
    state.request.onreadystatechange = function () {
      state.responseXml = null;
      if (typeof self.onreadystatechange === 'function') self.onreadystatechange.call(self);
    };
  }

  XmlHttp.prototype = {
    open: function (method, url, async, user, password) {
      var request = requests.get(this).request;
      request.open(String(method), String(url), async === undefined ? true : toBool(async),
                   user === undefined ? null : user, password === undefined ? null : password);
    },
    send: function (body) { requests.get(this).request.send(body === undefined ? null : body); },
    abort: function () { requests.get(this).request.abort(); },
    setRequestHeader: function (name, value) { requests.get(this).request.setRequestHeader(name, value); },
    getResponseHeader: function (name) { return requests.get(this).request.getResponseHeader(name); },
    getAllResponseHeaders: function () { return requests.get(this).request.getAllResponseHeaders(); }
  };

  ['readyState', 'status', 'statusText', 'responseText'].forEach(function (name) {
    define(XmlHttp.prototype, name, { get: function () { return requests.get(this).request[name]; } });
  });

  // An empty document until a whole XML response has come.
  define(XmlHttp.prototype, 'responseXML', {
    get: function () {
      var state = requests.get(this);
      if (!state.responseXml) {
        var doc = createXmlDocument();
        var request = state.request;
        if (request.readyState === 4 && request.responseXML) {
          replaceContent(doc, request.responseXML);
        } else if (request.readyState === 4 && /xml/i.test(request.getResponseHeader('Content-Type') || '')) {
          takeText(doc, request.responseText, '');
        }
        state.responseXml = doc;
      }
      return state.responseXml;
    }
  });

  // --- The Flash control ("ShockwaveFlash.ShockwaveFlash"): detection. -----
  // Detection scripts create it and read "$version", as "WIN 32,0,0,0".

  function FlashControl() {}
  FlashControl.prototype.GetVariable = function (name) {
    if (/^\$version$/i.test(String(name))) return 'WIN ' + flashMajor + ',' + flashMinor + ',0,0';
    return null;
  };

  // --- attachEvent and detachEvent, on the window, documents, elements. ----
  // The engine's way to add a handler: the name with "on", the handler
  // called with the window as `this` (window.event is the event meanwhile,
  // as this engine has it too), a false result cancels the default.

  var attached = new WeakMap();  // target -> { type: Map(handler -> listener) }

  function eventType(name) {
    var text = String(name);
    return /^on./i.test(text) ? text.slice(2).toLowerCase() : null;
  }

  function attachEvent(name, handler) {
    var type = eventType(name);
    if (type === null || typeof handler !== 'function') return false;
    var byType = attached.get(this);
    if (!byType) attached.set(this, byType = {});
    var listeners = byType[type] || (byType[type] = new Map());
    if (listeners.has(handler)) return true;
    var listener = function (event) {
      if (handler.call(window, event) === false) event.preventDefault();
    };
    listeners.set(handler, listener);
    this.addEventListener(type, listener, false);
    return true;
  }

  function detachEvent(name, handler) {
    var type = eventType(name);
    var byType = attached.get(this);
    var listeners = type !== null && byType ? byType[type] : null;
    if (!listeners || !listeners.has(handler)) return;
    this.removeEventListener(type, listeners.get(handler), false);
    listeners.delete(handler);
  }

  [window, Document.prototype, Element.prototype].forEach(function (target) {
    define(target, 'attachEvent', { value: attachEvent, writable: true });
    define(target, 'detachEvent', { value: detachEvent, writable: true });
  });

  // --- element.currentStyle: the style in effect, read by layout scripts. --

  define(Element.prototype, 'currentStyle', {
    get: function () {
      var view = (this.ownerDocument && this.ownerDocument.defaultView) || window;
      return view.getComputedStyle(this);
    }
  });
})
