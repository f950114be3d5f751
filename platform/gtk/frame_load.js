// Frames tell the program of their load event, with their URL, through the
// web view's message handler "corvaneFrameLoad"; the page's own completion
// comes from the web view. Given to every frame at document start.
if (window !== window.top) {
  window.addEventListener('load', function () {
    window.webkit.messageHandlers.corvaneFrameLoad.postMessage(String(window.location.href));
  });
}
