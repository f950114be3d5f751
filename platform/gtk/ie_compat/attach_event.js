// attachEvent and detachEvent, on the window, documents and elements: the
// engine's way to add a handler. The name with "on"; the handler called
// with the window as `this` (window.event is the event meanwhile, as this
// engine has it too); a false result cancels the default.
(function (ie) {
  'use strict';

  var attached = new WeakMap(); // target -> { type: Map(handler -> listener) }

  function eventType(name) {
    var text = String(name);
    return /^on./i.test(text) ? text.slice(2).toLowerCase() : null;
  }

  function attachEvent(name, handler) {
    var type = eventType(name);
    if (type === null || typeof handler !== 'function') return false;
    var byType = attached.get(this);
    if (!byType) attached.set(this, (byType = {}));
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
    ie.define(target, 'attachEvent', { value: attachEvent, writable: true });
    ie.define(target, 'detachEvent', { value: detachEvent, writable: true });
  });
});
