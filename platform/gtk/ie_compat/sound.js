// Sound as pages of the original's engine made it: <bgsound src loop
// volume>, <embed> and <object> of the package's sound files (hidden, or a
// player's bar where the element stood), and the Windows Media Player
// object (its classid, or the old Media Player's) with the members
// pages scripted: URL, controls.play(), stop(), pause() and
// currentPosition, settings.volume, autoStart, playCount and mute,
// playState, currentMedia.duration; the embed's own play() and stop().
// autostart, loop (true, false or a number of times) and hidden are read
// as they were. Each sound plays through an <audio> element of ours,
// after the element, which package_media.js gives the package's file;
// the package's MIDI files are served as the sound they make.
(function (ie) {
  'use strict';

  var kSoundFile = /\.(wav|mid|midi|rmi|mp3|ogg|au|snd|aif|aiff|aifc|wma)(\?|#|$)/i;
  var kMediaPlayer = /6BF52A52-394A-11D3-B153-00C04F79FAA6|22D6F312-B0F6-11D0-94AB-0080C74C7E95/i;
  // Windows Media Player's play states.
  var kStopped = 1,
    kPaused = 2,
    kPlaying = 3,
    kEnded = 8,
    kTransitioning = 9,
    kReady = 10;

  var players = new WeakMap(); // element -> its player

  function truth(value, fallback) {
    if (value === null || value === undefined || value === '') return fallback;
    return ie.toBool(value);
  }

  // loop: true or -1 for ever, a number of times, else once.
  function timesOf(value) {
    if (value === null || value === undefined || value === '') return 1;
    var text = String(value).trim().toLowerCase();
    if (text === 'true' || text === 'infinite' || text === '-1') return Infinity;
    if (text === 'false') return 1;
    var count = parseInt(text, 10);
    return isNaN(count) || count < 1 ? 1 : count;
  }

  // One sound of the page, played by an <audio> element of ours.
  function Player(url, settings) {
    var audio = document.createElement('audio');
    audio.preload = 'auto';
    this.audio = audio;
    this.url = '';
    this.times = settings.times;
    this.played = 0;
    this.autoStart = settings.autoStart;
    this.state = kReady;
    var self = this;
    audio.addEventListener('playing', function () {
      self.state = kPlaying;
    });
    audio.addEventListener('pause', function () {
      if (self.state === kPlaying) self.state = kPaused;
    });
    audio.addEventListener('ended', function () {
      self.played++;
      if (self.played < self.times) {
        audio.currentTime = 0;
        audio.play().catch(function () {});
      } else {
        self.state = kEnded;
      }
    });
    if (url) this.open(url);
  }
  Player.prototype = {
    open: function (url) {
      this.url = String(url);
      this.played = 0;
      this.state = kReady;
      this.audio.loop = this.times === Infinity;
      this.audio.src = this.url;
      if (this.autoStart) this.play();
    },
    play: function () {
      if (!this.url) return;
      if (this.state === kEnded || this.state === kStopped) this.played = 0;
      this.state = kTransitioning;
      this.audio.play().catch(function () {});
    },
    pause: function () {
      this.audio.pause();
      this.state = kPaused;
    },
    stop: function () {
      this.audio.pause();
      try {
        this.audio.currentTime = 0;
      } catch (e) {
        /* not loaded yet */
      }
      this.state = kStopped;
    },
  };

  // --- <bgsound>. ------------------------------------------------------------

  function isBgSound(element) {
    return element.localName === 'bgsound';
  }

  function bgSoundPlayer(element) {
    var player = players.get(element);
    if (!player) {
      player = new Player('', { times: timesOf(element.getAttribute('loop')), autoStart: true });
      players.set(element, player);
      setBgVolume(player, element.getAttribute('volume'));
    }
    return player;
  }

  // The volume in hundredths of a decibel, from -10000 (silent) to 0.
  function setBgVolume(player, value) {
    var level = Math.max(-10000, Math.min(0, Number(value) || 0));
    player.audio.volume = level <= -10000 ? 0 : Math.pow(10, level / 2000);
  }

  [
    [
      'src',
      function (element, player, value) {
        element.setAttribute('src', value);
        if (value) player.open(new URL(String(value), location.href).href);
        else player.stop();
      },
    ],
    [
      'loop',
      function (element, player, value) {
        element.setAttribute('loop', value);
        player.times = timesOf(value);
        player.audio.loop = player.times === Infinity;
      },
    ],
    [
      'volume',
      function (element, player, value) {
        element.setAttribute('volume', value);
        setBgVolume(player, value);
      },
    ],
    [
      'balance',
      function (element, player, value) {
        element.setAttribute('balance', value);
      },
    ],
  ].forEach(function (member) {
    var name = member[0];
    var own = Object.getOwnPropertyDescriptor(HTMLUnknownElement.prototype, name);
    ie.define(HTMLUnknownElement.prototype, name, {
      get: function () {
        if (!isBgSound(this)) return own ? own.get.call(this) : undefined;
        var value = this.getAttribute(name);
        if (name === 'src') return value ? new URL(value, location.href).href : '';
        if (name === 'loop') return timesOf(value) === Infinity ? -1 : timesOf(value);
        return Number(value) || 0;
      },
      set: function (value) {
        if (isBgSound(this)) {
          member[1](this, bgSoundPlayer(this), value);
        } else {
          Object.defineProperty(this, name, { value: value, writable: true, enumerable: true, configurable: true });
        }
      },
    });
  });

  function startBgSound(element) {
    if (players.has(element)) return;
    var player = bgSoundPlayer(element);
    player.audio.style.display = 'none';
    if (element.parentNode) element.parentNode.insertBefore(player.audio, element.nextSibling);
    var src = element.getAttribute('src');
    if (src) player.open(new URL(src, location.href).href);
  }

  // --- <embed>, <object> and the Windows Media Player object. -------------

  function paramsOf(element) {
    var params = {};
    var children = element.getElementsByTagName('param');
    for (var i = 0; i < children.length; ++i) {
      var name = children[i].getAttribute('name');
      if (name) params[name.toLowerCase()] = children[i].getAttribute('value');
    }
    return params;
  }

  // The sound file an <embed> or <object> plays; null for any other.
  function soundOf(element) {
    if (element.localName === 'embed') {
      var src = element.getAttribute('src') || '';
      var type = element.getAttribute('type') || '';
      return kSoundFile.test(src) || /^audio\//i.test(type) ? { url: src, options: element } : null;
    }
    if (element.localName !== 'object') return null;
    var params = paramsOf(element);
    var player = kMediaPlayer.test(element.getAttribute('classid') || '');
    var data = element.getAttribute('data') || '';
    var url = params.url || params.filename || params.src || data;
    if (!player && !(kSoundFile.test(url) || /^audio\//i.test(element.getAttribute('type') || ''))) return null;
    return { url: url, options: params, mediaPlayer: player };
  }

  function option(options, name) {
    return options.getAttribute ? options.getAttribute(name) : options[name.toLowerCase()];
  }

  function isHidden(element, options) {
    if (truth(option(options, 'hidden'), false)) return true;
    if (/^invisible$/i.test(option(options, 'uiMode') || '')) return true;
    var width = element.getAttribute('width');
    var height = element.getAttribute('height');
    return width === '0' || height === '0';
  }

  function mediaPlayerOf(element) {
    var player = players.get(element);
    if (player) return player;
    var sound = soundOf(element) || { url: '', options: {} };
    var options = sound.options;
    var times = timesOf(option(options, 'loop'));
    var count = parseInt(option(options, 'playCount'), 10);
    if (times === 1 && count > 1) times = count;
    player = new Player('', { times: times, autoStart: truth(option(options, 'autostart'), true) });
    players.set(element, player);
    var volume = option(options, 'volume');
    if (volume !== null && volume !== undefined && sound.mediaPlayer) player.audio.volume = Math.min(100, volume) / 100;
    // Where the element stood: hidden, or a player's bar of its size.
    var audio = player.audio;
    if (!isHidden(element, options)) {
      audio.controls = true;
      audio.style.width = (element.getAttribute('width') || 280) + 'px';
    } else {
      audio.style.display = 'none';
    }
    element.style.display = 'none';
    if (element.parentNode) element.parentNode.insertBefore(audio, element.nextSibling);
    if (sound.url) player.open(new URL(sound.url, location.href).href);
    return player;
  }

  function isSoundElement(element) {
    return (element.localName === 'embed' || element.localName === 'object') && soundOf(element) !== null;
  }

  function mediaMember(name, get, set) {
    [HTMLObjectElement.prototype, HTMLEmbedElement.prototype].forEach(function (prototype) {
      var own = Object.getOwnPropertyDescriptor(prototype, name);
      ie.define(prototype, name, {
        get: function () {
          if (isSoundElement(this)) return get(mediaPlayerOf(this), this);
          return own && own.get ? own.get.call(this) : own ? own.value : undefined;
        },
        set: function (value) {
          if (isSoundElement(this)) {
            if (set) set(mediaPlayerOf(this), value, this);
          } else if (own && own.set) {
            own.set.call(this, value);
          } else {
            Object.defineProperty(this, name, { value: value, writable: true, enumerable: true, configurable: true });
          }
        },
      });
    });
  }

  mediaMember(
    'URL',
    function (player) {
      return player.url;
    },
    function (player, value) {
      player.open(new URL(String(value), location.href).href);
    }
  );
  mediaMember('playState', function (player) {
    return player.state;
  });
  mediaMember('controls', function (player) {
    return {
      play: function () {
        player.play();
      },
      stop: function () {
        player.stop();
      },
      pause: function () {
        player.pause();
      },
      get currentPosition() {
        return player.audio.currentTime;
      },
      set currentPosition(value) {
        player.audio.currentTime = Number(value) || 0;
      },
    };
  });
  mediaMember('settings', function (player) {
    return {
      get volume() {
        return Math.round(player.audio.volume * 100);
      },
      set volume(value) {
        player.audio.volume = Math.max(0, Math.min(100, Number(value) || 0)) / 100;
      },
      get mute() {
        return player.audio.muted;
      },
      set mute(value) {
        player.audio.muted = Boolean(value);
      },
      get autoStart() {
        return player.autoStart;
      },
      set autoStart(value) {
        player.autoStart = ie.toBool(value);
      },
      get playCount() {
        return player.times === Infinity ? 0 : player.times;
      },
      set playCount(value) {
        player.times = Math.max(1, parseInt(value, 10) || 1);
      },
      setMode: function (mode, on) {
        if (/^loop$/i.test(mode)) player.audio.loop = Boolean(on);
      },
    };
  });
  mediaMember('currentMedia', function (player) {
    return {
      get duration() {
        return isFinite(player.audio.duration) ? player.audio.duration : 0;
      },
      get name() {
        return player.url
          .split('/')
          .pop()
          .replace(/\.[^.]*$/, '');
      },
    };
  });
  ['play', 'Play', 'stop', 'Stop', 'pause', 'Pause'].forEach(function (name) {
    var verb = name.toLowerCase();
    mediaMember(name, function (player) {
      return function () {
        player[verb]();
      };
    });
  });

  // --- Finding the page's sound. ------------------------------------------

  // An <object> that the page's parser is reading may not have its
  // <param>s yet: those of the page's own markup are taken once it is read.
  var parsed = false;
  function take(root) {
    if (root.nodeType !== 1) return;
    var found = [root].concat(Array.prototype.slice.call(root.querySelectorAll('bgsound, embed, object')));
    found.forEach(function (element) {
      if (isBgSound(element)) startBgSound(element);
      else if ((parsed || element.localName === 'embed') && isSoundElement(element)) mediaPlayerOf(element);
    });
  }
  document.addEventListener('DOMContentLoaded', function () {
    parsed = true;
    take(document.documentElement);
  });
  new MutationObserver(function (records) {
    records.forEach(function (record) {
      for (var i = 0; i < record.addedNodes.length; ++i) take(record.addedNodes[i]);
    });
  }).observe(document, { childList: true, subtree: true });
});
