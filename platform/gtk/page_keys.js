// The page has Enter and Escape before the window: once every handler of
// the page has had the key (its keydown, and the keypress after it), the
// program is told what the page did with it, through the web view's
// message handler "corvaneKeys", as one line: the key, the kind of element
// that had the focus, and "cancelled" when the page cancelled the key
// (preventDefault, IE's returnValue = false) or "composing" when an input
// method used it. Given to every frame at document start, before any
// script of the page runs, and listening first, on the window.
(function () {
  'use strict';
  var handlers = window.webkit && window.webkit.messageHandlers;
  var handler = handlers && handlers.corvaneKeys;
  if (!handler) return;
  var post = handler.postMessage.bind(handler);
  var listen = EventTarget.prototype.addEventListener;
  var later = window.setTimeout.bind(window);

  // Input elements whose Enter is a button's (a form's implicit submission
  // included) rather than a text field's.
  var buttonTypes = {
    button: true,
    submit: true,
    reset: true,
    image: true,
    checkbox: true,
    radio: true,
    file: true,
    color: true,
    range: true,
  };

  function kindOf(element) {
    if (!element || element === document.body || element === document.documentElement) {
      return document.designMode === 'on' ? 'editable' : 'none';
    }
    if (element.isContentEditable) return 'editable';
    var name = String(element.localName || '').toLowerCase();
    switch (name) {
      case 'input':
        return buttonTypes[String(element.type || '').toLowerCase()] ? 'button' : 'text';
      case 'textarea':
        return 'textarea';
      case 'button':
      case 'summary':
        return 'button';
      case 'select':
        return 'select';
      case 'a':
      case 'area':
        return element.hasAttribute('href') ? 'link' : 'none';
      case 'object':
      case 'embed':
      case 'applet':
      case 'video':
      case 'audio':
        return 'movie';
      default:
        // The player's elements, which stand for the page's movies.
        return name.indexOf('ruffle-') === 0 ? 'movie' : 'none';
    }
  }

  var following = null; // the key being followed until its handlers are done
  listen.call(
    window,
    'keydown',
    function (event) {
      if (!event.isTrusted || (event.key !== 'Enter' && event.key !== 'Escape')) return;
      var key = {
        name: event.key,
        kind: kindOf(document.activeElement),
        down: event,
        press: null,
        composing: event.isComposing === true || event.keyCode === 229,
      };
      following = key;
      later(function () {
        if (following === key) following = null;
        var cancelled = key.down.defaultPrevented || (key.press !== null && key.press.defaultPrevented);
        post(key.name + ' ' + key.kind + (cancelled ? ' cancelled' : '') + (key.composing ? ' composing' : ''));
      }, 0);
    },
    true
  );
  listen.call(
    window,
    'keypress',
    function (event) {
      if (event.isTrusted && following !== null && following.press === null) following.press = event;
    },
    true
  );
})();
