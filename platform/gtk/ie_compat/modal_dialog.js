// window.showModalDialog(url, arguments, features): a package page in a
// modal view over the window, the page's script waiting until it closes,
// and then its window.returnValue. The view is made by the program, with
// the same walls as the page's (modal_dialog_page.js is its side): a page
// outside the package is not opened. The arguments and the value travel as
// JSON, so a window or a function does not go across; dialogWidth and
// dialogHeight of the features size the view (in pixels, or em of 16).
(function (ie) {
  'use strict';

  var kMarker = '\u0001corvane-modal-dialog\u0001';
  var kDefaultWidth = 500,
    kDefaultHeight = 400;

  function length(features, name, fallback) {
    var match = new RegExp('(?:^|[;,])\\s*' + name + '\\s*[:=]\\s*([\\d.]+)\\s*(px|em)?', 'i').exec(features || '');
    if (!match) return fallback;
    var value = parseFloat(match[1]) * (match[2] && match[2].toLowerCase() === 'em' ? 16 : 1);
    return Math.max(100, Math.min(4000, Math.round(value)));
  }

  function showModalDialog(url, args, features) {
    var address;
    try {
      address = new URL(String(url), location.href).href;
    } catch (e) {
      return undefined;
    }
    if (address.indexOf(location.origin + '/') !== 0) return undefined;
    var passed;
    try {
      passed = JSON.stringify(args === undefined ? null : args);
    } catch (e) {
      passed = 'null';
    }
    var width = length(features, 'dialogWidth', kDefaultWidth);
    var height = length(features, 'dialogHeight', kDefaultHeight);
    var answer = window.prompt(kMarker + [address, width, height, passed].join('\u0001'), '');
    if (!answer) return undefined;
    try {
      return JSON.parse(answer).value;
    } catch (e) {
      return undefined;
    }
  }
  ie.define(window, 'showModalDialog', { value: showModalDialog, writable: true });
});
