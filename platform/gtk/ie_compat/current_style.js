// element.currentStyle: the style in effect, read by layout scripts.
(function (ie) {
  'use strict';

  ie.define(Element.prototype, 'currentStyle', {
    get: function () {
      var view = (this.ownerDocument && this.ownerDocument.defaultView) || window;
      return view.getComputedStyle(this);
    },
  });
});
