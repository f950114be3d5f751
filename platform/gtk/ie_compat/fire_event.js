// element.fireEvent("onclick", event) and document.createEventObject():
// scripts of the original's engine raised events on elements so, to run
// the handlers the page had attached. The handlers run at once, with
// window.event the event; the result is false when one cancelled it.
(function (ie) {
  'use strict';

  var kMouse = /^(click|dblclick|mousedown|mouseup|mouseover|mouseout|mousemove|contextmenu)$/;
  var kKey = /^(keydown|keyup|keypress)$/;
  var kBubbling = /^(click|dblclick|mouse.*|key.*|contextmenu|change|submit|reset|select|input|help)$/;

  // An event object: the members of the one given are copied over.
  function createEventObject(from) {
    var event = {};
    if (from) {
      for (var key in from) {
        if (typeof from[key] !== 'function') event[key] = from[key];
      }
    }
    return event;
  }

  function fireEvent(name, template) {
    var text = String(name);
    if (!/^on./i.test(text)) throw new Error('Invalid argument.');
    var type = text.slice(2).toLowerCase();
    var details = template || {};
    var event;
    var bubbles = kBubbling.test(type);
    if (kMouse.test(type)) {
      event = new MouseEvent(type, {
        bubbles: bubbles,
        cancelable: true,
        view: window,
        button: details.button || 0,
        clientX: details.clientX || 0,
        clientY: details.clientY || 0,
        screenX: details.screenX || 0,
        screenY: details.screenY || 0,
        ctrlKey: !!details.ctrlKey,
        altKey: !!details.altKey,
        shiftKey: !!details.shiftKey,
      });
    } else if (kKey.test(type)) {
      event = new KeyboardEvent(type, {
        bubbles: true,
        cancelable: true,
        view: window,
        keyCode: details.keyCode || 0,
        ctrlKey: !!details.ctrlKey,
        altKey: !!details.altKey,
        shiftKey: !!details.shiftKey,
      });
      if (details.keyCode) ie.define(event, 'keyCode', { value: details.keyCode });
    } else {
      event = new Event(type, { bubbles: bubbles, cancelable: true });
    }
    return this.dispatchEvent(event);
  }

  ie.define(Document.prototype, 'createEventObject', { value: createEventObject, writable: true });
  [Element.prototype, Document.prototype, window].forEach(function (target) {
    ie.define(target, 'fireEvent', { value: fireEvent, writable: true });
  });
});
