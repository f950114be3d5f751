// The XML document ("Microsoft.XMLDOM" and MSXML's DOMDocument): quiz and
// course data. A real XML document of this engine with the members that
// such scripts use: load (a file of the package, at once or later),
// loadXML, parseError as the parser reported it, readyState and
// onreadystatechange, setProperty and getProperty. Its nodes' own members
// are in xml_nodes.js. Offers other idioms ie.createXmlDocument,
// ie.replaceXmlContent, ie.takeXmlText and ie.xmlSettingsOf.
(function (ie) {
  'use strict';
  var define = ie.define;
  var toBool = ie.toBool;

  var kProgIds = new RegExp(
    '^(microsoft\\.xmldom(\\.1\\.0)?|microsoft\\.freethreadedxmldom|' +
      'msxml2?\\.(freethreaded)?domdocument(\\.[3-6]\\.0)?)$',
    'i'
  );
  var kParseFailed = -1072896659; // not well-formed: a failure code of the parser's kind
  var kNotFound = -2146697210; // 0x800C0006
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
    blank.forEach(function (node) {
      node.parentNode.removeChild(node);
    });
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
        request.onload = function () {
          finished(arrived());
        };
        request.onerror = function () {
          finished(notFound());
        };
      }
      request.send();
    } catch (e) {
      return finished(notFound());
    }
    return async ? true : finished(arrived());
  }

  ie.progIds.push({ pattern: kProgIds, make: createXmlDocument });
  ie.createXmlDocument = createXmlDocument;
  ie.replaceXmlContent = replaceContent;
  ie.takeXmlText = takeText;
  // The settings of a document made here; an empty set for any other.
  ie.xmlSettingsOf = function (doc) {
    return documentSettings.get(doc) || {};
  };
});
