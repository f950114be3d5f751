// document.all as the original's engine had it: true in a test (this
// engine's own is the falsy "undetectable" object, so that `if
// (document.all)` took the other browsers' branch), and every use pages
// made of it: document.all["id"], document.all.id, document.all(i),
// document.all("name", i), .length, .item(), .namedItem(), .tags("div").
// An id or name that several elements share gives a collection of them, as
// there. Elements have their own .all, of the elements inside them.
(function (ie) {
  'use strict';

  var kOwn = ['length', 'item', 'namedItem', 'tags', 'urns', 'toString', 'valueOf'];

  // An array of elements with the members of the engine's collections.
  function collection(elements) {
    ie.define(elements, 'item', {
      value: function (index) {
        return pick(elements, index);
      },
    });
    ie.define(elements, 'namedItem', {
      value: function (name) {
        return byName(elements, name);
      },
    });
    ie.define(elements, 'tags', {
      value: function (tag) {
        return tags(elements, tag);
      },
    });
    return elements;
  }

  // Any element by its id; by its name only those that the engine named so
  // (not a <param name="movie"> inside the movie's <object id="movie">).
  var kNamedByName = /^(A|APPLET|BUTTON|EMBED|FORM|FRAME|FRAMESET|IFRAME|IMG|INPUT|MAP|META|OBJECT|SELECT|TEXTAREA)$/;

  function named(elements, name) {
    var text = String(name);
    return Array.prototype.filter.call(elements, function (element) {
      return element.id === text || (kNamedByName.test(element.nodeName) && element.getAttribute('name') === text);
    });
  }

  // One element, a collection of several, or null.
  function byName(elements, name, index) {
    var found = named(elements, name);
    if (index !== undefined) return found[Number(index)] || null;
    if (found.length === 0) return null;
    return found.length === 1 ? found[0] : collection(found);
  }

  function pick(elements, index, subIndex) {
    if (typeof index === 'number' || /^\d+$/.test(String(index))) return elements[Number(index)] || null;
    return byName(elements, index, subIndex);
  }

  function tags(elements, tag) {
    var name = String(tag).toUpperCase();
    return collection(
      Array.prototype.filter.call(elements, function (element) {
        return element.nodeName.toUpperCase() === name;
      })
    );
  }

  // The collection of the elements under `root`, live as the engine's.
  function allOf(root) {
    var elements = root.getElementsByTagName('*');
    var all = function (index, subIndex) {
      return pick(elements, index, subIndex);
    };
    return new Proxy(all, {
      get: function (target, key) {
        if (typeof key === 'symbol') {
          if (key === Symbol.iterator)
            return function () {
              return Array.prototype.values.call(elements);
            };
          return undefined;
        }
        switch (key) {
          case 'length':
            return elements.length;
          case 'item':
            return function (index, subIndex) {
              return pick(elements, index, subIndex);
            };
          case 'namedItem':
            return function (name) {
              return byName(elements, name);
            };
          case 'tags':
            return function (tag) {
              return tags(elements, tag);
            };
          case 'urns':
            return function () {
              return collection([]);
            };
          case 'toString':
            return function () {
              return '[object HTMLCollection]';
            };
          case 'valueOf':
            return function () {
              return all;
            };
        }
        return pick(elements, key) || undefined;
      },
      has: function (target, key) {
        return kOwn.indexOf(key) >= 0 || (typeof key === 'string' && pick(elements, key) !== null);
      },
      set: function () {
        return true;
      }, // read-only, as the engine's
    });
  }

  // One collection a root, so that document.all == document.all.
  var made = new WeakMap();
  function allGetter() {
    var all = made.get(this);
    if (!all) made.set(this, (all = allOf(this)));
    return all;
  }
  ie.define(Document.prototype, 'all', { get: allGetter });
  ie.define(Element.prototype, 'all', { get: allGetter });
});
