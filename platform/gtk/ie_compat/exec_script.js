// window.execScript(code, language): code run in the page's global scope,
// as the original's engine ran it; VBScript by the page's VBScript when
// the pages have it (ie.runVbScript), else refused as an unknown language.
(function (ie) {
  'use strict';

  var globalEval = window.eval;

  function execScript(code, language) {
    var name = language === undefined ? 'JScript' : String(language);
    if (/^(jscript|javascript|ecmascript)$/i.test(name)) {
      globalEval(String(code));
      return null;
    }
    if (/^vbs(cript)?$/i.test(name) && typeof ie.runVbScript === 'function') {
      ie.runVbScript(String(code));
      return null;
    }
    throw new Error('Invalid argument.');
  }
  ie.define(window, 'execScript', { value: execScript, writable: true });
});
