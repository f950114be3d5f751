// document.createStyleSheet(url, index) and the style sheet's members of
// the original's engine: a new sheet at `index` among the document's
// sheets, or last, there at once (of a package file when `url` is given,
// which comes later, as an import); and cssText, read and written whole.
// addRule, removeRule and rules are the engine's own.
(function (ie) {
  'use strict';

  function createStyleSheet(url, index) {
    var doc = this;
    var element = doc.createElement('style');
    element.appendChild(doc.createTextNode(url ? '@import url(' + JSON.stringify(String(url)) + ');' : ''));
    var head = doc.getElementsByTagName('head')[0] || doc.documentElement;
    var sheets = doc.querySelectorAll('style, link[rel~="stylesheet"]');
    var before = index !== undefined && index >= 0 && index < sheets.length ? sheets[index] : null;
    if (before) {
      before.parentNode.insertBefore(element, before);
    } else {
      head.appendChild(element);
    }
    return element.sheet;
  }
  ie.define(Document.prototype, 'createStyleSheet', { value: createStyleSheet, writable: true });

  ie.define(CSSStyleSheet.prototype, 'cssText', {
    get: function () {
      return Array.prototype.map
        .call(this.cssRules, function (rule) {
          return rule.cssText;
        })
        .join('\n');
    },
    // The same sheet keeps the new rules, as scripts hold on to it.
    set: function (text) {
      while (this.cssRules.length) this.deleteRule(0);
      var parsed = new CSSStyleSheet();
      parsed.replaceSync(String(text));
      for (var i = 0; i < parsed.cssRules.length; ++i)
        this.insertRule(parsed.cssRules[i].cssText, this.cssRules.length);
    },
  });
  ie.define(CSSStyleSheet.prototype, 'owningElement', {
    get: function () {
      return this.ownerNode;
    },
  });
  ie.define(CSSStyleSheet.prototype, 'readOnly', {
    get: function () {
      return false;
    },
  });
});
