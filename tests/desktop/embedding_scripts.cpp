/*
 * Keeps the JavaScript of several old Flash embedding libraries as text and hands out one of them
 * by name. Nothing here runs the scripts: their code takes effect in the page they are put into,
 * where they read the plugin description from navigator.plugins, or ask an ActiveXObject where the
 * page offers no plugins, and then write or build the movie's element. Each finished text also has
 * a function whose name ends in Major and which answers the major version its library read, so a
 * page can compare the libraries' detection. Some texts are joined from pieces that call each
 * other's functions, and such pieces work only together, in one page.
 */
#include "tests/desktop/embedding_scripts.h"

#include <map>

namespace corvane_test {
namespace {

// FlashObject 1.1: the version is the one character before the plugin
// description's "." (or the highest ProgID from 9 down); write() puts an
// <embed> (the plugin branch) with the movie's id as id and name into the
// element, or leaves its content where the version is too old.
constexpr char kFlashObject[] = R"js(
function FlashObject(swf, id, width, height, version, colour) {
  this.swf = swf; this.id = id; this.width = width; this.height = height;
  this.version = version; this.bgcolor = colour; this.params = {}; this.variables = {};
}
FlashObject.prototype.addParam = function (name, value) { this.params[name] = value; };
FlashObject.prototype.addVariable = function (name, value) { this.variables[name] = value; };
FlashObject.prototype.getFlashVersion = function () {
  var version = 0;
  if (navigator.plugins && navigator.plugins['Shockwave Flash']) {
    var d = navigator.plugins['Shockwave Flash'].description;
    version = parseInt(d.charAt(d.indexOf('.') - 1), 10);
  } else if (window.ActiveXObject) {
    for (var i = 9; i > 2; i--) {
      try { new ActiveXObject('ShockwaveFlash.ShockwaveFlash.' + i); version = i; break; } catch (e) {}
    }
  }
  return version;
};
FlashObject.prototype.getHTML = function () {
  var html = '<embed type="application/x-shockwave-flash" src="' + this.swf + '" width="' + this.width +
             '" height="' + this.height + '" id="' + this.id + '" name="' + this.id + '" bgcolor="' + this.bgcolor + '"';
  for (var p in this.params) html += ' ' + p + '="' + this.params[p] + '"';
  var vars = [];
  for (var v in this.variables) vars.push(v + '=' + escape(this.variables[v]));
  if (vars.length) html += ' flashvars="' + vars.join('&') + '"';
  return html + '></embed>';
};
FlashObject.prototype.write = function (elementId) {
  if (this.getFlashVersion() >= this.version) document.getElementById(elementId).innerHTML = this.getHTML();
};
function FlashObjectMajor() { return new FlashObject('', '', 0, 0, 0, '').getFlashVersion(); }
)js";

// fpi 1.3.5: the same one character, read as a number from there; ProgIDs
// counted up from 3 for the original's engine. The page writes its movie
// itself when the version will do.
constexpr char kFpi[] = R"js(
var fpi = { version: 0 };
fpi.inspect = function () {
  if (navigator.plugins && navigator.plugins.length > 0 && navigator.plugins['Shockwave Flash']) {
    var d = navigator.plugins['Shockwave Flash'].description;
    fpi.version = parseInt(d.substring(d.indexOf('.') - 1), 10);
  } else if (window.ActiveXObject) {
    for (var i = 3; i < 10; i++) {
      try { new ActiveXObject('ShockwaveFlash.ShockwaveFlash.' + i); fpi.version = i; } catch (e) { break; }
    }
  }
  return fpi.version;
};
function FpiMajor() { return fpi.inspect(); }
)js";

// SWFObject 1.5: the description with its first letters and blanks taken
// away, " r" made a ".", split on "."; write() puts an <embed> (where the
// browser has plugins) with the id as id and name into the element, when
// the version will do.
constexpr char kSwfObject15[] = R"js(
if (typeof deconcept == 'undefined') var deconcept = {};
deconcept.PlayerVersion = function (parts) {
  this.major = parts[0] != null ? parseInt(parts[0], 10) : 0;
  this.minor = parts[1] != null ? parseInt(parts[1], 10) : 0;
  this.rev = parts[2] != null ? parseInt(parts[2], 10) : 0;
};
deconcept.PlayerVersion.prototype.versionIsValid = function (wanted) {
  if (this.major < wanted.major) return false;
  if (this.major > wanted.major) return true;
  if (this.minor < wanted.minor) return false;
  if (this.minor > wanted.minor) return true;
  return this.rev >= wanted.rev;
};
deconcept.SWFObjectUtil = {
  getPlayerVersion: function () {
    var version = new deconcept.PlayerVersion([0, 0, 0]);
    if (navigator.plugins && navigator.mimeTypes.length) {
      var plugin = navigator.plugins['Shockwave Flash'];
      if (plugin && plugin.description) {
        version = new deconcept.PlayerVersion(
            plugin.description.replace(/([a-zA-Z]|\s)+/, '').replace(/(\s+r|\s+b[0-9]+)/, '.').split('.'));
      }
    } else {
      try {
        var control = new ActiveXObject('ShockwaveFlash.ShockwaveFlash.7');
        version = new deconcept.PlayerVersion(control.GetVariable('$version').split(' ')[1].split(','));
      } catch (e) {}
    }
    return version;
  }
};
deconcept.SWFObject = function (swf, id, width, height, version, colour) {
  this.attributes = { swf: swf, id: id, width: width, height: height, bgcolor: colour };
  this.wanted = new deconcept.PlayerVersion(String(version).split('.'));
  this.installedVer = deconcept.SWFObjectUtil.getPlayerVersion();
  this.params = {}; this.variables = {};
};
deconcept.SWFObject.prototype = {
  addParam: function (name, value) { this.params[name] = value; },
  addVariable: function (name, value) { this.variables[name] = value; },
  getAttribute: function (name) { return this.attributes[name]; },
  getVariablePairs: function () {
    var pairs = [];
    for (var key in this.variables) pairs.push(key + '=' + this.variables[key]);
    return pairs;
  },
  getSWFHTML: function () {
    var a = this.attributes;
    var html = '';
    if (navigator.plugins && navigator.mimeTypes && navigator.mimeTypes.length) {
      html = '<embed type="application/x-shockwave-flash" src="' + a.swf + '" width="' + a.width + '" height="' +
             a.height + '" style="" id="' + a.id + '" name="' + a.id + '" bgcolor="' + a.bgcolor + '" ';
      for (var key in this.params) html += key + '="' + this.params[key] + '" ';
      var pairs = this.getVariablePairs().join('&');
      if (pairs.length > 0) html += 'flashvars="' + pairs + '"';
      html += '/>';
    } else {
      html = '<object id="' + a.id + '" classid="clsid:D27CDB6E-AE6D-11cf-96B8-444553540000" width="' + a.width +
             '" height="' + a.height + '" style=""><param name="movie" value="' + a.swf + '" /></object>';
    }
    return html;
  },
  write: function (elementId) {
    if (!this.installedVer.versionIsValid(this.wanted)) return false;
    document.getElementById(elementId).innerHTML = this.getSWFHTML();
    return true;
  }
};
var SWFObject = deconcept.SWFObject;
function SwfObject15Major() { return deconcept.SWFObjectUtil.getPlayerVersion().major; }
)js";

// SWFObject 2.x: the description's last two words ("29.0 r0"); embedSWF
// waits for the document's DOMContentLoaded, then, where the version will
// do, replaces the element with an <object type data> made by script (the
// branch of browsers other than the original's) and, from 2.2, calls back
// with {success, id, ref}. registerObject takes a static <object> as it
// is; getObjectById answers the <object> that has SetVariable, else the
// inner one.
constexpr char kSwfObject2[] = R"js(
var swfobject = function () {
  var UNDEF = 'undefined', OBJECT = 'object', SHOCKWAVE_FLASH = 'Shockwave Flash';
  var FLASH_MIME_TYPE = 'application/x-shockwave-flash';
  var win = window, doc = document, nav = navigator;
  var domLoadFns = [], isDomLoaded = false, regObjArr = [];
  var ua = function () {
    var pv = [0, 0, 0], d = null;
    if (typeof nav.plugins != UNDEF && typeof nav.plugins[SHOCKWAVE_FLASH] == OBJECT) {
      d = nav.plugins[SHOCKWAVE_FLASH].description;
      if (d) {
        d = d.replace(/^.*\s+(\S+\s+\S+$)/, '$1');
        pv[0] = parseInt(d.replace(/^(.*)\..*$/, '$1'), 10);
        pv[1] = parseInt(d.replace(/^.*\.(.*)\s.*$/, '$1'), 10);
        pv[2] = /r/.test(d) ? parseInt(d.replace(/^.*r(.*)$/, '$1'), 10) : 0;
      }
    } else if (typeof win.ActiveXObject != UNDEF) {
      try {
        var control = new ActiveXObject('ShockwaveFlash.ShockwaveFlash');
        d = control.GetVariable('$version').split(' ')[1].split(',');
        pv = [parseInt(d[0], 10), parseInt(d[1], 10), parseInt(d[2], 10)];
      } catch (e) {}
    }
    return { w3: typeof doc.getElementById != UNDEF, pv: pv };
  }();
  function onDomLoad() {
    if (isDomLoaded) return;
    isDomLoaded = true;
    for (var i = 0; i < domLoadFns.length; i++) domLoadFns[i]();
  }
  if (doc.readyState == 'complete') onDomLoad(); else doc.addEventListener('DOMContentLoaded', onDomLoad, false);
  function addDomLoadEvent(fn) { if (isDomLoaded) fn(); else domLoadFns.push(fn); }
  function hasPlayerVersion(rv) {
    var pv = ua.pv, v = rv.split('.');
    v[0] = parseInt(v[0], 10); v[1] = parseInt(v[1], 10) || 0; v[2] = parseInt(v[2], 10) || 0;
    return pv[0] > v[0] || (pv[0] == v[0] && pv[1] > v[1]) || (pv[0] == v[0] && pv[1] == v[1] && pv[2] >= v[2]);
  }
  function createSWF(attObj, parObj, id) {
    var el = doc.getElementById(id);
    if (!el) return null;
    var o = doc.createElement(OBJECT);
    o.setAttribute('type', FLASH_MIME_TYPE);
    for (var m in attObj) {
      if (m.toLowerCase() == 'styleclass') o.setAttribute('class', attObj[m]);
      else if (m.toLowerCase() != 'classid') o.setAttribute(m, attObj[m]);
    }
    for (var n in parObj) {
      if (n.toLowerCase() != 'movie') {
        var p = doc.createElement('param');
        p.setAttribute('name', n);
        p.setAttribute('value', parObj[n]);
        o.appendChild(p);
      }
    }
    el.parentNode.replaceChild(o, el);
    return o;
  }
  function getObjectById(objectIdStr) {
    var r = null, o = doc.getElementById(objectIdStr);
    if (o && o.nodeName == 'OBJECT') {
      if (typeof o.SetVariable != UNDEF) {
        r = o;
      } else {
        var n = o.getElementsByTagName(OBJECT)[0];
        if (n) r = n;
      }
    }
    return r;
  }
  return {
    registerObject: function (objectIdStr, swfVersionStr) {
      regObjArr.push({ id: objectIdStr, swfVersion: swfVersionStr });
    },
    embedSWF: function (swfUrlStr, replaceElemIdStr, widthStr, heightStr, swfVersionStr, xiSwfUrlStr, flashvarsObj,
                        parObj, attObj, callbackFn) {
      var callbackObj = { success: false, id: replaceElemIdStr };
      addDomLoadEvent(function () {
        if (ua.w3 && hasPlayerVersion(swfVersionStr)) {
          var att = {};
          for (var i in attObj || {}) att[i] = attObj[i];
          att.data = swfUrlStr; att.width = widthStr + ''; att.height = heightStr + '';
          var par = {};
          for (var j in parObj || {}) par[j] = parObj[j];
          if (flashvarsObj) {
            var pairs = [];
            for (var k in flashvarsObj) pairs.push(k + '=' + flashvarsObj[k]);
            par.flashvars = pairs.join('&');
          }
          var obj = createSWF(att, par, replaceElemIdStr);
          if (att.id == replaceElemIdStr) callbackObj.id = replaceElemIdStr;
          callbackObj.success = true;
          callbackObj.ref = obj;
        }
        if (SWFOBJECT_CALLS_BACK && callbackFn) callbackFn(callbackObj);
      });
    },
    getObjectById: function (objectIdStr) { return ua.w3 ? getObjectById(objectIdStr) : null; },
    hasFlashPlayerVersion: hasPlayerVersion,
    getFlashPlayerVersion: function () { return { major: ua.pv[0], minor: ua.pv[1], release: ua.pv[2] }; }
  };
}();
function SwfObject2Major() { return swfobject.getFlashPlayerVersion().major; }
)js";

// UFO 3.20: the description's last two words, as SWFObject 2 reads them;
// create() hides the element, waits until it is there and the document's
// body too (polling), then writes an <embed> with the movie's id and name
// into it and shows it.
constexpr char kUfo[] = R"js(
var UFO = {
  foList: {}, fv: [0, 0], pluginType: '',
  create: function (FO, id) {
    UFO.getFlashVersion();
    UFO.foList[id] = FO;
    UFO.createCSS('#' + id, 'visibility: hidden');
    var timer = setInterval(function () {
      if (document.body != null && document.getElementById(id) != null) {
        clearInterval(timer);
        UFO.main(id);
      }
    }, 250);
  },
  main: function (id) {
    var FO = UFO.foList[id];
    if (UFO.hasFlashVersion(parseInt(FO.majorversion, 10), parseInt(FO.build, 10))) UFO.writeSWF(id);
    UFO.createCSS('#' + id, 'visibility: visible');
  },
  createCSS: function (selector, declaration) {
    var style = document.createElement('style');
    style.appendChild(document.createTextNode(selector + ' { ' + declaration + ' }'));
    document.getElementsByTagName('head')[0].appendChild(style);
  },
  getFlashVersion: function () {
    if (UFO.fv[0] != 0) return;
    if (navigator.plugins && typeof navigator.plugins['Shockwave Flash'] == 'object') {
      UFO.pluginType = 'npapi';
      var d = navigator.plugins['Shockwave Flash'].description;
      if (typeof d != 'undefined') {
        d = d.replace(/^.*\s+(\S+\s+\S+$)/, '$1');
        var major = parseInt(d.replace(/^(.*)\..*$/, '$1'), 10);
        var release = /r/.test(d) ? parseInt(d.replace(/^.*r(.*)$/, '$1'), 10) : 0;
        UFO.fv = [major, release];
      }
    } else if (window.ActiveXObject) {
      UFO.pluginType = 'ax';
      try {
        var d2 = new ActiveXObject('ShockwaveFlash.ShockwaveFlash').GetVariable('$version');
        d2 = d2.split(' ')[1].split(',');
        UFO.fv = [parseInt(d2[0], 10), parseInt(d2[2], 10)];
      } catch (e) {}
    }
  },
  hasFlashVersion: function (major, release) {
    return UFO.fv[0] > major || (UFO.fv[0] == major && UFO.fv[1] >= release);
  },
  writeSWF: function (id) {
    var FO = UFO.foList[id];
    var html = '<embed type="application/x-shockwave-flash" src="' + FO.movie + '" width="' + FO.width + '" height="' +
               FO.height + '"';
    if (FO.id) html += ' id="' + FO.id + '"';
    if (FO.name) html += ' name="' + FO.name + '"';
    var options = ['play', 'loop', 'menu', 'quality', 'scale', 'salign', 'wmode', 'bgcolor', 'base', 'flashvars'];
    for (var i = 0; i < options.length; i++) {
      if (typeof FO[options[i]] != 'undefined') html += ' ' + options[i] + '="' + FO[options[i]] + '"';
    }
    document.getElementById(id).innerHTML = html + '></embed>';
  }
};
function UfoMajor() { UFO.getFlashVersion(); return UFO.fv[0]; }
)js";

// The detection kit of the same time (AC_OETags): GetSwfVer takes the
// description's third word ("29.0") and its fourth ("r0"); ControlVersion
// asks the original's control for "$version". DetectFlashVer(major,
// minor, revision) says whether the version will do.
constexpr char kDetectFlashVer[] = R"js(
var isIE = (navigator.appVersion.indexOf('MSIE') != -1) ? true : false;
var isWin = (navigator.appVersion.toLowerCase().indexOf('win') != -1) ? true : false;
var isOpera = (navigator.userAgent.indexOf('Opera') != -1) ? true : false;
function ControlVersion() {
  var version;
  try { version = new ActiveXObject('ShockwaveFlash.ShockwaveFlash.7').GetVariable('$version'); } catch (e) {}
  if (!version) {
    try { new ActiveXObject('ShockwaveFlash.ShockwaveFlash.6'); version = 'WIN 6,0,21,0'; } catch (e) {}
  }
  return version || -1;
}
function GetSwfVer() {
  var flashVer = -1;
  if (navigator.plugins != null && navigator.plugins.length > 0) {
    if (navigator.plugins['Shockwave Flash 2.0'] || navigator.plugins['Shockwave Flash']) {
      var swVer2 = navigator.plugins['Shockwave Flash 2.0'] ? ' 2.0' : '';
      var flashDescription = navigator.plugins['Shockwave Flash' + swVer2].description;
      var descArray = flashDescription.split(' ');
      var tempArrayMajor = descArray[2].split('.');
      var versionMajor = tempArrayMajor[0];
      var versionMinor = tempArrayMajor[1];
      var versionRevision = descArray[3];
      if (versionRevision == '') versionRevision = descArray[4];
      if (versionRevision[0] == 'd') versionRevision = versionRevision.substring(1);
      else if (versionRevision[0] == 'r') versionRevision = versionRevision.substring(1);
      flashVer = versionMajor + '.' + versionMinor + '.' + versionRevision;
    }
  } else if (isIE && isWin && !isOpera) {
    flashVer = ControlVersion();
  }
  return flashVer;
}
function DetectFlashVer(reqMajorVer, reqMinorVer, reqRevision) {
  var versionStr = GetSwfVer();
  if (versionStr == -1) return false;
  var versionArray = versionStr.indexOf(',') >= 0 ? versionStr.split(' ')[1].split(',') : versionStr.split('.');
  var versionMajor = versionArray[0], versionMinor = versionArray[1], versionRevision = versionArray[2];
  if (versionMajor > parseFloat(reqMajorVer)) return true;
  if (versionMajor == parseFloat(reqMajorVer)) {
    if (versionMinor > parseFloat(reqMinorVer)) return true;
    if (versionMinor == parseFloat(reqMinorVer)) return versionRevision >= parseFloat(reqRevision);
  }
  return false;
}
function ActiveContentMajor() { return parseInt(String(GetSwfVer()).split('.')[0], 10); }
)js";

// AC_RunActiveContent: AC_FL_RunContent's arguments sorted into the
// <object>'s attributes, its params and the <embed>'s attributes (the
// movie's name without ".swf", which it adds), then written with
// document.write. 1.0 writes the <object> with the <embed> inside for
// every browser; 1.7 writes the <object> alone for the original's engine
// and the <embed> alone for others, which has the movie's name but no id.
constexpr char kActiveContentArgs[] = R"js(
function AC_AddExtension(src, ext) {
  return src.indexOf('?') != -1 ? src.replace(/\?/, ext + '?') : src + ext;
}
function AC_GetArgs(args, ext, srcParamName, classid, mimeType) {
  var ret = { embedAttrs: {}, params: {}, objAttrs: {} };
  for (var i = 0; i < args.length; i = i + 2) {
    var currArg = args[i].toLowerCase();
    switch (currArg) {
      case 'classid': break;
      case 'pluginspage': ret.embedAttrs[args[i]] = args[i + 1]; break;
      case 'src': case 'movie':
        args[i + 1] = AC_AddExtension(args[i + 1], ext);
        ret.embedAttrs['src'] = args[i + 1];
        ret.params[srcParamName] = args[i + 1];
        break;
      case 'width': case 'height': case 'align': case 'vspace': case 'hspace': case 'class': case 'title':
      case 'accesskey': case 'name': case 'tabindex':
        ret.embedAttrs[args[i]] = ret.objAttrs[args[i]] = args[i + 1];
        break;
      case 'id': case 'codebase': case 'onafterupdate': case 'onbeforeupdate':
        ret.objAttrs[args[i]] = args[i + 1];
        break;
      default:
        ret.embedAttrs[args[i]] = ret.params[args[i]] = args[i + 1];
    }
  }
  ret.objAttrs['classid'] = classid;
  if (mimeType) ret.embedAttrs['type'] = mimeType;
  return ret;
}
function AC_FL_RunContent() {
  var ret = AC_GetArgs(arguments, '.swf', 'movie', 'clsid:d27cdb6e-ae6d-11cf-96b8-444553540000',
                       'application/x-shockwave-flash');
  AC_Generateobj(ret.objAttrs, ret.params, ret.embedAttrs);
}
)js";

// The writing half of version 1.0: AC_FL_RunContent in kActiveContentArgs sorts the arguments and
// then calls this AC_Generateobj, which that piece does not define itself. For example, the
// arguments 'src', 'movie', 'width', '240' become an object with width 240 and the classid, a
// param named movie with the value movie.swf, and inside the object an embed with src movie.swf,
// width 240 and the MIME type. An 'id' argument reaches the object alone, a 'name' both elements.
// As document.write puts the markup where the running script stands, the call belongs in the page
// while it is being parsed; after loading it would replace the whole document.
constexpr char kActiveContent10Write[] = R"js(
function AC_Generateobj(objAttrs, params, embedAttrs) {
  var str = '<object ';
  for (var i in objAttrs) str += i + '="' + objAttrs[i] + '" ';
  str += '>';
  for (var j in params) str += '<param name="' + j + '" value="' + params[j] + '" /> ';
  str += '<embed ';
  for (var k in embedAttrs) str += k + '="' + embedAttrs[k] + '" ';
  str += ' ></embed></object>';
  document.write(str);
}
)js";

// Defines the same AC_Generateobj as the 1.0 piece, so a script may hold just one of the two: with
// both, the later declaration would win without any error. It reads isIE, isWin and isOpera, which
// kDetectFlashVer sets once when the script is run; without that piece the call ends in a
// ReferenceError and nothing is written. A browser whose appVersion lacks MSIE gets the embed
// alone. The params are not lost there, since AC_GetArgs puts an argument it does not know, such
// as 'quality', into the embed's attributes as well; an 'id' argument, however, goes to the
// object's attributes and so is dropped in this branch.
constexpr char kActiveContent17Write[] = R"js(
function AC_Generateobj(objAttrs, params, embedAttrs) {
  var str = '';
  if (isIE && isWin && !isOpera) {
    str += '<object ';
    for (var i in objAttrs) str += i + '="' + objAttrs[i] + '" ';
    str += '>';
    for (var j in params) str += '<param name="' + j + '" value="' + params[j] + '" /> ';
    str += '</object>';
  } else {
    str += '<embed ';
    for (var k in embedAttrs) str += k + '="' + embedAttrs[k] + '" ';
    str += '> </embed>';
  }
  document.write(str);
}
)js";

}  // namespace

// Answers the bare JavaScript, without a script element around it, so the caller has to wrap it or
// serve it as a file of its own. The name must match one of the header's script constants exactly,
// letter case included. An unknown name is no error here but gives an empty string, and the page
// would then fail only later, when it calls a function that was never defined. The result is a
// copy, which the caller may change or extend without touching the text that later calls get.
std::string EmbeddingScript(const std::string& name) {
  // Built once, on the first call, and only read after that; C++ makes this initialization happen
  // once even when several threads call at the same time. The names must differ from each other,
  // as a map built from a list keeps the first of two equal keys and drops the other. Both
  // SWFObject 2 versions share one text and differ in the line put before it: embedSWF reads
  // SWFOBJECT_CALLS_BACK after it has replaced the element, so without that line the movie would
  // still appear, but a ReferenceError would follow. With false, a callback that the page passes
  // is ignored. The std::string around a first piece is needed because two character arrays cannot
  // be added with a plus.
  static const std::map<std::string, std::string> scripts = {
      {kFlashObjectScript, kFlashObject},
      {kFpiScript, kFpi},
      {kSwfObject15Script, kSwfObject15},
      {kSwfObject21Script, std::string("var SWFOBJECT_CALLS_BACK = false;\n") + kSwfObject2},
      {kSwfObject22Script, std::string("var SWFOBJECT_CALLS_BACK = true;\n") + kSwfObject2},
      {kUfoScript, kUfo},
      {kActiveContent10Script, std::string(kDetectFlashVer) + kActiveContentArgs + kActiveContent10Write},
      {kActiveContent17Script, std::string(kDetectFlashVer) + kActiveContentArgs + kActiveContent17Write},
  };
  // A lookup that cannot add anything: operator[] would insert an empty text for an unknown name,
  // and the const map does not offer it.
  const auto found = scripts.find(name);
  // One side of the choice is a string inside the map and the other a temporary, so the result is
  // a new string in either case. It does not depend on the map's lifetime, at the cost of copying
  // the whole script on each call.
  return found != scripts.end() ? found->second : std::string();
}

}  // namespace corvane_test
