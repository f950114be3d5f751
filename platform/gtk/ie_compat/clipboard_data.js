// window.clipboardData: setData("Text", text), getData("Text") and
// clearData(). A page gets back only what it set itself: nothing of the
// user's clipboard is ever read, and nothing is written to it.
(function (ie) {
  'use strict';

  var kinds = { text: '', url: '' };
  function kindOf(format) {
    var name = String(format).toLowerCase();
    return name in kinds ? name : null;
  }
  var data = {};

  var clipboardData = {};
  ie.define(clipboardData, 'setData', {
    value: function (format, text) {
      var kind = kindOf(format);
      if (kind === null) return false;
      data[kind] = String(text);
      return true;
    },
  });
  ie.define(clipboardData, 'getData', {
    value: function (format) {
      var kind = kindOf(format);
      return kind !== null && kind in data ? data[kind] : null;
    },
  });
  ie.define(clipboardData, 'clearData', {
    value: function (format) {
      if (format === undefined) {
        data = {};
      } else if (kindOf(format) !== null) {
        delete data[kindOf(format)];
      }
      return true;
    },
  });
  ie.define(window, 'clipboardData', { value: clipboardData, writable: true });
});
