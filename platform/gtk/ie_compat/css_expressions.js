// expression() in the CSS of the original's engine (width:
// expression(document.body.clientWidth - 20 + "px")), from style sheets,
// style="" and script (style.setExpression), evaluated as that engine did:
// with the element as `this`, again whenever the page may have changed its
// layout (its load, a resize or scroll, the user's mouse and keys, a
// change of the document), its value put into the element's style; a
// number is a length in pixels, except for the properties that take plain
// numbers. An expression that fails leaves the value as it was.
(function (ie) {
  'use strict';

  var kPlainNumbers = /^(z-index|opacity|zoom|line-height|font-weight|flex|order|orphans|widows)$/;
  var expressions = []; // {property, code, target, run, values: WeakMap(element -> last value)}
  var styleOwners = new WeakMap(); // an element's style declaration -> the element, once found

  function kebab(name) {
    return String(name).replace(/[A-Z]/g, function (c) {
      return '-' + c.toLowerCase();
    });
  }

  function codeOf(value) {
    var match = /^\s*expression\s*\(([\s\S]*)\)\s*$/i.exec(value);
    return match ? match[1] : value;
  }

  function add(property, code, target) {
    var run;
    try {
      run = new Function('return (' + code + '\n);');
    } catch (e) {
      return null;
    }
    var expression = { property: kebab(property), code: code, target: target, run: run, values: new WeakMap() };
    expressions.push(expression);
    schedule();
    return expression;
  }

  function cssValue(property, value) {
    if (typeof value === 'number' && !kPlainNumbers.test(property)) return value + 'px';
    return String(value);
  }

  var observer = null;
  var pending = false;

  function evaluate() {
    pending = false;
    expressions.forEach(function (expression) {
      var marker = expression.marker;
      ie.legacyCss.elementsOf(expression.target).forEach(function (element) {
        if (marker && getComputedStyle(element).getPropertyValue(marker).trim() !== '1') return;
        var value;
        try {
          value = expression.run.call(element);
        } catch (e) {
          return;
        }
        if (value === undefined || value === null) return;
        var text = cssValue(expression.property, value);
        if (expression.values.get(element) === text) return;
        expression.values.set(element, text);
        element.style.setProperty(expression.property, text);
      });
    });
    // Our own writes are no change of the page's.
    if (observer) observer.takeRecords();
  }

  function schedule() {
    if (pending) return;
    pending = true;
    requestAnimationFrame(evaluate);
  }

  ie.cssHandlers.push({
    claims: function (name, value) {
      return /^\s*expression\s*\(/i.test(value);
    },
    translate: function (name, value, target) {
      var element = target.element || (target.style && ownerOf(target.style));
      var expression = add(name, codeOf(value), element ? { element: element } : target);
      if (!expression || element) return '';
      // The rules' elements are those whose style has this marker.
      expression.marker = '--ie-expression-' + (expressions.length - 1);
      ie.legacyCss.register(expression.marker);
      return expression.marker + ': 1;';
    },
  });

  // The script's own: style.setExpression(name, code), getExpression,
  // removeExpression; on elements too. A style declaration does not know
  // its element: it is looked for when asked (rarely, unlike the reads of
  // element.style, which stay as fast as they are).
  function ownerOf(style) {
    var known = styleOwners.get(style);
    if (known) return known;
    var all = document.getElementsByTagName('*');
    for (var i = 0; i < all.length; ++i) {
      if (all[i].style === style) {
        styleOwners.set(style, all[i]);
        return all[i];
      }
    }
    return null;
  }

  function find(element, property) {
    var name = kebab(property);
    for (var i = 0; i < expressions.length; ++i) {
      if (expressions[i].target.element === element && expressions[i].property === name) return i;
    }
    return -1;
  }
  function setExpression(element, property, code) {
    var index = find(element, property);
    if (index >= 0) expressions.splice(index, 1);
    add(property, String(code), { element: element });
  }
  function getExpression(element, property) {
    var index = find(element, property);
    return index >= 0 ? expressions[index].code : '';
  }
  function removeExpression(element, property) {
    var index = find(element, property);
    if (index >= 0) expressions.splice(index, 1);
    return index >= 0;
  }
  [
    [
      Element.prototype,
      function (self) {
        return self;
      },
    ],
    [CSSStyleDeclaration.prototype, ownerOf],
  ].forEach(function (pair) {
    var elementOf = pair[1];
    ie.define(pair[0], 'setExpression', {
      value: function (property, code) {
        if (elementOf(this)) setExpression(elementOf(this), property, code);
      },
      writable: true,
    });
    ie.define(pair[0], 'getExpression', {
      value: function (property) {
        return elementOf(this) ? getExpression(elementOf(this), property) : '';
      },
      writable: true,
    });
    ie.define(pair[0], 'removeExpression', {
      value: function (property) {
        return elementOf(this) ? removeExpression(elementOf(this), property) : false;
      },
      writable: true,
    });
  });
  ie.define(document, 'recalc', {
    value: function () {
      evaluate();
    },
    writable: true,
  });

  [
    'DOMContentLoaded',
    'load',
    'resize',
    'scroll',
    'mousemove',
    'mousedown',
    'mouseup',
    'click',
    'keydown',
    'keyup',
  ].forEach(function (type) {
    window.addEventListener(type, schedule, true);
  });
  observer = new MutationObserver(function () {
    if (expressions.length) schedule();
  });
  observer.observe(document, { childList: true, subtree: true, attributes: true, characterData: true });
});
