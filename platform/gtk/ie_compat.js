// The idioms of pages written for the original's web browser control (an
// IE 7 document mode engine) that this engine lacks, given to package pages
// before their own scripts run. Each idiom is a file of ie_compat/: a
// function of `ie`, what the idioms share, which puts its members on the
// page's objects and may offer other idioms a part of its own on `ie`,
// which they use only when the page calls them (the idioms are installed in
// any order). An idiom that fails to install leaves the others working.
// The browser calls this function with the major and minor version of the
// Flash player it reports (0 without a player) and the idioms.
(function (flashMajor, flashMinor, idioms) {
  'use strict';
  if ('ActiveXObject' in window) return;

  var ie = {
    flashMajor: flashMajor,
    flashMinor: flashMinor,

    // A member of the engine's kind: not enumerated, and replaceable.
    define: function (target, name, descriptor) {
      descriptor.configurable = true;
      descriptor.enumerable = false;
      Object.defineProperty(target, name, descriptor);
    },

    // The prototype that holds a property of the style declarations of
    // elements (this engine keeps the properties of CSS on one nearer than
    // CSSStyleDeclaration's), so that a member of ours there is the one
    // found.
    styleOwner: function (name) {
      var owner = Object.getPrototypeOf(document.createElement('div').style);
      while (owner && !Object.prototype.hasOwnProperty.call(owner, name)) owner = Object.getPrototypeOf(owner);
      return owner || CSSStyleDeclaration.prototype;
    },

    // A property set from script as the controls converted it: "false"
    // and "0" are false.
    toBool: function (value) {
      return typeof value === 'string' ? !/^\s*(false|0)\s*$/i.test(value) : Boolean(value);
    },

    // The objects that `new ActiveXObject(progId)` creates: for each
    // pattern of ProgIDs, the function that makes the object.
    progIds: [],

    // The declarations of the CSS of the time that an idiom gives meaning
    // (legacy_css.js): {claims(name, value), translate(name, value,
    // target)}, where target is {selector}, {element} or {style}.
    cssHandlers: [],
  };

  idioms.forEach(function (idiom) {
    try {
      idiom(ie);
    } catch (e) {
      if (window.console) console.error('An idiom of the original engine could not be installed: ' + e);
    }
  });
});
