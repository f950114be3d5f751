// The player's settings, given to every frame before the player's own
// script. It takes its files from its own scheme, and asks the user before
// a movie opens a page; where it goes is then the page's own navigation. It
// does not take the page's movies by itself (polyfills: false):
// flash_control.js puts it into them. Its renderer was chosen by measurement
// (bench/content_bench.py): "webgl", "canvas", "wgpu-webgl" or "webgpu".
window.RufflePlayer = window.RufflePlayer || {};
window.RufflePlayer.config = {
  publicPath: 'corvane-ruffle://player/',
  autoplay: 'on',
  unmuteOverlay: 'hidden',
  letterbox: 'on',
  openUrlMode: 'confirm',
  polyfills: false,
  preferredRenderer: 'webgl',
};
