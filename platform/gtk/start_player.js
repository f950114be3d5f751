// After the player's own script. Pages that look for a Flash plugin find
// one from the start; the movies start once the page has painted (a frame
// later), so that the page is on the screen before the player's start-up
// takes the web process for a second or more. Until then each movie's
// <object> or <embed> keeps its box at its size, and the player's element
// takes that box.
(function () {
  var player = window.RufflePlayer.newest();
  if (!player) return;
  player.pluginPolyfill();
  requestAnimationFrame(function () { requestAnimationFrame(function () { player.polyfill(); }); });
})();
