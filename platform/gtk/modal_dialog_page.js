// The side of a page in the view of showModalDialog (ie_compat/
// modal_dialog.js): window.dialogArguments, the opener's arguments; and
// window.returnValue, each value of which goes to the program through the
// web view's message handler "corvaneModalDialog", to give the opener when
// the view closes (window.close(), or the user). The program calls this
// function with the arguments, and the view's size as dialogWidth and
// dialogHeight give it.
(function (args, width, height) {
  'use strict';
  if (window !== window.top) return;
  var value;
  function define(name, descriptor) {
    descriptor.configurable = true;
    Object.defineProperty(window, name, descriptor);
  }
  define('dialogArguments', { value: args, writable: true });
  define('dialogWidth', { value: width + 'px', writable: true });
  define('dialogHeight', { value: height + 'px', writable: true });
  define('returnValue', {
    get: function () {
      return value;
    },
    set: function (given) {
      value = given;
      var text;
      try {
        text = JSON.stringify({ value: given });
      } catch (e) {
        text = '{}';
      }
      window.webkit.messageHandlers.corvaneModalDialog.postMessage(text);
    },
  });
});
