// The HTTP request ("Microsoft.XMLHTTP", MSXML's XMLHTTP), over
// XMLHttpRequest: pages and the libraries of their time create it on this
// engine. Its responseXML is an XML document of xml_document.js.
(function (ie) {
  'use strict';
  var define = ie.define;

  var kProgIds = /^(microsoft\.xmlhttp(\.1\.0)?|msxml2\.xmlhttp(\.[3-6]\.0)?)$/i;
  var requests = new WeakMap();

  function XmlHttp() {
    var self = this;
    var state = { request: new XMLHttpRequest(), responseXml: null };
    requests.set(this, state);
    this.onreadystatechange = null;
    state.request.onreadystatechange = function () {
      state.responseXml = null;
      if (typeof self.onreadystatechange === 'function') self.onreadystatechange.call(self);
    };
  }

  XmlHttp.prototype = {
    open: function (method, url, async, user, password) {
      var request = requests.get(this).request;
      request.open(
        String(method),
        String(url),
        async === undefined ? true : ie.toBool(async),
        user === undefined ? null : user,
        password === undefined ? null : password
      );
    },
    send: function (body) {
      requests.get(this).request.send(body === undefined ? null : body);
    },
    abort: function () {
      requests.get(this).request.abort();
    },
    setRequestHeader: function (name, value) {
      requests.get(this).request.setRequestHeader(name, value);
    },
    getResponseHeader: function (name) {
      return requests.get(this).request.getResponseHeader(name);
    },
    getAllResponseHeaders: function () {
      return requests.get(this).request.getAllResponseHeaders();
    },
  };

  ['readyState', 'status', 'statusText', 'responseText'].forEach(function (name) {
    define(XmlHttp.prototype, name, {
      get: function () {
        return requests.get(this).request[name];
      },
    });
  });

  // An empty document until a whole XML response has come.
  define(XmlHttp.prototype, 'responseXML', {
    get: function () {
      var state = requests.get(this);
      if (!state.responseXml) {
        var doc = ie.createXmlDocument();
        var request = state.request;
        if (request.readyState === 4 && request.responseXML) {
          ie.replaceXmlContent(doc, request.responseXML);
        } else if (request.readyState === 4 && /xml/i.test(request.getResponseHeader('Content-Type') || '')) {
          ie.takeXmlText(doc, request.responseText, '');
        }
        state.responseXml = doc;
      }
      return state.responseXml;
    },
  });

  ie.progIds.push({
    pattern: kProgIds,
    make: function () {
      return new XmlHttp();
    },
  });
});
