// The reader of the CSS of the original's engine, for the idioms that give
// it meaning (their handlers in ie.cssHandlers, css_*.js). This engine
// drops a declaration it does not know (filter: alpha(opacity=50), width:
// expression(...), behavior: url(x.htc)) as it parses the style, so the
// reader takes the style's own text: of <style> elements, of the package's
// style sheets they link or import, of style="" attributes, and of a
// script's style.cssText. Every declaration that an idiom claims is given
// to it with its rule's selector or its element, and the real CSS it makes
// of it goes into a sheet of ours right after the page's own (the same
// selectors, so that the cascade holds), or into the element's style. Also
// IE 7's own "star" hack: *display: inline is display: inline there.
(function (ie) {
  'use strict';

  var handlers = ie.cssHandlers;
  var registered = {};
  var made = new WeakMap(); // a <style> or <link> of the page -> our sheet after it
  var styled = new WeakMap(); // an element -> the style="" text last read
  var cssTextOwner = ie.styleOwner('cssText');
  var nativeCssText = Object.getOwnPropertyDescriptor(cssTextOwner, 'cssText');

  // A custom property of ours that elements do not inherit.
  function register(name) {
    if (registered[name]) return;
    registered[name] = true;
    try {
      CSS.registerProperty({ name: name, syntax: '*', inherits: false });
    } catch (e) {
      // Registered by an earlier frame of the same document.
    }
  }

  function stripComments(text) {
    return text.replace(/\/\*[\s\S]*?\*\//g, ' ');
  }

  // The end of the block that opens at `open` ("{"), or the text's end.
  function blockEnd(text, open) {
    var depth = 0;
    var quote = null;
    for (var i = open; i < text.length; ++i) {
      var c = text[i];
      if (quote) {
        if (c === '\\') ++i;
        else if (c === quote) quote = null;
      } else if (c === '"' || c === "'") {
        quote = c;
      } else if (c === '{') {
        ++depth;
      } else if (c === '}' && --depth === 0) {
        return i;
      }
    }
    return text.length;
  }

  // The declarations of a block's text: [{name, value, important}].
  function declarations(text) {
    var found = [];
    var start = 0;
    var depth = 0;
    var quote = null;
    for (var i = 0; i <= text.length; ++i) {
      var c = text[i];
      if (quote) {
        if (c === '\\') ++i;
        else if (c === quote) quote = null;
        continue;
      }
      if (c === '"' || c === "'") quote = c;
      else if (c === '(' || c === '{' || c === '[') ++depth;
      else if (c === ')' || c === '}' || c === ']') --depth;
      if (i === text.length || (c === ';' && depth <= 0)) {
        var part = text.slice(start, i);
        start = i + 1;
        depth = 0;
        var colon = part.indexOf(':');
        if (colon < 0) continue;
        var name = part.slice(0, colon).trim().toLowerCase();
        var value = part.slice(colon + 1).trim();
        var important = /!\s*important\s*$/i.test(value);
        if (important) value = value.replace(/!\s*important\s*$/i, '').trim();
        if (name) found.push({ name: name, value: value, important: important });
      }
    }
    return found;
  }

  function handlerOf(declaration) {
    for (var i = 0; i < handlers.length; ++i) {
      if (handlers[i].claims(declaration.name, declaration.value)) return handlers[i];
    }
    return null;
  }

  // The real CSS of the claimed declarations of `text`, for `target`
  // ({selector} or {element}); empty when none is claimed.
  function translate(text, target) {
    var css = '';
    declarations(text).forEach(function (declaration) {
      var handler = handlerOf(declaration);
      if (!handler) return;
      var made = handler.translate(declaration.name, declaration.value, target) || '';
      if (declaration.important) made = made.replace(/;/g, ' !important;');
      css += made;
    });
    return css;
  }

  // A package style sheet's text, read at once; empty when there is none.
  function readSheet(url) {
    var request = new XMLHttpRequest();
    try {
      request.open('GET', url, false);
      request.send();
    } catch (e) {
      return '';
    }
    return request.status === 200 || request.status === 0 ? request.responseText : '';
  }

  // The real CSS of a style sheet's text, whose file is at `base`.
  function translateSheet(text, base, depth) {
    var css = '';
    text = stripComments(text);
    var position = 0;
    while (position < text.length) {
      var open = text.indexOf('{', position);
      var semicolon = text.indexOf(';', position);
      if (semicolon >= 0 && (open < 0 || semicolon < open)) {
        var statement = text.slice(position, semicolon).trim();
        var imported = /^@import\s+(?:url\(\s*)?["']?([^"')\s]+)["']?\s*\)?\s*(.*)$/i.exec(statement);
        if (imported && depth < 8) {
          var url = new URL(imported[1], base).href;
          if (url.indexOf(location.origin + '/') === 0) {
            var inner = translateSheet(readSheet(url), url, depth + 1);
            css += inner && imported[2] ? '@media ' + imported[2] + ' {' + inner + '}' : inner;
          }
        }
        position = semicolon + 1;
        continue;
      }
      if (open < 0) break;
      var close = blockEnd(text, open);
      var prelude = text.slice(position, open).trim();
      var body = text.slice(open + 1, close);
      if (/^@media\b/i.test(prelude)) {
        var inside = translateSheet(body, base, depth);
        if (inside) css += prelude + ' {' + inside + '}';
      } else if (prelude && prelude[0] !== '@') {
        var translated = translate(body, { selector: prelude });
        if (translated) css += prelude + ' {' + translated + '}\n';
      }
      position = close + 1;
    }
    return css;
  }

  // Our sheet after `source`, a <style> or <link> of the page.
  function readSource(source) {
    var css = '';
    if (source.localName === 'style') {
      css = translateSheet(source.textContent, location.href, 0);
    } else if (source.href && source.href.indexOf(location.origin + '/') === 0) {
      css = translateSheet(readSheet(source.href), source.href, 0);
    }
    var ours = made.get(source);
    if (!css) {
      if (ours) ours.textContent = '';
      return;
    }
    if (!ours) {
      ours = document.createElement('style');
      ours.setAttribute('data-corvane', 'legacy-css');
      made.set(source, ours);
    }
    if (ours.textContent !== css) ours.textContent = css;
    if (ours.previousSibling !== source && source.parentNode) {
      source.parentNode.insertBefore(ours, source.nextSibling);
    }
  }

  // Applies real CSS text (declarations) to a style declaration.
  function applyTo(style, css) {
    declarations(css).forEach(function (declaration) {
      style.setProperty(declaration.name, declaration.value, declaration.important ? 'important' : '');
    });
  }

  function readStyleAttribute(element) {
    var text = element.getAttribute('style');
    if (text === null || styled.get(element) === text) return;
    styled.set(element, text);
    var css = translate(text, { element: element });
    if (css) applyTo(element.style, css);
    styled.set(element, element.getAttribute('style'));
  }

  function isSheetSource(node) {
    return node.localName === 'style'
      ? !node.hasAttribute('data-corvane')
      : node.localName === 'link' && /(^|\s)stylesheet(\s|$)/i.test(node.rel || '');
  }

  function readTree(root) {
    if (root.nodeType !== 1) return;
    if (isSheetSource(root)) readSource(root);
    if (root.hasAttribute('style')) readStyleAttribute(root);
    var found = root.querySelectorAll('style, link, [style]');
    for (var i = 0; i < found.length; ++i) {
      if (isSheetSource(found[i])) readSource(found[i]);
      if (found[i].hasAttribute('style')) readStyleAttribute(found[i]);
    }
  }

  var observer = new MutationObserver(function (records) {
    records.forEach(function (record) {
      if (record.type === 'childList') {
        for (var i = 0; i < record.addedNodes.length; ++i) readTree(record.addedNodes[i]);
        var parent = record.target;
        if (parent.localName === 'style' && isSheetSource(parent)) readSource(parent);
      } else if (record.type === 'characterData') {
        var node = record.target.parentNode;
        if (node && node.localName === 'style' && isSheetSource(node)) readSource(node);
      } else if (record.attributeName === 'style') {
        readStyleAttribute(record.target);
      }
    });
  });
  observer.observe(document, {
    childList: true,
    subtree: true,
    characterData: true,
    attributes: true,
    attributeFilter: ['style'],
  });
  document.addEventListener(
    'load',
    function (event) {
      if (event.target.localName === 'link') readSource(event.target);
    },
    true
  );

  // A script's own style text.
  ie.define(cssTextOwner, 'cssText', {
    get: nativeCssText.get,
    set: function (text) {
      nativeCssText.set.call(this, text);
      var css = translate(String(text), { style: this });
      if (css) applyTo(this, css);
    },
  });

  // IE 7 read declarations that start with "*" (the "star" hack).
  handlers.push({
    claims: function (name) {
      return name[0] === '*' && name.length > 1;
    },
    translate: function (name, value) {
      return name.slice(1) + ': ' + value + ';';
    },
  });

  // What the idioms of this CSS use when they translate and apply it.
  ie.legacyCss = {
    register: register,
    declarations: declarations,
    applyTo: applyTo,
    // The elements that a {selector} or {element} target means.
    elementsOf: function (target) {
      if (target.element) return [target.element];
      if (!target.selector) return [];
      try {
        return Array.prototype.slice.call(document.querySelectorAll(target.selector));
      } catch (e) {
        return [];
      }
    },
  };
});
