// The Flash control as pages written for the original's engine drive it,
// given to every frame after the player's own script. The element that the
// page's markup or script made (<object classid=...>, <object type=...>,
// <embed>) stays in the document and is the control: its methods and
// properties (GotoFrame, SetVariable, ReadyState...) are there from the
// moment it exists, the player is put inside it (beside an <embed>, which
// is hidden), and the movie's FSCommands and the control's events reach the
// page's handlers. The player has no such interface; a movie of ours, the
// bridge, which the package's movies load into a level of their own
// (platform/web/movie_bridge.h), answers for it through one callback,
// __corvane(method, a, b, c), on the player's element. Calls made before it
// answers that change the movie wait for it, in order; those that ask
// answer as the control did before its movie had loaded.
//
// The players start once the page has painted (two animation frames
// later), so that the page is on the screen before the player's start-up
// takes the web process for a second or more; the window's load event
// waits for the page's movies to answer, as the original's engine waited
// for its controls, ten seconds at most.
//
// The browser calls this function with the Flash version that pages are
// told of.
(function (flashMajor, flashMinor) {
  'use strict';
  var ruffle = window.RufflePlayer && window.RufflePlayer.newest && window.RufflePlayer.newest();
  if (!ruffle) return;
  ruffle.pluginPolyfill();
  // The player's settings as the program gave them, before the page's
  // scripts run: what the page may change of them is its params' part
  // (bgcolor, quality and the like), never the rest (openUrlMode).
  var kPlayerSettings = JSON.parse(JSON.stringify(window.RufflePlayer.config || {}));

  // The longest the window's load event waits: the player starts in a
  // second or two, and a page that waits longer for its movies is worse
  // off than one whose movies answer late. A movie that fails lets it go
  // at once.
  var kHoldLoadMs = 10000;
  // After the movie has loaded, for its bridge, which comes a few frames
  // later, many seconds on a busy machine; only a movie that could not
  // take it (too large, or damaged) has none.
  var kBridgeWaitMs = 30000;
  var kFailureCheckMs = 250;
  var kMaxZoom = 16; // the view's scale at most, and 1 / it at least
  var kTwips = 20;

  var defineProperty = Object.defineProperty;
  function define(target, name, descriptor) {
    descriptor.configurable = true;
    descriptor.enumerable = false;
    defineProperty(target, name, descriptor);
  }
  // A handler's failure is reported as the engine reports any, without
  // keeping the handlers after it from running.
  function guarded(f, self, args) {
    try {
      return f.apply(self, args);
    } catch (e) {
      setTimeout(function () {
        throw e;
      });
    }
    return undefined;
  }

  // --- The version that pages read. ---------------------------------------
  // Detection scripts read the plugin's description ("Shockwave Flash
  // 29.0 r0") or the control's "$version" ("WIN 29,0,0,0").

  var versionText = 'WIN ' + flashMajor + ',' + flashMinor + ',0,0';
  (function () {
    var plugin = navigator.plugins && navigator.plugins['Shockwave Flash'];
    if (plugin) define(plugin, 'description', { value: 'Shockwave Flash ' + flashMajor + '.' + flashMinor + ' r0' });
  })();

  // --- Which elements are the control. ------------------------------------

  var kClassId = /^\s*clsid:d27cdb6e-ae6d-11cf-96b8-444553540000\s*$/i;
  var kFlashType = /^\s*application\/(x-shockwave-flash|futuresplash)\s*(;.*)?$/i;
  var kSwf = /\.(swf|spl)(\?|#|$)/i;

  function paramOf(element, name) {
    for (var child = element.firstElementChild; child; child = child.nextElementSibling) {
      if (child.tagName === 'PARAM' && String(child.getAttribute('name')).toLowerCase() === name) {
        return child.getAttribute('value');
      }
    }
    return null;
  }
  function isFlashObject(element) {
    return (
      element instanceof HTMLObjectElement &&
      (kClassId.test(element.getAttribute('classid') || '') ||
        kFlashType.test(element.getAttribute('type') || '') ||
        kSwf.test(element.getAttribute('data') || '') ||
        kSwf.test(paramOf(element, 'movie') || '') ||
        kSwf.test(paramOf(element, 'src') || ''))
    );
  }
  function isFlashEmbed(element) {
    return (
      element instanceof HTMLEmbedElement &&
      (kFlashType.test(element.getAttribute('type') || '') || kSwf.test(element.getAttribute('src') || ''))
    );
  }

  // Fallback content of a control (an inner <embed> or <object>) that was
  // taken out of the document -> the control. In the original's engine a
  // control that was created had no fallback content in the document.
  var fallbackOwners = new WeakMap();
  var fallbackOf = new WeakMap(); // control -> [its fallback content]

  // The element that is the control for `element`: the outermost Flash
  // <object>, else the <embed>; null for any other.
  function ownerOf(element) {
    var taken = fallbackOwners.get(element);
    if (taken) return taken;
    var owner = null;
    for (var e = element; e; e = e.parentElement) {
      if (isFlashObject(e)) owner = e;
    }
    return owner || (isFlashEmbed(element) ? element : null);
  }

  // --- One control's movie. -----------------------------------------------

  var movies = new WeakMap(); // control -> Movie
  var byPlayer = new WeakMap(); // player's element -> Movie
  var allMovies = [];
  var started = false;

  function Movie(owner) {
    this.owner = owner;
    this.player = null;
    this.viewport = null;
    this.readyState = 0;
    this.answering = false; // the bridge answers
    this.as3 = false;
    this.metadata = null;
    this.queue = []; // calls that wait for the bridge
    this.fsQueue = []; // FSCommands that wait for the player's tick to end and the bridge
    this.fsScheduled = false;
    this.labels = {}; // the root's frame (from 0) -> label
    this.gone = {}; // target -> the label TGotoLabel took it to, and the frame there
    this.zoom = { scale: 1, x: 0, y: 0 }; // the view: its scale, and its offset in pixels of the element
    this.waiters = []; // for its readiness: the window's load
    this.hasFailed = false;
    this.replaced = false; // another movie took its place (Movie = url)
  }

  // A param, else an attribute of the control, else one of its inner <embed>.
  Movie.prototype.option = function (name) {
    var owner = this.owner;
    var value = owner.tagName === 'OBJECT' ? paramOf(owner, name.toLowerCase()) : null;
    if (value === null && owner.hasAttribute(name)) value = owner.getAttribute(name);
    if (value === null) {
      (fallbackOf.get(owner) || []).forEach(function (node) {
        if (value === null && node.nodeType === 1 && node.tagName === 'EMBED' && node.hasAttribute(name)) {
          value = node.getAttribute(name);
        }
      });
    }
    return value;
  };

  Movie.prototype.url = function () {
    var owner = this.owner;
    if (owner.tagName === 'EMBED') return owner.getAttribute('src');
    return this.option('movie') || paramOf(owner, 'src') || owner.getAttribute('data') || this.option('src');
  };

  function isOff(value) {
    return value !== null && /^\s*(false|0|no)\s*$/i.test(value);
  }

  // A length of the element's box, as an attribute gave it: "400", "400px", "100%".
  function cssLength(value) {
    if (value === null || value === undefined) return null;
    var text = String(value).trim();
    return /^\d+(\.\d+)?$/.test(text) ? text + 'px' : /^\d+(\.\d+)?(px|%)$/.test(text) ? text : null;
  }

  Movie.prototype.size = function (name) {
    return cssLength(this.option(name)) || this.owner.style[name] || null;
  };

  Movie.prototype.start = function () {
    var self = this;
    var owner = this.owner;
    var url = this.url();
    if (this.player || !url || !owner.isConnected) return;
    var player = (this.player = ruffle.createPlayer());
    byPlayer.set(player, this);
    // The movie's ExternalInterface.objectID.
    var id = owner.getAttribute('id') || owner.getAttribute('name');
    if (id) player.setAttribute('name', id);
    // The view: the control's box, in which the player is the movie's
    // stage, larger than the box when the view is zoomed.
    var viewport = (this.viewport = document.createElement('span'));
    viewport.style.cssText =
      'display: inline-block; position: relative; overflow: hidden; vertical-align: top;' +
      'padding: 0; margin: 0; border: 0;';
    player.style.cssText = 'position: absolute; left: 0; top: 0; width: 100%; height: 100%;';
    this.applySize();
    viewport.appendChild(player);
    if (owner.tagName === 'EMBED') {
      // The <embed> draws nothing; the view stands in its place with its
      // look.
      viewport.className = owner.className;
      // Its place, where the page's style sheet gave it one; the view stays
      // positioned, as the player's box inside it needs.
      var look = getComputedStyle(owner);
      if (look.position !== 'static') {
        ['position', 'left', 'top', 'right', 'bottom', 'zIndex'].forEach(function (name) {
          viewport.style[name] = look[name];
        });
      }
      ['float', 'marginLeft', 'marginTop', 'marginRight', 'marginBottom', 'verticalAlign'].forEach(function (name) {
        viewport.style[name] = look[name];
      });
      owner.style.setProperty('display', 'none', 'important');
      owner.insertAdjacentElement('afterend', viewport);
    } else {
      owner.appendChild(viewport);
    }
    exposeNames();
    player.onFSCommand = function (command, args) {
      self.fsCommand(command, args);
    };
    player.addEventListener('loadedmetadata', function () {
      self.loaded();
    });
    var options = JSON.parse(JSON.stringify(kPlayerSettings));
    options.url = url;
    options.allowScriptAccess = true;
    var vars = this.option('FlashVars');
    var ours = [];
    if (isOff(this.option('play'))) ours.push(encodeURIComponent('$corvaneHold') + '=1');
    if (isOff(this.option('loop'))) ours.push(encodeURIComponent('$corvaneNoLoop') + '=1');
    if (vars !== null || ours.length) options.parameters = [vars || ''].concat(ours).filter(Boolean).join('&');
    var colour = this.option('bgcolor');
    if (colour !== null) options.backgroundColor = colour;
    ['quality', 'scale', 'salign', 'wmode', 'base'].forEach(function (name) {
      var value = self.option(name);
      if (value !== null) options[name] = value;
    });
    var menu = this.option('menu');
    if (menu !== null) options.menu = !isOff(menu);
    player.load(options).catch(function () {
      self.failed();
    });
    // The player says that it failed (no movie, or no Flash movie) only by
    // what it shows.
    (function check() {
      if (self.readyState >= 3 || self.player !== player) return;
      if (player.shadowRoot && player.shadowRoot.getElementById('panic')) {
        self.failed();
        return;
      }
      setTimeout(check, kFailureCheckMs);
    })();
  };

  // The box: the control's width and height, else the movie's stage.
  Movie.prototype.applySize = function () {
    var width = this.size('width');
    var height = this.size('height');
    var stage = this.metadata;
    this.viewport.style.width = width || (stage ? stage.width + 'px' : '0');
    this.viewport.style.height = height || (stage ? stage.height + 'px' : '0');
  };

  Movie.prototype.loaded = function () {
    var self = this;
    this.metadata = this.player.metadata;
    this.as3 = Boolean(this.metadata && this.metadata.isActionScript3);
    this.applySize();
    fire(this.owner, 'OnProgress', [100]);
    this.setReadyState(3);
    // An ActionScript 3 movie has no bridge: it has what the control
    // offered it without one.
    if (this.as3) {
      this.setReadyState(4);
    } else {
      setTimeout(function () {
        if (!self.answering) self.setReadyState(4);
      }, kBridgeWaitMs);
    }
  };

  Movie.prototype.failed = function () {
    this.hasFailed = true;
    this.release();
  };

  Movie.prototype.release = function () {
    var waiters = this.waiters;
    this.waiters = [];
    waiters.forEach(function (waiter) {
      waiter();
    });
  };

  Movie.prototype.setReadyState = function (state) {
    // A movie that another took the place of changes the control no more.
    if (state <= this.readyState || this.replaced) return;
    this.readyState = state;
    fire(this.owner, 'OnReadyStateChange', [state]);
    notifyReadyStateChange(this.owner);
    if (state === 4) {
      this.release();
      this.scheduleFsCommands();
    }
  };

  // The bridge has put its callback on the player's element (during the
  // player's tick: what follows waits for the tick to end).
  Movie.prototype.bridgeArrived = function () {
    var self = this;
    queueMicrotask(function () {
      self.answering = true;
      self.takeLabels(self.ask('Labels', [], ''));
      // The calls made meanwhile first: the page's load handlers, which the
      // ready state lets run, find the movie as those calls left it.
      var queue = self.queue;
      self.queue = [];
      queue.forEach(function (call) {
        call();
      });
      self.setReadyState(4);
    });
  };

  // "frame:label,..." with each label encoded.
  Movie.prototype.takeLabels = function (text) {
    var labels = this.labels;
    String(text || '')
      .split(',')
      .forEach(function (entry) {
        var colon = entry.indexOf(':');
        if (colon <= 0) return;
        var label = entry.slice(colon + 1);
        try {
          label = decodeURIComponent(label);
        } catch (e) {
          label = unescape(label);
        }
        var frame = Number(entry.slice(0, colon));
        if (!(frame in labels)) labels[frame] = label;
      });
  };

  // The bridge's answer to `name`; `before` when it does not answer.
  Movie.prototype.ask = function (name, args, before) {
    if (!this.answering) return before;
    try {
      var answer = this.player.__corvane.apply(this.player, [name].concat(args));
      return answer === undefined ? before : answer;
    } catch (e) {
      return before;
    }
  };

  // What changes the movie: now, or once the bridge answers; nothing for
  // a movie that has no bridge.
  Movie.prototype.whenAnswering = function (call) {
    if (this.answering) {
      call();
    } else if (!this.as3) {
      this.queue.push(call);
    }
  };

  Movie.prototype.act = function (name, args) {
    var self = this;
    this.whenAnswering(function () {
      self.ask(name, args);
    });
  };

  // The movie's FSCommands reach the page once the player's tick is over
  // (it takes no call from the page during its tick) and the bridge
  // answers, in the order the movie gave them. Those of a movie that
  // another took the place of before its bridge answered still reach the
  // page, before the other's: the control had delivered them as the movie
  // gave them.
  Movie.prototype.fsCommand = function (command, args) {
    this.fsQueue.push([String(command), String(args)]);
    this.scheduleFsCommands();
  };

  Movie.prototype.scheduleFsCommands = function () {
    var self = this;
    if (this.fsScheduled || this.fsQueue.length === 0) return;
    this.fsScheduled = true;
    queueMicrotask(function () {
      self.fsScheduled = false;
      if (!self.answering && !self.as3 && self.readyState < 4 && !self.replaced) return; // again when it answers
      while (self.fsQueue.length > 0) fire(self.owner, 'FSCommand', self.fsQueue.shift());
    });
  };

  // --- The view: Zoom, Pan, SetZoomRect. ----------------------------------

  Movie.prototype.box = function () {
    return { width: this.viewport.clientWidth, height: this.viewport.clientHeight };
  };

  // The view at `scale`, its offset kept within the zoomed movie.
  Movie.prototype.view = function (scale, x, y) {
    var box = this.box();
    var zoom = this.zoom;
    zoom.scale = Math.min(kMaxZoom, Math.max(1 / kMaxZoom, scale));
    var width = box.width * zoom.scale;
    var height = box.height * zoom.scale;
    zoom.x = width <= box.width ? (width - box.width) / 2 : Math.min(Math.max(x, 0), width - box.width);
    zoom.y = height <= box.height ? (height - box.height) / 2 : Math.min(Math.max(y, 0), height - box.height);
    var style = this.player.style;
    style.width = width + 'px';
    style.height = height + 'px';
    style.left = -zoom.x + 'px';
    style.top = -zoom.y + 'px';
  };

  // Zoom(percent): the view shows percent of what it shows now, about its
  // middle; 0 shows the whole movie again.
  Movie.prototype.zoomBy = function (percent) {
    if (!this.player) return;
    var zoom = this.zoom;
    var box = this.box();
    if (!(percent > 0)) {
      this.zoom = { scale: 1, x: 0, y: 0 };
      var style = this.player.style;
      style.width = '100%';
      style.height = '100%';
      style.left = '0';
      style.top = '0';
      return;
    }
    var scale = (zoom.scale * 100) / percent;
    var factor = scale / zoom.scale;
    this.view(
      scale,
      (zoom.x + box.width / 2) * factor - box.width / 2,
      (zoom.y + box.height / 2) * factor - box.height / 2
    );
  };

  // Pan(x, y, mode): moves the zoomed view by pixels (mode 0) or percent
  // of the view (mode 1), not past the movie's edges.
  Movie.prototype.pan = function (x, y, mode) {
    if (!this.player) return;
    var box = this.box();
    var dx = Number(mode) === 1 ? (box.width * x) / 100 : Number(x);
    var dy = Number(mode) === 1 ? (box.height * y) / 100 : Number(y);
    this.view(this.zoom.scale, this.zoom.x + (dx || 0), this.zoom.y + (dy || 0));
  };

  // SetZoomRect(left, top, right, bottom): the view shows that rectangle
  // of the movie's stage, in twips.
  Movie.prototype.zoomTo = function (left, top, right, bottom) {
    if (!this.player || !this.metadata) return;
    var box = this.box();
    var width = (right - left) / kTwips;
    var height = (bottom - top) / kTwips;
    if (!(width > 0 && height > 0)) return;
    var stage = this.metadata;
    // How the stage sits in the box at scale 1 (shown whole, in the middle).
    var fit = Math.min(box.width / stage.width, box.height / stage.height);
    var scale = Math.min(stage.width / width, stage.height / height);
    var shownX = (box.width - stage.width * fit) / 2;
    var shownY = (box.height - stage.height * fit) / 2;
    var pixel = fit * scale;
    this.view(
      scale,
      shownX * scale + (left / kTwips) * pixel - (box.width - width * pixel) / 2,
      shownY * scale + (top / kTwips) * pixel - (box.height - height * pixel) / 2
    );
  };

  // --- The callbacks on the player's element. -----------------------------
  // The player defines the movie's ExternalInterface callbacks on its own
  // element; the page holds the control, which gets them too. The bridge's
  // is the page side's alone.

  var watchingDefine = function (target, name, descriptor) {
    var result = defineProperty(target, name, descriptor);
    var movie = byPlayer.get(target);
    if (movie) callbackAdded(movie, String(name));
    return result;
  };
  defineProperty(watchingDefine, 'name', { value: 'defineProperty' });
  Object.defineProperty = watchingDefine;

  function callbackAdded(movie, name) {
    if (name === '__corvane') {
      if (!movie.as3) movie.bridgeArrived();
      return;
    }
    var player = movie.player;
    [movie.owner].concat(fallbackOf.get(movie.owner) || []).forEach(function (element) {
      if (element.nodeType !== 1) return;
      defineProperty(element, name, {
        value: function () {
          return player[name].apply(player, arguments);
        },
        configurable: true,
        writable: true,
      });
    });
  }

  // --- The control's methods and properties. ------------------------------

  // A target as the bridge takes it: absolute, from _level0 ("/", "/clip",
  // "clip", "_root.clip", "_level0/clip").
  function absolute(target) {
    var text = String(target === undefined || target === null ? '' : target);
    if (text === '' || text === '/') return '_level0';
    if (/^_root/i.test(text)) return '_level0' + text.slice(5);
    if (text.charAt(0) === '/') return '_level0' + text;
    return /^_level\d+/i.test(text) ? text : '_level0/' + text;
  }
  // A variable's path as the control took it; _root is the page movie's.
  function variablePath(path) {
    var text = String(path);
    return /^_root/i.test(text) ? '_level0' + text.slice(5) : text;
  }
  function frameNumber(frame) {
    var number = Math.floor(Number(frame));
    return isFinite(number) ? number : 0;
  }
  function text(value) {
    return value === undefined || value === null ? null : String(value);
  }
  function isRoot(target) {
    return absolute(target).toLowerCase() === '_level0';
  }
  var kVersionVariable = /(^|[/:.])\$version$/i;

  var methods = {
    Play: function (m) {
      m.act('Play', []);
      if (m.as3 && m.player) m.player.play();
    },
    StopPlay: function (m) {
      m.act('StopPlay', []);
      if (m.as3 && m.player) {
        m.player.pause();
        // The player offers the user to go on; the control did not.
        var button = m.player.shadowRoot && m.player.shadowRoot.getElementById('play-button');
        if (button) button.style.display = 'none';
      }
    },
    Stop: function (m) {
      methods.StopPlay(m);
    },
    Rewind: function (m) {
      m.act('Rewind', []);
    },
    Back: function (m) {
      m.act('Back', []);
    },
    Forward: function (m) {
      m.act('Forward', []);
    },
    GotoFrame: function (m, frame) {
      m.act('GotoFrame', [frameNumber(frame)]);
    },
    IsPlaying: function (m) {
      if (m.as3) return Boolean(m.player && m.player.isPlaying);
      return Boolean(m.ask('IsPlaying', [], false));
    },
    CurrentFrame: function (m) {
      return Number(m.ask('CurrentFrame', [], 0));
    },
    TotalFrames: function (m) {
      return Number(m.ask('TotalFrames', [], m.as3 && m.metadata ? m.metadata.numFrames : 0));
    },
    FrameLoaded: function (m, frame) {
      return frameNumber(frame) < Number(m.ask('FramesLoaded', [], 0));
    },
    PercentLoaded: function (m) {
      return m.readyState >= 3 ? 100 : 0;
    },
    FlashVersion: function () {
      return flashMajor * 65536 + flashMinor;
    },
    SetVariable: function (m, path, value) {
      m.act('SetVariable', [variablePath(path), String(value)]);
    },
    GetVariable: function (m, path) {
      if (kVersionVariable.test(String(path))) return versionText;
      return text(m.ask('GetVariable', [variablePath(path)], null));
    },
    TGotoFrame: function (m, target, frame) {
      m.act('TGotoFrame', [absolute(target), frameNumber(frame)]);
    },
    TGotoLabel: function (m, target, label) {
      var path = absolute(target);
      m.whenAnswering(function () {
        m.ask('TGotoLabel', [path, String(label)]);
        m.gone[path.toLowerCase()] = { label: String(label), frame: m.ask('TCurrentFrame', [path]) };
      });
    },
    TCallFrame: function (m, target, frame) {
      m.act('TCallFrame', [absolute(target), frameNumber(frame)]);
    },
    TCallLabel: function (m, target, label) {
      m.act('TCallLabel', [absolute(target), String(label)]);
    },
    TPlay: function (m, target) {
      m.act('TPlay', [absolute(target)]);
    },
    TStopPlay: function (m, target) {
      m.act('TStopPlay', [absolute(target)]);
    },
    TCurrentFrame: function (m, target) {
      return Number(m.ask('TCurrentFrame', [absolute(target)], 0));
    },
    // The label of the target's frame: the root's from the movie's own
    // labels; another timeline's only where TGotoLabel took it.
    TCurrentLabel: function (m, target) {
      var frame = m.ask('TCurrentFrame', [absolute(target)]);
      if (frame === undefined) return '';
      if (isRoot(target) && m.labels[frame] !== undefined) return m.labels[frame];
      var gone = m.gone[absolute(target).toLowerCase()];
      return gone && gone.frame === frame ? gone.label : '';
    },
    TSetProperty: function (m, target, index, value) {
      m.act('TSetProperty', [absolute(target), Number(index), value]);
    },
    TSetPropertyNum: function (m, target, index, value) {
      m.act('TSetProperty', [absolute(target), Number(index), Number(value)]);
    },
    TGetProperty: function (m, target, index) {
      var value = text(m.ask('TGetProperty', [absolute(target), Number(index)], null));
      return value === null ? '' : value;
    },
    TGetPropertyAsNumber: function (m, target, index) {
      return Number(m.ask('TGetProperty', [absolute(target), Number(index)], NaN));
    },
    TGetPropertyNum: function (m, target, index) {
      return methods.TGetPropertyAsNumber(m, target, index);
    },
    // LoadMovie(layer, url): url as the page's movie's own is taken.
    LoadMovie: function (m, layer, url) {
      var address;
      try {
        address = new URL(String(url), new URL(m.option('base') || m.url() || '', document.baseURI)).href;
      } catch (e) {
        return; // no address: nothing to load
      }
      m.act('LoadMovie', [Math.floor(Number(layer)) || 0, address]);
    },
    Zoom: function (m, percent) {
      m.zoomBy(Number(percent));
    },
    Pan: function (m, x, y, mode) {
      m.pan(Number(x), Number(y), mode);
    },
    SetZoomRect: function (m, left, top, right, bottom) {
      m.zoomTo(Number(left), Number(top), Number(right), Number(bottom));
    },
  };

  // Names that are a property as well as a method of the control:
  // "movie.TotalFrames" reads as the number, "movie.TotalFrames()" calls.
  var alsoProperties = { TotalFrames: true };

  function movieOf(element) {
    var owner = ownerOf(element);
    if (!owner) return null;
    var movie = movies.get(owner);
    if (!movie) {
      movie = new Movie(owner);
      movies.set(owner, movie);
      allMovies.push(movie);
    }
    return movie;
  }

  // A member that a page sets on an element that is no control is the
  // page's own, as before.
  function ownProperty(element, name, value) {
    defineProperty(element, name, { value: value, writable: true, enumerable: true, configurable: true });
  }

  var properties = {
    ReadyState: {
      get: function (m) {
        return m.readyState;
      },
    },
    readyState: {
      get: function (m) {
        return m.readyState;
      },
    },
    Playing: {
      get: function (m) {
        return methods.IsPlaying(m);
      },
      set: function (m, value) {
        (value && !/^(false|0)$/i.test(String(value)) ? methods.Play : methods.StopPlay)(m);
      },
    },
    FrameNum: {
      get: function (m) {
        return methods.CurrentFrame(m);
      },
      set: function (m, value) {
        methods.GotoFrame(m, value);
      },
    },
    Movie: {
      get: function (m) {
        return m.url() || '';
      },
      set: function (m, value) {
        m.replaceMovie(String(value));
      },
    },
    Loop: {
      get: function (m) {
        return !isOff(m.option('loop'));
      },
    },
    Menu: {
      get: function (m) {
        return !isOff(m.option('menu'));
      },
    },
    Quality2: {
      get: function (m) {
        return m.option('quality') || 'High';
      },
    },
    Scale: {
      get: function (m) {
        return m.option('scale') || 'ShowAll';
      },
    },
    SAlign: {
      get: function (m) {
        return m.option('salign') || '';
      },
    },
    WMode: {
      get: function (m) {
        return m.option('wmode') || 'Window';
      },
    },
    BGColor: {
      get: function (m) {
        return m.option('bgcolor') || '';
      },
    },
    Base: {
      get: function (m) {
        return m.option('base') || '';
      },
    },
    FlashVars: {
      get: function (m) {
        return m.option('FlashVars') || '';
      },
    },
  };

  // Movie = url: the control loads another movie in place of its own.
  Movie.prototype.replaceMovie = function (url) {
    var owner = this.owner;
    if (owner.tagName === 'EMBED') {
      owner.setAttribute('src', url);
    } else {
      var param = null;
      for (var child = owner.firstElementChild; child; child = child.nextElementSibling) {
        if (child.tagName === 'PARAM' && /^(movie|src)$/i.test(child.getAttribute('name') || '')) param = child;
      }
      if (param) param.setAttribute('value', url);
      else owner.setAttribute('data', url);
    }
    if (!this.player) return;
    var viewport = this.viewport;
    if (viewport.parentNode) viewport.parentNode.removeChild(viewport);
    // What the movie gave stays given; what waited for it, for its bridge
    // (the page's calls) or its readiness (the window's load), waits no
    // more.
    this.replaced = true;
    this.queue = [];
    this.scheduleFsCommands();
    this.release();
    var fresh = new Movie(owner);
    movies.set(owner, fresh);
    allMovies.push(fresh);
    fresh.start();
  };

  function defineInterface(prototype) {
    Object.keys(methods).forEach(function (name) {
      define(prototype, name, {
        get: function () {
          var m = movieOf(this);
          if (!m) return undefined;
          var call = function () {
            return methods[name].apply(null, [m].concat(Array.prototype.slice.call(arguments)));
          };
          if (alsoProperties[name])
            call.valueOf = call.toString = function () {
              return methods[name](m);
            };
          return call;
        },
        set: function (value) {
          ownProperty(this, name, value);
        },
      });
    });
    Object.keys(properties).forEach(function (name) {
      var property = properties[name];
      define(prototype, name, {
        get: function () {
          var m = movieOf(this);
          return m ? property.get(m) : undefined;
        },
        set: function (value) {
          var m = movieOf(this);
          if (m && property.set) {
            property.set(m, value);
          } else if (!m) {
            ownProperty(this, name, value);
          }
        },
      });
    });
  }
  defineInterface(HTMLObjectElement.prototype);
  defineInterface(HTMLEmbedElement.prototype);

  // --- Events: FSCommand, OnReadyStateChange, OnProgress. -----------------
  // An event of the control reaches, in this order: the page's
  // <script for=ID event="Name(a, b)"> handlers, which this engine does not
  // run by itself; handlers given with attachEvent("Name", f); and the
  // global function ID_Name, which a VBScript "Sub ID_Name" becomes. The
  // FSCommand event goes to ID_DoFSCommand instead where there is no
  // ID_FSCommand: the publish templates' stub for the original's engine
  // calls it, other browsers' plugins called it directly. ID is the
  // control's id or name, or its inner <embed>'s name, in any letter case.

  var compiledScripts = new WeakSet();
  var scriptHandlers = {}; // id -> event name, lower case -> [handler]
  var attached = new WeakMap(); // control -> event name, lower case -> [handler]

  function compileScripts() {
    Array.prototype.forEach.call(document.querySelectorAll('script[for][event]'), function (script) {
      if (compiledScripts.has(script)) return;
      compiledScripts.add(script);
      var language = (script.getAttribute('language') || script.getAttribute('type') || '').toLowerCase();
      if (language && !/javascript|jscript|ecmascript/.test(language)) return;
      var event = /^\s*([A-Za-z_$][\w$]*)\s*(?:\(([^)]*)\))?\s*;?\s*$/.exec(script.getAttribute('event'));
      if (!event) return;
      var parameters = (event[2] || '')
        .split(',')
        .map(function (p) {
          return p.trim();
        })
        .filter(Boolean);
      var handler;
      try {
        handler = Function.apply(null, parameters.concat([script.text]));
      } catch (e) {
        return;
      }
      var id = script.getAttribute('for').trim().toLowerCase();
      var byEvent = scriptHandlers[id] || (scriptHandlers[id] = {});
      (byEvent[event[1].toLowerCase()] || (byEvent[event[1].toLowerCase()] = [])).push(handler);
    });
  }

  function namesOf(owner) {
    var names = [];
    [owner].concat(fallbackOf.get(owner) || []).forEach(function (element) {
      if (element.nodeType !== 1) return;
      ['id', 'name'].forEach(function (attribute) {
        var name = element.getAttribute(attribute);
        if (name && names.indexOf(name) < 0) names.push(name);
      });
    });
    return names;
  }

  function fire(owner, event, args) {
    compileScripts();
    var key = event.toLowerCase();
    var called = [];
    function call(handler, self) {
      if (typeof handler !== 'function' || called.indexOf(handler) >= 0) return;
      called.push(handler);
      guarded(handler, self, args);
    }
    var names = namesOf(owner);
    names.forEach(function (name) {
      ((scriptHandlers[name.toLowerCase()] || {})[key] || []).forEach(function (handler) {
        call(handler, owner);
      });
    });
    ((attached.get(owner) || {})[key] || []).slice().forEach(function (handler) {
      call(handler, window);
    });
    names.forEach(function (name) {
      var stub = globalFunction(name + '_' + event);
      if (stub) {
        call(stub, window);
      } else if (key === 'fscommand') {
        call(globalFunction(name + '_DoFSCommand'), window);
      }
    });
  }

  // The page's global function `name`, in any letter case: the original's
  // engine bound "Sub Movie_FSCommand" to the control "movie".
  function globalFunction(name) {
    if (typeof window[name] === 'function') return window[name];
    var lower = name.toLowerCase();
    var keys = Object.keys(window);
    for (var i = 0; i < keys.length; ++i) {
      if (keys[i].toLowerCase() === lower && typeof window[keys[i]] === 'function') return window[keys[i]];
    }
    return null;
  }

  // The element's own readystatechange, as the original's engine gave it
  // for a control: the event, and an onreadystatechange that the page set.
  function notifyReadyStateChange(owner) {
    owner.dispatchEvent(new Event('readystatechange'));
    if (typeof owner.onreadystatechange === 'function') guarded(owner.onreadystatechange, owner, [window.event]);
  }

  // attachEvent("FSCommand", f) and the other events of the control, on a
  // control; any other event as before.
  var kControlEvents = /^(fscommand|onreadystatechange|onprogress|flashcall)$/i;
  [HTMLObjectElement.prototype, HTMLEmbedElement.prototype].forEach(function (prototype) {
    ['attachEvent', 'detachEvent'].forEach(function (verb) {
      if (typeof Element.prototype[verb] !== 'function') return;
      define(prototype, verb, {
        writable: true,
        value: function (name, handler) {
          var m = kControlEvents.test(String(name)) ? movieOf(this) : null;
          if (!m) return Element.prototype[verb].apply(this, arguments);
          var byEvent = attached.get(m.owner);
          if (!byEvent) attached.set(m.owner, (byEvent = {}));
          var list = byEvent[String(name).toLowerCase()] || (byEvent[String(name).toLowerCase()] = []);
          var at = list.indexOf(handler);
          if (verb === 'attachEvent' && at < 0 && typeof handler === 'function') list.push(handler);
          if (verb === 'detachEvent' && at >= 0) list.splice(at, 1);
          return verb === 'attachEvent' ? true : undefined;
        },
      });
    });
  });

  // --- One element: the control, whatever the page reaches it by. ---------

  // The control's fallback content leaves the document, but for its
  // <param>s and the view; an element of it that a script held still
  // reaches the control.
  function takeFallback(owner) {
    if (owner.tagName !== 'OBJECT') return;
    var movie = movieOf(owner);
    var taken = fallbackOf.get(owner) || [];
    Array.prototype.slice.call(owner.childNodes).forEach(function (node) {
      if (node === movie.viewport || (node.nodeType === 1 && node.tagName === 'PARAM')) return;
      owner.removeChild(node);
      taken.push(node);
      if (node.nodeType === 1) {
        fallbackOwners.set(node, owner);
        Array.prototype.forEach.call(node.querySelectorAll('embed, object'), function (inner) {
          fallbackOwners.set(inner, owner);
          taken.push(inner);
        });
      }
    });
    fallbackOf.set(owner, taken);
  }

  // document[name] reaches a control by its id or name, as the original's
  // engine gave every control. This engine leaves an <object> that shows
  // its fallback content (here, the player) out of the document's names.
  var namedControls = {}; // name -> [control]
  function nameControl(owner) {
    namesOf(owner).forEach(function (name) {
      var list = namedControls[name] || (namedControls[name] = []);
      if (list.indexOf(owner) < 0) list.push(owner);
    });
    exposeNames();
  }
  // A name is defined once the engine no longer has it (it may have it
  // while the page is parsed, and then refuses another definition).
  var exposed = {};
  function exposeNames() {
    Object.keys(namedControls).forEach(function (name) {
      if (exposed[name] || name in Document.prototype || document[name] !== undefined) return;
      var list = namedControls[name];
      try {
        define(document, name, {
          get: function () {
            var shown = list.filter(function (control) {
              return control.isConnected;
            });
            return shown.length ? shown[0] : undefined;
          },
          set: function (value) {
            defineProperty(document, name, { value: value, writable: true, configurable: true });
          },
        });
        exposed[name] = true;
      } catch (e) {
        // The engine still has the name; tried again at the next look.
      }
    });
  }
  document.addEventListener('DOMContentLoaded', exposeNames, true);
  window.addEventListener('load', exposeNames, true);

  // The controls under `root`, seen as they come.
  function scan(root) {
    if (root.nodeType !== 1) return;
    var found = [];
    if (root.matches('object, embed')) found.push(root);
    Array.prototype.push.apply(found, root.querySelectorAll('object, embed'));
    found.forEach(function (element) {
      var owner = ownerOf(element);
      if (!owner || !owner.isConnected) return;
      movieOf(owner);
      takeFallback(owner);
      nameControl(owner);
      if (started) movieOf(owner).start();
    });
  }

  new MutationObserver(function (records) {
    records.forEach(function (record) {
      if (record.type === 'childList') {
        Array.prototype.forEach.call(record.addedNodes, scan);
        // Children added to a control (its <param>s, its fallback).
        if (record.target.nodeType === 1 && record.target.closest('object')) scan(record.target.closest('object'));
      } else if (record.type === 'attributes') {
        scan(record.target);
      }
    });
  }).observe(document, {
    childList: true,
    subtree: true,
    attributes: true,
    attributeFilter: ['classid', 'type', 'data', 'src'],
  });

  // document.embeds lists a control in place of the <embed> that it took
  // out of the document.
  var embedsOf = Object.getOwnPropertyDescriptor(Document.prototype, 'embeds');
  if (embedsOf && embedsOf.get) {
    define(Document.prototype, 'embeds', {
      get: function () {
        var native = embedsOf.get.call(this);
        if (this !== document) return native;
        var list = [];
        Array.prototype.forEach.call(document.querySelectorAll('embed, object'), function (element) {
          var taken = (fallbackOf.get(element) || []).some(function (node) {
            return node.tagName === 'EMBED';
          });
          if (element.tagName === 'EMBED' || taken) list.push(element);
        });
        var named = {};
        list.forEach(function (element, index) {
          list[index] = element;
          namesOf(element).forEach(function (name) {
            if (!(name in named)) named[name] = element;
          });
        });
        Object.keys(named).forEach(function (name) {
          if (!/^\d+$/.test(name)) list[name] = named[name];
        });
        list.item = function (index) {
          return list[index] || null;
        };
        list.namedItem = function (name) {
          return named[name] || null;
        };
        return list;
      },
    });
  }

  // --- Start. -------------------------------------------------------------

  scan(document.documentElement || document);
  requestAnimationFrame(function () {
    requestAnimationFrame(function () {
      started = true;
      scan(document.documentElement);
      allMovies.slice().forEach(function (movie) {
        movie.start();
      });
    });
  });

  // The window's load event waits until the page's movies answer, as the
  // original's engine waited for its controls, which loaded from the disk
  // with the page (kHoldLoadMs at most).
  var loadReleased = false;
  window.addEventListener(
    'load',
    function (event) {
      if (loadReleased) return;
      var waiting = allMovies.filter(function (m) {
        return m.url() && m.readyState < 4 && !m.hasFailed && m.owner.isConnected && movies.get(m.owner) === m;
      });
      if (waiting.length === 0) return;
      event.stopImmediatePropagation();
      var count = waiting.length;
      function release() {
        if (loadReleased) return;
        loadReleased = true;
        window.dispatchEvent(new Event('load'));
      }
      waiting.forEach(function (m) {
        m.waiters.push(function () {
          if (--count === 0) release();
        });
      });
      setTimeout(release, kHoldLoadMs);
    },
    true
  );
});
