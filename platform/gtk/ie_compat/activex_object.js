// new ActiveXObject(progId): the objects that pages create by ProgID, those
// that other idioms offer in ie.progIds; any other ProgID fails as the
// original's engine failed on a class it could not create.
(function (ie) {
  'use strict';

  function cannotCreate() {
    var error = new Error("Automation server can't create object");
    error.number = -2146827859; // 0x800A01AD
    error.description = error.message;
    return error;
  }

  function ActiveXObject(progId) {
    var name = String(progId);
    for (var i = 0; i < ie.progIds.length; ++i) {
      var made = ie.progIds[i].pattern.exec(name) && ie.progIds[i].make(name);
      if (made) return made;
    }
    throw cannotCreate();
  }
  ie.define(window, 'ActiveXObject', { value: ActiveXObject, writable: true });
});
