// document.selection and the text range of the original's engine, over
// this engine's selection: .type ("None" or "Text"), .createRange() with
// .text, .htmlText, .select(), .collapse(), .moveToElementText(),
// .pasteHTML(), .parentElement(); .empty() and .clear(). Also
// body.createTextRange().
(function (ie) {
  'use strict';

  function TextRange(range) {
    this.range = range;
  }
  TextRange.prototype = {
    get text() {
      return this.range.toString();
    },
    set text(value) {
      this.range.deleteContents();
      this.range.insertNode(document.createTextNode(String(value)));
    },
    get htmlText() {
      var holder = document.createElement('div');
      holder.appendChild(this.range.cloneContents());
      return holder.innerHTML;
    },
    select: function () {
      var selection = window.getSelection();
      selection.removeAllRanges();
      selection.addRange(this.range);
    },
    collapse: function (toStart) {
      this.range.collapse(toStart === undefined ? true : Boolean(toStart));
    },
    moveToElementText: function (element) {
      this.range.selectNodeContents(element);
    },
    pasteHTML: function (html) {
      this.range.deleteContents();
      this.range.insertNode(this.range.createContextualFragment(String(html)));
    },
    parentElement: function () {
      var node = this.range.commonAncestorContainer;
      return node.nodeType === 1 ? node : node.parentNode;
    },
    duplicate: function () {
      return new TextRange(this.range.cloneRange());
    },
    execCommand: function (command, ui, value) {
      this.select();
      return document.execCommand(command, Boolean(ui), value);
    },
  };

  function currentRange() {
    var selection = window.getSelection();
    if (selection.rangeCount > 0) return selection.getRangeAt(0).cloneRange();
    var range = document.createRange();
    range.setStart(document.body || document.documentElement, 0);
    return range;
  }

  var selectionObject = {};
  ie.define(selectionObject, 'type', {
    get: function () {
      return window.getSelection().isCollapsed ? 'None' : 'Text';
    },
  });
  ie.define(selectionObject, 'createRange', {
    value: function () {
      return new TextRange(currentRange());
    },
  });
  ie.define(selectionObject, 'empty', {
    value: function () {
      window.getSelection().removeAllRanges();
    },
  });
  ie.define(selectionObject, 'clear', {
    value: function () {
      window.getSelection().deleteFromDocument();
    },
  });
  ie.define(Document.prototype, 'selection', {
    get: function () {
      return selectionObject;
    },
  });

  ie.define(HTMLBodyElement.prototype, 'createTextRange', {
    value: function () {
      var range = document.createRange();
      range.selectNodeContents(this);
      return new TextRange(range);
    },
    writable: true,
  });
});
