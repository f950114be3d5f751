// document.getElementById as the original's engine answered it: an id in
// any letter case, and, where no element has the id, the first element
// whose name it is (form controls, anchors, frames and objects were found
// so).
(function (ie) {
  'use strict';

  var native = Document.prototype.getElementById;

  function getElementById(id) {
    var found = native.call(this, id);
    if (found !== null || id === undefined || id === null) return found;
    var text = String(id);
    var lower = text.toLowerCase();
    var all = this.getElementsByTagName('*');
    for (var i = 0; i < all.length; ++i) {
      if (all[i].id && all[i].id.toLowerCase() === lower) return all[i];
    }
    for (var j = 0; j < all.length; ++j) {
      if (all[j].getAttribute('name') === text) return all[j];
    }
    return null;
  }
  ie.define(Document.prototype, 'getElementById', { value: getElementById, writable: true });
});
