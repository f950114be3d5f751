// Sound and video of the package. This engine's media framework plays no
// URL of the package's own scheme: it refuses such a source at once, as a
// format it does not support. It does play blob: URLs, and seeks in them.
// So when an <audio> or <video> element fails on a file of the package
// (its source, or the <source> it chose), the failure is kept from the
// page, the file is read as the page reads its files, and the element is
// given it as a blob: URL; it then plays if it was to play (autoplay, or
// play() called, before or while the file is read). A file that cannot be
// read fails as before, and the page sees that error. The whole file is
// read before it plays.
(function () {
  'use strict';
  if (!window.HTMLMediaElement || !window.fetch || !window.URL || !URL.createObjectURL) return;

  var packagePrefix = location.protocol + '//' + location.host + '/';
  function isPackageFile(url) {
    return typeof url === 'string' && url.lastIndexOf(packagePrefix, 0) === 0;
  }

  var nativePlay = HTMLMediaElement.prototype.play;
  var nativePause = HTMLMediaElement.prototype.pause;
  // Element -> the file it is being given: {url, fromSource, play,
  // waiters}, where waiters are the promises of play() calls made meanwhile.
  var loading = new WeakMap();
  var given = new WeakMap(); // element -> the blob: URL it has been given
  var failing = new WeakSet(); // elements whose next failure the page is to see
  var handled = new WeakSet(); // failures already taken

  function settle(waiters, promise) {
    waiters.forEach(function (waiter) {
      promise.then(waiter.resolve, waiter.reject);
    });
  }
  function refuse(waiters, name) {
    settle(waiters, Promise.reject(new DOMException('The media could not be played', name)));
  }

  // Gives `media` the file `url`, which it failed on; `fromSource` when a
  // <source> named it.
  function giveFile(media, url, fromSource) {
    var earlier = loading.get(media);
    // The same failure, seen twice; or the next <source> of the same
    // choice, which fails as well.
    if (earlier && (earlier.url === url || (fromSource && earlier.fromSource))) return;
    // A new source, as loading one would, ends what was asked of the last.
    if (earlier) refuse(earlier.waiters, 'AbortError');
    var load = { url: url, fromSource: fromSource, play: media.autoplay || !media.paused, waiters: [] };
    loading.set(media, load);
    fetch(url)
      .then(function (response) {
        if (!response.ok) throw new Error(String(response.status));
        return response.blob();
      })
      .then(function (blob) {
        // In a task of its own: a load begun from this promise's reaction,
        // which can run in the middle of the document's completion (the
        // read was one of its loads), would keep the document's load event
        // from ever firing.
        return new Promise(function (resolve) {
          setTimeout(resolve, 0, blob);
        });
      })
      .then(function (blob) {
        if (loading.get(media) !== load) return;
        loading.delete(media);
        // The page has meanwhile chosen a source of another kind.
        var now = media.currentSrc;
        if (now && !isPackageFile(now) && now !== given.get(media)) return refuse(load.waiters, 'AbortError');
        var previous = given.get(media);
        if (previous) URL.revokeObjectURL(previous);
        var blobUrl = URL.createObjectURL(blob);
        given.set(media, blobUrl);
        media.src = blobUrl;
        if (load.play || media.autoplay) settle(load.waiters, nativePlay.call(media));
      })
      .catch(function () {
        setTimeout(function () {
          if (loading.get(media) !== load) return;
          loading.delete(media);
          refuse(load.waiters, 'NotSupportedError');
          failing.add(media);
          media.src = url;
        }, 0);
      });
  }

  function playWhenGiven(load) {
    load.play = true;
    return new Promise(function (resolve, reject) {
      load.waiters.push({ resolve: resolve, reject: reject });
    });
  }
  HTMLMediaElement.prototype.play = function () {
    var media = this;
    var load = loading.get(media);
    if (load) return playWhenGiven(load);
    return nativePlay.apply(media, arguments).catch(function (error) {
      // Refused for the failure that is kept from the page (which the
      // page hears of only after this): it plays once it has the file.
      var url = media.currentSrc;
      if (!error || error.name !== 'NotSupportedError' || !isOwnFailure(media, url)) throw error;
      giveFile(media, url, false);
      var load = loading.get(media);
      return load ? playWhenGiven(load) : nativePlay.call(media);
    });
  };
  HTMLMediaElement.prototype.pause = function () {
    var load = loading.get(this);
    if (load) {
      load.play = false;
      refuse(load.waiters.splice(0), 'AbortError');
    }
    return nativePause.apply(this, arguments);
  };

  // Whether `media` failed on `url` for a file of the package, a failure
  // that is not to reach the page.
  function isOwnFailure(media, url) {
    return (
      isPackageFile(url) &&
      !failing.has(media) &&
      !!media.error &&
      media.error.code === MediaError.MEDIA_ERR_SRC_NOT_SUPPORTED
    );
  }

  function onError(event) {
    if (handled.has(event)) return;
    var target = event.target;
    var media = target;
    var url;
    var fromSource = window.HTMLSourceElement && target instanceof HTMLSourceElement;
    if (fromSource) {
      media = target.parentNode;
      url = target.src;
    } else if (target instanceof HTMLMediaElement) {
      if (!target.error || target.error.code !== MediaError.MEDIA_ERR_SRC_NOT_SUPPORTED) return;
      url = target.currentSrc || target.src;
    } else {
      return;
    }
    if (!(media instanceof HTMLMediaElement) || !isPackageFile(url)) return;
    handled.add(event);
    if (failing.has(media)) {
      failing.delete(media);
      return;
    }
    event.stopImmediatePropagation();
    giveFile(media, url, fromSource);
  }

  // Elements in a document: before any listener of the page's.
  window.addEventListener('error', onError, true);
  // Elements that never join a document (new Audio(url).play()) hear of it
  // only themselves, and their <source> children.
  function watch(element) {
    element.addEventListener('error', onError, true);
    return element;
  }
  var createElement = Document.prototype.createElement;
  Document.prototype.createElement = function () {
    var element = createElement.apply(this, arguments);
    return element instanceof HTMLMediaElement ? watch(element) : element;
  };
  if (window.Audio) {
    var NativeAudio = window.Audio;
    var Audio = function Audio(src) {
      return watch(arguments.length ? new NativeAudio(src) : new NativeAudio());
    };
    Audio.prototype = NativeAudio.prototype;
    window.Audio = Audio;
  }
})();
