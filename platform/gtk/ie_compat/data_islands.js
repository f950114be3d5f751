// XML data islands: <xml id="quiz"> with the data inline, or <xml
// src="quiz.xml">. The island is hidden, as the original's engine hid it,
// and its element answers .XMLDocument, the data as an XML document of
// xml_document.js, and the document's own members (documentElement,
// selectNodes, .xml, ...), as scripts used it. This engine parses the
// island's text as HTML, which changes it (names in lower case, empty
// elements left open), so its text is read again from the page's own file,
// when a script first asks for it; an island that a script made has its
// markup read as it stands.
(function (ie) {
  'use strict';

  var islands = new WeakMap(); // element -> its document
  var sourceTexts = null; // the inline islands' texts in the page's file, in order

  function hide() {
    var sheet = new CSSStyleSheet();
    sheet.replaceSync('xml { display: none !important; }');
    document.adoptedStyleSheets = document.adoptedStyleSheets.concat([sheet]);
  }

  // The page's file as it was served, without the parts where an <xml> tag
  // is no element.
  function islandTexts() {
    if (sourceTexts) return sourceTexts;
    sourceTexts = [];
    var request = new XMLHttpRequest();
    try {
      request.open('GET', location.href, false);
      request.overrideMimeType('text/plain; charset=' + document.characterSet);
      request.send();
    } catch (e) {
      return sourceTexts;
    }
    var text = request.responseText
      .replace(/<!--[\s\S]*?-->/g, '')
      .replace(/<(script|style|textarea|title)\b[\s\S]*?<\/\1\s*>/gi, '');
    var pattern = /<xml\b[^>]*>([\s\S]*?)<\/xml\s*>/gi;
    for (var match = pattern.exec(text); match; match = pattern.exec(text)) sourceTexts.push(match[1]);
    return sourceTexts;
  }

  function isIsland(element) {
    return element instanceof HTMLElement && element.localName === 'xml';
  }

  function documentOf(element) {
    var doc = islands.get(element);
    if (doc) return doc;
    doc = ie.createXmlDocument();
    islands.set(element, doc);
    var src = element.getAttribute('src');
    if (src) {
      doc.async = false;
      doc.load(src);
      return doc;
    }
    var index = Array.prototype.indexOf.call(element.ownerDocument.getElementsByTagName('xml'), element);
    var texts = element.ownerDocument === document ? islandTexts() : [];
    var text = element.isConnected && index >= 0 && index < texts.length ? texts[index] : element.innerHTML;
    ie.takeXmlText(doc, text.trim(), '');
    return doc;
  }

  ie.define(HTMLElement.prototype, 'XMLDocument', {
    get: function () {
      return isIsland(this) ? documentOf(this) : undefined;
    },
  });

  // The island stands for its document.
  ['documentElement', 'parseError', 'readyState', 'xml', 'async'].forEach(function (name) {
    ie.define(HTMLUnknownElement.prototype, name, {
      get: function () {
        return isIsland(this) ? documentOf(this)[name] : undefined;
      },
      set: function (value) {
        if (isIsland(this)) {
          documentOf(this)[name] = value;
        } else {
          Object.defineProperty(this, name, { value: value, writable: true, enumerable: true, configurable: true });
        }
      },
    });
  });
  [
    'selectNodes',
    'selectSingleNode',
    'load',
    'loadXML',
    'getElementsByTagName',
    'createElement',
    'createTextNode',
    'transformNode',
  ].forEach(function (name) {
    var own = HTMLUnknownElement.prototype[name];
    ie.define(HTMLUnknownElement.prototype, name, {
      value: function () {
        if (!isIsland(this)) return own.apply(this, arguments);
        var doc = documentOf(this);
        return doc[name].apply(doc, arguments);
      },
      writable: true,
    });
  });

  hide();
});
