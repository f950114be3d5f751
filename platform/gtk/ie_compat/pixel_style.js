// style.pixelLeft, pixelTop, pixelWidth, pixelHeight (whole pixels, as
// numbers) and posLeft, posTop, posWidth, posHeight (the number in the
// style's own unit): how scripts of the original's engine moved and sized
// things. A length in another unit than pixels is read as its number.
(function (ie) {
  'use strict';

  function pixels(style, property) {
    var number = parseFloat(style.getPropertyValue(property));
    return isNaN(number) ? 0 : Math.round(number);
  }

  [
    ['Left', 'left'],
    ['Top', 'top'],
    ['Width', 'width'],
    ['Height', 'height'],
    ['Right', 'right'],
    ['Bottom', 'bottom'],
  ].forEach(function (names) {
    var property = names[1];
    ie.define(CSSStyleDeclaration.prototype, 'pixel' + names[0], {
      get: function () {
        return pixels(this, property);
      },
      set: function (value) {
        this.setProperty(property, Math.round(Number(value) || 0) + 'px');
      },
    });
    ie.define(CSSStyleDeclaration.prototype, 'pos' + names[0], {
      get: function () {
        var number = parseFloat(this.getPropertyValue(property));
        return isNaN(number) ? 0 : number;
      },
      set: function (value) {
        var unit = (/[a-z%]+\s*$/i.exec(this.getPropertyValue(property)) || ['px'])[0];
        this.setProperty(property, Number(value) + unit);
      },
    });
  });
});
