// The Flash control ("ShockwaveFlash.ShockwaveFlash"), for detection:
// scripts create it and read "$version", as "WIN 32,0,0,0". A player
// registers the ProgIDs of its own version and those before; without a
// player there is no control, as the program itself finds none.
(function (ie) {
  'use strict';

  var kProgIds = /^shockwaveflash\.shockwaveflash(?:\.(\d+))?$/i;

  function FlashControl() {}
  FlashControl.prototype.GetVariable = function (name) {
    if (/^\$version$/i.test(String(name))) return 'WIN ' + ie.flashMajor + ',' + ie.flashMinor + ',0,0';
    return null;
  };

  ie.progIds.push({
    pattern: kProgIds,
    make: function (progId) {
      var version = kProgIds.exec(progId)[1];
      var registered = ie.flashMajor > 0 && (version === undefined || Number(version) <= ie.flashMajor);
      return registered ? new FlashControl() : null;
    },
  });
});
