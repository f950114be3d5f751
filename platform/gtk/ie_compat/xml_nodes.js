// Members of XML nodes: .xml, .text, selectNodes and selectSingleNode (with
// the document's SelectionNamespaces). They sit on every node, as a
// prototype is shared, but only the nodes of documents that no window
// shows (XML data) answer; on the page's own nodes the names stay free, as
// they were.
(function (ie) {
  'use strict';
  var define = ie.define;

  function isXmlNode(node) {
    if (!(node instanceof Node)) return false; // Node.prototype itself
    var doc = node.nodeType === 9 ? node : node.ownerDocument;
    return Boolean(doc) && !doc.defaultView && doc.contentType !== 'text/html';
  }

  function defineXmlMember(name, get, set) {
    define(Node.prototype, name, {
      get: function () {
        return isXmlNode(this) ? get.call(this) : undefined;
      },
      set: function (value) {
        if (set && isXmlNode(this)) {
          set.call(this, value);
        } else {
          Object.defineProperty(this, name, { value: value, writable: true, enumerable: true, configurable: true });
        }
      },
    });
  }

  function ownerOf(node) {
    return node.nodeType === 9 ? node : node.ownerDocument;
  }

  function keepsWhiteSpace(node) {
    var doc = ownerOf(node);
    return Boolean(doc) && ie.toBool(doc.preserveWhiteSpace);
  }

  defineXmlMember(
    'text',
    function () {
      var root = this.nodeType === 9 ? this.documentElement : this;
      var text = (root && root.textContent) || '';
      return keepsWhiteSpace(this) ? text : text.replace(/^[ \t\r\n]+|[ \t\r\n]+$/g, '');
    },
    function (value) {
      if (this.nodeType === 9) {
        if (this.documentElement) this.documentElement.textContent = String(value);
      } else {
        this.textContent = String(value);
      }
    }
  );

  defineXmlMember('xml', function () {
    if (this.nodeType === 2) {
      var value = this.value.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;');
      return this.name + '="' + value + '"';
    }
    return new XMLSerializer().serializeToString(this);
  });

  // SelectionNamespaces: "xmlns:a='urn:a' xmlns:b='urn:b'".
  function namespaceResolver(doc) {
    var declared = String(ie.xmlSettingsOf(doc).selectionnamespaces || '');
    var prefixes = {};
    var pattern = /xmlns:([^\s=]+)\s*=\s*(["'])(.*?)\2/g;
    for (var match = pattern.exec(declared); match; match = pattern.exec(declared)) prefixes[match[1]] = match[3];
    return function (prefix) {
      return Object.prototype.hasOwnProperty.call(prefixes, prefix) ? prefixes[prefix] : null;
    };
  }

  // The node list: indexes, length, item(i), nextNode() and reset().
  function nodeList(nodes) {
    var next = 0;
    define(nodes, 'item', {
      value: function (index) {
        return nodes[index] || null;
      },
    });
    define(nodes, 'nextNode', {
      value: function () {
        return nodes[next++] || null;
      },
    });
    define(nodes, 'reset', {
      value: function () {
        next = 0;
      },
    });
    return nodes;
  }

  defineXmlMember('selectNodes', function () {
    var node = this;
    return function selectNodes(expression) {
      var doc = ownerOf(node);
      var result = doc.evaluate(
        String(expression),
        node,
        namespaceResolver(doc),
        XPathResult.ORDERED_NODE_SNAPSHOT_TYPE,
        null
      );
      var nodes = [];
      for (var i = 0; i < result.snapshotLength; ++i) nodes.push(result.snapshotItem(i));
      return nodeList(nodes);
    };
  });

  defineXmlMember('selectSingleNode', function () {
    var node = this;
    return function selectSingleNode(expression) {
      var doc = ownerOf(node);
      return doc.evaluate(String(expression), node, namespaceResolver(doc), XPathResult.FIRST_ORDERED_NODE_TYPE, null)
        .singleNodeValue;
    };
  });
});
