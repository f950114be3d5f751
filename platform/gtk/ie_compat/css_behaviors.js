// behavior: url(x.htc) in the CSS of the original's engine: the package's
// HTML component attached to each element of the rule, as pages used them
// for rollovers and widgets. What is read of the component: its JScript
// (with `element` the element it is attached to), <public:attach> (an
// event of the element, the document or the window, and oncontentready
// and ondocumentready once attached), <public:property> (with its value,
// get and put), <public:method> and <public:event> (fire()). Where it
// stops: a component's VBScript, element behaviours with a view of their
// own (<public:element>, viewlink), <public:defaults>, and the engine's
// built-in behaviours (url(#default#...)), which are ignored.
(function (ie) {
  'use strict';

  var behaviors = []; // {urls, target, marker}
  var components = {}; // url -> its parsed parts, or null
  var attached = new WeakMap(); // element -> {url: true}

  function attributes(text) {
    var found = {};
    var pattern = /([\w:-]+)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+))/g;
    for (var match = pattern.exec(text); match; match = pattern.exec(text)) {
      found[match[1].toLowerCase()] = match[2] !== undefined ? match[2] : match[3] !== undefined ? match[3] : match[4];
    }
    return found;
  }

  function tags(text, name) {
    var found = [];
    var pattern = new RegExp('<(?:public:)?' + name + '\\b([^>]*)>', 'gi');
    for (var match = pattern.exec(text); match; match = pattern.exec(text)) found.push(attributes(match[1]));
    return found;
  }

  function load(url) {
    if (url in components) return components[url];
    components[url] = null;
    var request = new XMLHttpRequest();
    try {
      request.open('GET', url, false);
      request.send();
    } catch (e) {
      return null;
    }
    if (request.status !== 200 && request.status !== 0) return null;
    var text = request.responseText;
    var scripts = '';
    var pattern = /<script\b([^>]*)>([\s\S]*?)<\/script\s*>/gi;
    for (var match = pattern.exec(text); match; match = pattern.exec(text)) {
      var language = attributes(match[1]).language || 'JScript';
      if (/^(jscript|javascript)/i.test(language)) scripts += match[2] + '\n';
    }
    components[url] = {
      script: scripts,
      attaches: tags(text, 'attach'),
      properties: tags(text, 'property'),
      methods: tags(text, 'method'),
      events: tags(text, 'event'),
    };
    return components[url];
  }

  function identifier(name) {
    return /^[A-Za-z_$][\w$]*$/.test(name || '') ? name : null;
  }

  function attach(element, component) {
    var events = {};
    var declared = '';
    component.events.forEach(function (event) {
      var id = identifier(event.id);
      var name = String(event.name || '').toLowerCase();
      if (!id) return;
      events[id] = {
        fire: function (object) {
          var handler = element[name];
          if (typeof handler === 'function') {
            handler.call(element, object || (document.createEventObject ? document.createEventObject() : {}));
          }
        },
      };
      declared += 'var ' + id + ' = __events.' + id + ';\n';
    });
    var evaluator;
    try {
      evaluator = new Function(
        'element',
        '__events',
        declared + component.script + '\nreturn function (__code) { return eval(__code); };'
      )(element, events);
    } catch (e) {
      if (window.console) console.error('An HTML component could not run: ' + e);
      return;
    }
    function call(name) {
      var found = identifier(name) ? evaluator(name) : null;
      return typeof found === 'function' ? found : null;
    }
    component.properties.forEach(function (property) {
      var name = identifier(property.name);
      if (!name) return;
      var stored = property.value;
      var get = call(property.get);
      var put = call(property.put);
      Object.defineProperty(element, name, {
        configurable: true,
        get: function () {
          return get ? get.call(element) : stored;
        },
        set: function (value) {
          if (put) put.call(element, value);
          else stored = value;
        },
      });
    });
    component.methods.forEach(function (method) {
      var name = identifier(method.name);
      var run = call(method.internalname || method.name);
      if (name && run)
        element[name] = function () {
          return run.apply(element, arguments);
        };
    });
    var ready = [];
    component.attaches.forEach(function (attachment) {
      var type = String(attachment.event || '')
        .toLowerCase()
        .replace(/^on/, '');
      var code = attachment.onevent || attachment.handler;
      if (!type || !code) return;
      var run = function () {
        try {
          var named = call(code);
          if (named) named.call(element, window.event);
          else evaluator(code);
        } catch (e) {
          if (window.console) console.error(e);
        }
      };
      if (type === 'contentready' || type === 'documentready') {
        ready.push(run);
        return;
      }
      var where = String(attachment['for'] || 'element').toLowerCase();
      var target = where === 'document' ? document : where === 'window' ? window : element;
      target.addEventListener(type, run, false);
    });
    ready.forEach(function (run) {
      setTimeout(run, 0);
    });
  }

  function attachAll() {
    behaviors.forEach(function (behavior) {
      ie.legacyCss.elementsOf(behavior.target).forEach(function (element) {
        if (behavior.marker && getComputedStyle(element).getPropertyValue(behavior.marker).trim() !== '1') return;
        var done = attached.get(element);
        if (!done) attached.set(element, (done = {}));
        behavior.urls.forEach(function (url) {
          if (done[url]) return;
          done[url] = true;
          var component = load(url);
          if (component) attach(element, component);
        });
      });
    });
  }

  var scheduled = false;
  function schedule() {
    if (scheduled) return;
    scheduled = true;
    setTimeout(function () {
      scheduled = false;
      attachAll();
    }, 0);
  }

  ie.cssHandlers.push({
    claims: function (name) {
      return name === 'behavior';
    },
    translate: function (name, value, target) {
      var urls = [];
      var pattern = /url\(\s*["']?([^"')]+)["']?\s*\)/gi;
      for (var match = pattern.exec(value); match; match = pattern.exec(value)) {
        if (match[1][0] === '#') continue; // the engine's own behaviours
        var url = new URL(match[1], location.href).href;
        if (url.indexOf(location.origin + '/') === 0) urls.push(url);
      }
      if (!urls.length) return '';
      var element = target.element;
      var behavior = { urls: urls, target: element ? { element: element } : target };
      behaviors.push(behavior);
      schedule();
      if (element) return '';
      behavior.marker = '--ie-behavior-' + (behaviors.length - 1);
      ie.legacyCss.register(behavior.marker);
      return behavior.marker + ': 1;';
    },
  });

  ie.define(Element.prototype, 'addBehavior', {
    value: function (url) {
      var resolved = new URL(String(url), location.href).href;
      if (resolved.indexOf(location.origin + '/') !== 0) return 0;
      behaviors.push({ urls: [resolved], target: { element: this } });
      attachAll();
      return behaviors.length;
    },
    writable: true,
  });

  window.addEventListener('DOMContentLoaded', schedule);
  new MutationObserver(function (records) {
    for (var i = 0; i < records.length; ++i) {
      if (records[i].addedNodes.length) return schedule();
    }
  }).observe(document, { childList: true, subtree: true });
});
