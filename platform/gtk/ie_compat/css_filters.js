// The filters of the original's engine, in the style's filter and
// -ms-filter, from style sheets, style="" and script (style.filter =
// "alpha(opacity=50)"), as today's CSS: Alpha (its opacity), gradient,
// AlphaImageLoader (the picture as the background, scaled or not),
// BasicImage (rotation, mirror, grayscale, invert, opacity), Matrix,
// Blur, DropShadow, Shadow, Glow, and Gray, XRay, Invert, FlipH, FlipV.
// element.filters lists an element's filters by index and name, with
// their settings read and written as scripts faded things
// (filters.alpha.opacity = 30). Transitions (blendTrans, revealTrans and
// the DXImageTransform transitions) are listed and end at once when
// played; Chroma, Mask, Wave, Light and the other effects are listed but
// draw nothing.
(function (ie) {
  'use strict';

  var kIeSyntax = /progid\s*:|\(\s*[a-z]+\s*=|^\s*(alpha|gray|xray|invert|fliph|flipv)\s*(\(|$|\s)/i;
  var kProperty = '--ie-filter';

  function isIeFilter(text) {
    return kIeSyntax.test(text);
  }

  function unquote(text) {
    var trimmed = String(text).trim();
    var quote = trimmed[0];
    if ((quote === '"' || quote === "'") && trimmed[trimmed.length - 1] === quote) return trimmed.slice(1, -1);
    return trimmed;
  }

  // "progid:DXImageTransform.Microsoft.Alpha(Opacity=50) gray" ->
  // [{name: 'alpha', full: 'DXImageTransform.Microsoft.Alpha', params: {opacity: '50'}}, ...]
  function parse(text) {
    var filters = [];
    var pattern = /(?:progid\s*:\s*)?([a-z][\w.]*)\s*(?:\(([^)]*)\))?/gi;
    var source = unquote(text);
    for (var match = pattern.exec(source); match; match = pattern.exec(source)) {
      var full = match[1];
      var params = {};
      var names = {};
      (match[2] || '').split(',').forEach(function (pair) {
        var equals = pair.indexOf('=');
        if (equals < 0) return;
        var key = pair.slice(0, equals).trim();
        params[key.toLowerCase()] = unquote(pair.slice(equals + 1));
        names[key.toLowerCase()] = key;
      });
      filters.push({ name: full.split('.').pop().toLowerCase(), full: full, params: params, names: names });
    }
    return filters;
  }

  function write(filters) {
    return filters
      .map(function (filter) {
        var pairs = Object.keys(filter.params).map(function (key) {
          var value = filter.params[key];
          return (filter.names[key] || key) + '=' + (/^[\w#.-]+$/.test(value) ? value : "'" + value + "'");
        });
        var name = filter.full.indexOf('.') >= 0 ? 'progid:' + filter.full : filter.full;
        return name + '(' + pairs.join(', ') + ')';
      })
      .join(' ');
  }

  function number(value, fallback) {
    var parsed = parseFloat(value);
    return isNaN(parsed) ? fallback : parsed;
  }

  // "#AARRGGBB" as CSS; other colours as they are.
  function colour(value, fallback) {
    if (value === undefined) return fallback;
    var text = String(value).trim();
    var argb = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(text);
    if (argb) {
      return (
        'rgba(' +
        parseInt(argb[2], 16) +
        ', ' +
        parseInt(argb[3], 16) +
        ', ' +
        parseInt(argb[4], 16) +
        ', ' +
        Math.round((parseInt(argb[1], 16) / 255) * 1000) / 1000 +
        ')'
      );
    }
    return text;
  }

  function cssString(text) {
    return '"' + String(text).replace(/\\/g, '\\\\').replace(/"/g, '\\"').replace(/\n/g, ' ') + '"';
  }

  // The real CSS of a filter text, as declarations.
  function cssOf(text) {
    var opacity = 1;
    var effects = [];
    var transforms = [];
    var background = '';
    parse(text).forEach(function (filter) {
      var p = filter.params;
      if (p.enabled !== undefined && /^(false|0)$/i.test(p.enabled)) return;
      switch (filter.name) {
        case 'alpha':
          opacity *= Math.max(0, Math.min(100, number(p.opacity, 100))) / 100;
          break;
        case 'gradient':
          background +=
            'background-image: linear-gradient(' +
            (number(p.gradienttype, 0) === 1 ? 'to right' : 'to bottom') +
            ', ' +
            colour(p.startcolorstr || p.startcolor, '#0000ff') +
            ', ' +
            colour(p.endcolorstr || p.endcolor, '#000000') +
            ');';
          break;
        case 'alphaimageloader':
          if (p.src) {
            var method = String(p.sizingmethod || 'image').toLowerCase();
            background +=
              'background-image: url(' +
              cssString(new URL(p.src, location.href).href) +
              ');' +
              'background-repeat: no-repeat;background-size: ' +
              (method === 'scale' ? '100% 100%' : 'auto') +
              ';';
          }
          break;
        case 'basicimage':
          transforms.push('rotate(' + 90 * (number(p.rotation, 0) % 4) + 'deg)');
          if (number(p.mirror, 0)) transforms.push('scaleX(-1)');
          if (number(p.grayscale, 0) || number(p.xray, 0)) effects.push('grayscale(1)');
          if (number(p.invert, 0) || number(p.xray, 0)) effects.push('invert(1)');
          opacity *= Math.max(0, Math.min(1, number(p.opacity, 1)));
          break;
        case 'matrix':
          transforms.push(
            'matrix(' +
              [
                number(p.m11, 1),
                number(p.m21, 0),
                number(p.m12, 0),
                number(p.m22, 1),
                number(p.dx, 0),
                number(p.dy, 0),
              ].join(', ') +
              ')'
          );
          break;
        case 'blur':
        case 'motionblur':
          effects.push(
            'blur(' + (p.pixelradius !== undefined ? number(p.pixelradius, 2) : number(p.strength, 5) / 2) + 'px)'
          );
          break;
        case 'dropshadow':
          effects.push(
            'drop-shadow(' + number(p.offx, 5) + 'px ' + number(p.offy, 5) + 'px 0 ' + colour(p.color, '#000000') + ')'
          );
          break;
        case 'shadow':
          var angle = (number(p.direction, 225) * Math.PI) / 180;
          var length = number(p.strength, 5);
          effects.push(
            'drop-shadow(' +
              Math.round(Math.sin(angle) * length) +
              'px ' +
              Math.round(-Math.cos(angle) * length) +
              'px ' +
              length / 2 +
              'px ' +
              colour(p.color, '#000000') +
              ')'
          );
          break;
        case 'glow':
          effects.push('drop-shadow(0 0 ' + number(p.strength, 5) + 'px ' + colour(p.color, '#0000ff') + ')');
          break;
        case 'gray':
          effects.push('grayscale(1)');
          break;
        case 'xray':
          effects.push('grayscale(1) invert(1)');
          break;
        case 'invert':
          effects.push('invert(1)');
          break;
        case 'fliph':
          transforms.push('scaleX(-1)');
          break;
        case 'flipv':
          transforms.push('scaleY(-1)');
          break;
        default:
          break; // no drawing of its own here
      }
    });
    var css = kProperty + ': ' + cssString(unquote(text)) + ';';
    if (opacity < 1) css += 'opacity: ' + Math.round(opacity * 1000) / 1000 + ';';
    if (effects.length) css += 'filter: ' + effects.join(' ') + ';';
    if (transforms.length) css += 'transform: ' + transforms.join(' ') + ';';
    return css + background;
  }

  ie.cssHandlers.push({
    claims: function (name, value) {
      return (name === 'filter' || name === '-ms-filter') && isIeFilter(unquote(value));
    },
    translate: function (name, value) {
      ie.legacyCss.register(kProperty);
      return cssOf(value);
    },
  });

  // --- style.filter from script. -------------------------------------------

  var filterOwner = ie.styleOwner('filter');
  var nativeFilter = Object.getOwnPropertyDescriptor(filterOwner, 'filter');
  var inline = new WeakMap(); // a style declaration -> {text, names it set}

  function setFilter(style, text) {
    var previous = inline.get(style);
    if (previous)
      previous.names.forEach(function (name) {
        style.removeProperty(name);
      });
    inline.delete(style);
    if (!isIeFilter(text)) {
      if (nativeFilter && nativeFilter.set) nativeFilter.set.call(style, text);
      else style.setProperty('filter', text);
      return;
    }
    ie.legacyCss.register(kProperty);
    var css = cssOf(text);
    var names = ie.legacyCss.declarations(css).map(function (declaration) {
      return declaration.name;
    });
    ie.legacyCss.applyTo(style, css);
    inline.set(style, { text: String(text), names: names });
  }

  function getFilter(style) {
    var set = inline.get(style);
    if (set) return set.text;
    var kept = style.getPropertyValue(kProperty);
    if (kept) return JSON.parse(kept);
    return nativeFilter && nativeFilter.get ? nativeFilter.get.call(style) : style.getPropertyValue('filter');
  }

  ['filter', 'msFilter'].forEach(function (name) {
    ie.define(filterOwner, name, {
      get: function () {
        return getFilter(this);
      },
      set: function (value) {
        setFilter(this, String(value));
      },
    });
  });

  // --- element.filters. ---------------------------------------------------

  function filterTextOf(element) {
    var set = inline.get(element.style);
    if (set) return set.text;
    var kept = getComputedStyle(element).getPropertyValue(kProperty).trim();
    try {
      return kept ? JSON.parse(kept) : '';
    } catch (e) {
      return '';
    }
  }

  // One filter of `element`, whose settings are read and written by name
  // in any letter case; a change is the element's filter anew.
  function filterObject(element, filters, index) {
    var filter = filters[index];
    var methods = {
      apply: function () {},
      play: function () {
        if (typeof element.onfilterchange === 'function')
          setTimeout(function () {
            element.onfilterchange();
          }, 0);
      },
      stop: function () {},
    };
    return new Proxy(
      {},
      {
        get: function (target, key) {
          if (typeof key !== 'string') return undefined;
          var lower = key.toLowerCase();
          if (lower in methods) return methods[lower];
          if (lower === 'enabled') return !/^(false|0)$/i.test(filter.params.enabled || 'true');
          if (lower === 'status') return 0;
          var value = filter.params[lower];
          if (value === undefined) return undefined;
          return /^-?[\d.]+$/.test(value) ? Number(value) : value;
        },
        set: function (target, key, value) {
          var lower = String(key).toLowerCase();
          filter.params[lower] = String(lower === 'enabled' ? (value ? 'true' : 'false') : value);
          if (!filter.names[lower]) filter.names[lower] = String(key);
          setFilter(element.style, write(filters));
          return true;
        },
      }
    );
  }

  function matches(filter, name) {
    var wanted = String(name)
      .toLowerCase()
      .replace(/^progid\s*:\s*/, '');
    return filter.full.toLowerCase() === wanted || filter.name === wanted.split('.').pop();
  }

  ie.define(Element.prototype, 'filters', {
    get: function () {
      var element = this;
      var filters = parse(filterTextOf(element));
      var item = function (which) {
        if (typeof which === 'number' || /^\d+$/.test(String(which))) {
          return which < filters.length ? filterObject(element, filters, Number(which)) : undefined;
        }
        for (var i = 0; i < filters.length; ++i) {
          if (matches(filters[i], which)) return filterObject(element, filters, i);
        }
        return undefined;
      };
      return new Proxy(
        {},
        {
          get: function (target, key) {
            if (key === 'length') return filters.length;
            if (key === 'item') return item;
            return typeof key === 'string' ? item(key) : undefined;
          },
        }
      );
    },
  });
});
