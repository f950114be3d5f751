// What VBScript blocks of package pages run on, once the page scheme has
// translated them into JavaScript (platform/web/vbscript_codegen.h): the
// values, coercions and operators of VBScript, its built-in functions and
// its Err object, and the namespace that VBScript shares with the page's
// JavaScript, as in the original's engine: globals in the window, names
// without regard to letter case, procedures named object_event bound to
// that object's event. Given to package pages before their own scripts
// run, as "$vbs".
//
// VBScript's values here: Empty is undefined, Null and Nothing are null,
// True and False are booleans, numbers are numbers (a number's subtype,
// Integer or Double, is read from its value), dates are VBDate objects,
// arrays are JavaScript arrays (VBArrayN for more than one dimension).
(function () {
  'use strict';
  if (window.$vbs) return;

  var hasOwn = Object.prototype.hasOwnProperty;

  // --- Errors. ---------------------------------------------------------------

  var kMessages = {
    5: 'Invalid procedure call or argument',
    6: 'Overflow',
    9: 'Subscript out of range',
    10: 'This array is fixed or temporarily locked',
    11: 'Division by zero',
    13: 'Type mismatch',
    28: 'Out of stack space',
    35: 'Sub or Function not defined',
    91: 'Object variable not set',
    92: 'For loop not initialized',
    94: 'Invalid use of Null',
    424: 'Object required',
    429: "ActiveX component can't create object",
    438: "Object doesn't support this property or method",
    445: "Object doesn't support this action",
    449: 'Argument not optional',
    450: 'Wrong number of arguments or invalid property assignment',
    451: 'Object not a collection',
    500: 'Variable is undefined',
    501: 'Illegal assignment',
    5017: 'Syntax error in regular expression',
  };

  function VBError(number, description, source) {
    var text = description || kMessages[number] || 'Unknown runtime error';
    var error = new Error(text);
    error.name = 'VBScript runtime error';
    error.number = number;
    error.description = text;
    error.source = source || 'Microsoft VBScript runtime error';
    return error;
  }

  function raise(number, detail) {
    var text = kMessages[number] || 'Unknown runtime error';
    throw VBError(number, detail !== undefined ? text + ": '" + detail + "'" : text);
  }

  // The number and text of an error that a script threw.
  function errorNumber(e) {
    if (e && typeof e.number === 'number') return e.number;
    if (e instanceof TypeError) return /not a function|is not a constructor/.test(e.message) ? 438 : 424;
    if (e instanceof ReferenceError) return 500;
    if (e instanceof RangeError) return 28;
    return 5;
  }

  var err = {
    Number: 0,
    Description: '',
    Source: '',
    HelpFile: '',
    HelpContext: 0,
    Clear: function () {
      err.Number = 0;
      err.Description = err.Source = err.HelpFile = '';
      err.HelpContext = 0;
    },
    Raise: function (number, source, description) {
      var n = lng(number);
      throw VBError(
        n,
        description !== undefined ? str(description) : undefined,
        source !== undefined ? str(source) : undefined
      );
    },
    valueOf: function () {
      return err.Number;
    },
    toString: function () {
      return String(err.Number);
    },
  };

  function record(e) {
    err.Number = errorNumber(e);
    err.Description = e && (e.description !== undefined ? String(e.description) : String(e.message || e));
    err.Source = e && e.source !== undefined ? String(e.source) : '';
  }

  // Under On Error Resume Next the error is kept and the next statement
  // runs; otherwise it goes on up.
  function onerr(e, resumeNext) {
    if (!resumeNext) throw e;
    record(e);
  }

  function cond(test, resumeNext, onError) {
    try {
      return test();
    } catch (e) {
      onerr(e, resumeNext);
      return onError;
    }
  }

  // --- Values. ---------------------------------------------------------------

  var ARRAY = typeof Symbol === 'function' ? Symbol('VBScript array') : '$vbsArray';
  var PROCEDURE = typeof Symbol === 'function' ? Symbol('VBScript procedure') : '$vbsProcedure';

  function mark(array) {
    Object.defineProperty(array, ARRAY, { value: true });
    return array;
  }

  // More than one dimension: the elements in one list, the first index
  // the slowest.
  function VBArrayN(uppers) {
    this.uppers = uppers;
    var size = 1;
    for (var i = 0; i < uppers.length; i++) size *= uppers[i] + 1;
    this.data = new Array(size);
  }
  VBArrayN.prototype.offset = function (indexes) {
    if (indexes.length !== this.uppers.length) raise(9);
    var offset = 0;
    for (var i = 0; i < indexes.length; i++) {
      var index = lng(indexes[i]);
      if (index < 0 || index > this.uppers[i]) raise(9);
      offset = offset * (this.uppers[i] + 1) + index;
    }
    return offset;
  };

  function isArray(v) {
    return Array.isArray(v) || v instanceof VBArrayN;
  }
  // document.all is an object that says it is undefined.
  function isAll(v) {
    return v !== undefined && typeof v === 'undefined';
  }
  function isObject(v) {
    return (
      (typeof v === 'object' && v !== null && !isArray(v) && !(v instanceof VBDate)) ||
      typeof v === 'function' ||
      isAll(v)
    );
  }

  function newArray(bounds) {
    if (bounds.length === 0) return mark([]); // Dim a(): no elements yet
    var uppers = [];
    for (var i = 0; i < bounds.length; i++) {
      var upper = lng(bounds[i]);
      if (upper < -1) raise(9);
      uppers.push(upper);
    }
    if (uppers.length > 1) return new VBArrayN(uppers);
    return mark(new Array(uppers[0] + 1));
  }

  // VBScript's arrays are values: a copy for an assignment or ByVal.
  function copy(v) {
    if (Array.isArray(v) && v[ARRAY]) return mark(v.map(copy));
    if (v instanceof VBArrayN) {
      var c = new VBArrayN(v.uppers.slice());
      c.data = v.data.map(copy);
      return c;
    }
    return v;
  }

  function redim(old, bounds, preserve) {
    var fresh = newArray(bounds);
    if (!preserve || !isArray(old)) return fresh;
    if (Array.isArray(old) && Array.isArray(fresh)) {
      for (var i = 0; i < fresh.length && i < old.length; i++) fresh[i] = old[i];
      return fresh;
    }
    if (old instanceof VBArrayN && fresh instanceof VBArrayN && old.uppers.length === fresh.uppers.length) {
      // Only the last dimension may change.
      var last = old.uppers.length - 1;
      for (var d = 0; d < last; d++) if (old.uppers[d] !== fresh.uppers[d]) raise(9);
      var rows = old.data.length / (old.uppers[last] + 1);
      for (var r = 0; r < rows; r++) {
        for (var k = 0; k <= Math.min(old.uppers[last], fresh.uppers[last]); k++) {
          fresh.data[r * (fresh.uppers[last] + 1) + k] = old.data[r * (old.uppers[last] + 1) + k];
        }
      }
      return fresh;
    }
    raise(9);
  }

  function erase(v) {
    if (v instanceof VBArrayN) {
      for (var i = 0; i < v.data.length; i++) v.data[i] = undefined;
      return v;
    }
    if (!Array.isArray(v)) raise(13);
    return mark([]);
  }

  // --- Dates: days since 30 December 1899, the time as the fraction. -------

  function VBDate(value) {
    this.value = value;
  }
  VBDate.prototype.valueOf = function () {
    return this.value;
  };
  VBDate.prototype.toString = function () {
    return formatDate(this, 0);
  };

  function daysFromCivil(y, m, d) {
    y -= m <= 2 ? 1 : 0;
    var era = Math.floor(y / 400);
    var yoe = y - era * 400;
    var doy = Math.floor((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5) + d - 1;
    var doe = yoe * 365 + Math.floor(yoe / 4) - Math.floor(yoe / 100) + doy;
    return era * 146097 + doe - 719468;
  }
  var kEpoch = daysFromCivil(1899, 12, 30);

  function civilFromDays(z) {
    z += 719468;
    var era = Math.floor(z / 146097);
    var doe = z - era * 146097;
    var yoe = Math.floor((doe - Math.floor(doe / 1460) + Math.floor(doe / 36524) - Math.floor(doe / 146096)) / 365);
    var doy = doe - (365 * yoe + Math.floor(yoe / 4) - Math.floor(yoe / 100));
    var mp = Math.floor((5 * doy + 2) / 153);
    var d = doy - Math.floor((153 * mp + 2) / 5) + 1;
    var m = mp + (mp < 10 ? 3 : -9);
    return { year: era * 400 + yoe + (m <= 2 ? 1 : 0), month: m, day: d };
  }

  function makeDate(y, m, d, h, mi, s) {
    // Months and days out of range roll over, as DateSerial's do.
    y += Math.floor((m - 1) / 12);
    m = ((((m - 1) % 12) + 12) % 12) + 1;
    var days = daysFromCivil(y, m, 1) + d - 1 - kEpoch;
    var time = ((h || 0) * 3600 + (mi || 0) * 60 + (s || 0)) / 86400;
    days += Math.floor(time);
    time -= Math.floor(time);
    // Before the epoch the fraction still counts forward from midnight.
    return new VBDate(days >= 0 ? days + time : days - time);
  }

  function parts(date) {
    var v = date.value;
    var days = v < 0 ? Math.ceil(v) : Math.floor(v);
    var seconds = Math.round(Math.abs(v - days) * 86400);
    if (seconds >= 86400) {
      seconds -= 86400;
      days += v < 0 ? -1 : 1;
    }
    var c = civilFromDays(days + kEpoch);
    c.hour = Math.floor(seconds / 3600);
    c.minute = Math.floor(seconds / 60) % 60;
    c.second = seconds % 60;
    c.weekday = ((((days + kEpoch + 4) % 7) + 7) % 7) + 1; // 1970-01-01 was a Thursday; Sunday is 1
    return c;
  }

  function now() {
    var t = new Date();
    return makeDate(
      t.getFullYear(),
      t.getMonth() + 1,
      t.getDate(),
      t.getHours(),
      t.getMinutes(),
      t.getSeconds() + t.getMilliseconds() / 1000
    );
  }

  function two(n) {
    return (n < 10 ? '0' : '') + n;
  }

  // As the original's engine wrote dates in a United States English
  // system: "1/31/2009 3:04:05 PM", the date or the time alone where the
  // other is zero.
  function formatDate(date, style) {
    var p = parts(date);
    var day = p.month + '/' + p.day + '/' + p.year;
    var time =
      (p.hour % 12 === 0 ? 12 : p.hour % 12) +
      ':' +
      two(p.minute) +
      ':' +
      two(p.second) +
      (p.hour < 12 ? ' AM' : ' PM');
    var v = date.value;
    if (style === 2) return day;
    if (style === 3) return time;
    if (style === 4) return two(p.hour) + ':' + two(p.minute);
    if (style === 1)
      return kDayNames[p.weekday - 1] + ', ' + kMonthNames[p.month - 1] + ' ' + two(p.day) + ', ' + p.year;
    if (v === Math.floor(v) && v !== 0) return day;
    if (Math.abs(v) < 1) return time;
    return day + ' ' + time;
  }

  var kMonthNames = [
    'January',
    'February',
    'March',
    'April',
    'May',
    'June',
    'July',
    'August',
    'September',
    'October',
    'November',
    'December',
  ];
  var kDayNames = ['Sunday', 'Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday'];

  // Dates as such pages wrote them: "1/31/2009", "2009-01-31", "January 31,
  // 2009", with or without "3:04[:05] [PM]"; null when it is none.
  function parseDate(text) {
    var s = String(text).trim();
    var y,
      m,
      d,
      h = 0,
      mi = 0,
      sec = 0;
    var time = /(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?\s*$/.exec(s);
    if (time) {
      h = Number(time[1]);
      mi = Number(time[2]);
      sec = time[3] ? Number(time[3]) : 0;
      if (time[4]) {
        if (h > 12) return null;
        h = (h % 12) + (/p/i.test(time[4]) ? 12 : 0);
      }
      if (h > 23 || mi > 59 || sec > 59) return null;
      s = s.slice(0, time.index).trim();
      if (s === '') return makeDate(1899, 12, 30, h, mi, sec);
    }
    var match;
    if ((match = /^(\d{1,2})[-/.](\d{1,2})[-/.](\d{2,4})$/.exec(s))) {
      m = Number(match[1]);
      d = Number(match[2]);
      y = Number(match[3]);
    } else if ((match = /^(\d{4})[-/.](\d{1,2})[-/.](\d{1,2})$/.exec(s))) {
      y = Number(match[1]);
      m = Number(match[2]);
      d = Number(match[3]);
    } else if ((match = /^([A-Za-z]+)\.?\s+(\d{1,2}),?\s+(\d{2,4})$/.exec(s))) {
      m = monthOf(match[1]);
      d = Number(match[2]);
      y = Number(match[3]);
    } else if ((match = /^(\d{1,2})\s+([A-Za-z]+)\.?,?\s+(\d{2,4})$/.exec(s))) {
      d = Number(match[1]);
      m = monthOf(match[2]);
      y = Number(match[3]);
    } else {
      return null;
    }
    if (y < 100) y += y < 30 ? 2000 : 1900;
    if (!m || m > 12 || d < 1 || d > daysIn(y, m)) return null;
    return makeDate(y, m, d, h, mi, sec);
  }
  function monthOf(name) {
    var lower = name.toLowerCase();
    for (var i = 0; i < 12; i++) {
      if (lower.length >= 3 && kMonthNames[i].toLowerCase().indexOf(lower) === 0) return i + 1;
    }
    return 0;
  }
  function daysIn(y, m) {
    return daysFromCivil(m === 12 ? y + 1 : y, m === 12 ? 1 : m + 1, 1) - daysFromCivil(y, m, 1);
  }

  function toDate(v) {
    if (v instanceof VBDate) return v;
    if (v === null) raise(94);
    if (typeof v === 'string') {
      var parsed = parseDate(v);
      if (parsed) return parsed;
      if (!isNumericText(v)) raise(13);
    }
    return new VBDate(num(v));
  }

  // --- Coercions. ------------------------------------------------------------

  function isNumericText(s) {
    var t = s.trim();
    return (
      /^[+-]?(\d+\.?\d*|\.\d+)([eEdD][+-]?\d+)?$/.test(t) ||
      /^&[hH][0-9a-fA-F]+$/.test(t) ||
      /^&[oO]?[0-7]+$/.test(t) ||
      /^[+-]?\d{1,3}(,\d{3})+(\.\d*)?$/.test(t)
    );
  }

  function textToNumber(s) {
    var t = s.trim();
    if (/^&[hH]/.test(t)) return radix(t.slice(2), 16);
    if (/^&[oO]?[0-7]/.test(t)) return radix(t.replace(/^&[oO]?/, ''), 8);
    return Number(t.replace(/,/g, '').replace(/[dD]/, 'e'));
  }
  function radix(digits, base) {
    var value = parseInt(digits, base);
    if (value <= 0xffff) return value >= 0x8000 ? value - 0x10000 : value;
    if (value <= 0xffffffff) return value >= 0x80000000 ? value - 0x100000000 : value;
    raise(6);
  }

  // The default property of an object, where it has one that pages read.
  function defaultValue(v) {
    if (v === err) return err.Number;
    if (
      typeof v === 'object' &&
      v !== null &&
      'value' in v &&
      typeof v.value !== 'function' &&
      (typeof HTMLElement === 'undefined' || v instanceof HTMLElement)
    ) {
      return v.value;
    }
    return v;
  }

  function num(v) {
    switch (typeof v) {
      case 'number':
        return v;
      case 'boolean':
        return v ? -1 : 0;
      case 'undefined':
        return isAll(v) ? raise(13) : 0;
      case 'string':
        if (!isNumericText(v)) raise(13);
        return textToNumber(v);
    }
    if (v === null) raise(94);
    if (v instanceof VBDate) return v.value;
    var d = defaultValue(v);
    if (d !== v) return num(d);
    raise(13);
  }

  function roundEven(x) {
    var f = Math.floor(x);
    var rest = x - f;
    if (rest > 0.5) return f + 1;
    if (rest < 0.5) return f;
    return f % 2 === 0 ? f : f + 1;
  }

  function inRange(value, low, high) {
    if (!(value >= low && value <= high)) raise(6);
    return value;
  }
  function lng(v) {
    return inRange(roundEven(num(v)), -2147483648, 2147483647);
  }

  // Numbers as the engine wrote them: 15 significant digits, with an
  // exponent from 1E+15 up and below 1E-04 ("1.5E-05").
  function formatNumber(n) {
    if (n === 0) return '0';
    if (!isFinite(n)) raise(6);
    var exponential = n.toExponential(14).split('e');
    var mantissa = exponential[0],
      exponent = Number(exponential[1]);
    if (exponent >= 15 || exponent < -4) {
      return trimZeros(mantissa) + 'E' + (exponent < 0 ? '-' : '+') + two(Math.abs(exponent));
    }
    var negative = mantissa.charAt(0) === '-';
    var digits = mantissa.replace('-', '').replace('.', '');
    var point = exponent + 1; // digits before the decimal point
    var whole = point <= 0 ? '0' : digits.slice(0, point);
    var fraction = (point <= 0 ? new Array(1 - point).join('0') + digits : digits.slice(point)).replace(/0+$/, '');
    return (negative ? '-' : '') + whole + (fraction ? '.' + fraction : '');
  }
  function trimZeros(text) {
    return text.indexOf('.') < 0 ? text : text.replace(/0+$/, '').replace(/\.$/, '');
  }

  function str(v) {
    switch (typeof v) {
      case 'string':
        return v;
      case 'number':
        return formatNumber(v);
      case 'boolean':
        return v ? 'True' : 'False';
      case 'undefined':
        return isAll(v) ? '[object]' : '';
    }
    if (v === null) raise(94);
    if (v instanceof VBDate) return formatDate(v, 0);
    if (isArray(v)) raise(13);
    var d = defaultValue(v);
    if (d !== v) return str(d);
    return String(v);
  }

  function bool(v) {
    switch (typeof v) {
      case 'boolean':
        return v;
      case 'number':
        return v !== 0;
      case 'undefined':
        return isAll(v);
      case 'string':
        if (/^\s*true\s*$/i.test(v)) return true;
        if (/^\s*false\s*$/i.test(v)) return false;
        return num(v) !== 0;
    }
    if (v === null) return false;
    if (v instanceof VBDate) return v.value !== 0;
    if (isArray(v)) raise(13);
    var d = defaultValue(v);
    return d !== v ? bool(d) : true;
  }

  // --- Operators. ------------------------------------------------------------

  function checked(n) {
    if (!isFinite(n)) raise(6);
    return n;
  }
  function dateResult(a, b, n) {
    return a instanceof VBDate !== b instanceof VBDate ? new VBDate(n) : n;
  }

  function cat(a, b) {
    if (a === null && b === null) return null;
    return (a === null ? '' : str(a)) + (b === null ? '' : str(b));
  }

  function add(a, b) {
    if (a === null || b === null) return null;
    a = typeof a === 'object' && !(a instanceof VBDate) ? defaultValue(a) : a;
    b = typeof b === 'object' && !(b instanceof VBDate) ? defaultValue(b) : b;
    if (typeof a === 'string' && (typeof b === 'string' || b === undefined)) return a + (b === undefined ? '' : b);
    if (typeof b === 'string' && a === undefined) return b;
    return dateResult(a, b, checked(num(a) + num(b)));
  }

  function sub(a, b) {
    if (a === null || b === null) return null;
    var n = checked(num(a) - num(b));
    return a instanceof VBDate && !(b instanceof VBDate) ? new VBDate(n) : n;
  }
  function mul(a, b) {
    return a === null || b === null ? null : checked(num(a) * num(b));
  }
  function div(a, b) {
    if (a === null || b === null) return null;
    var y = num(b);
    if (y === 0) raise(num(a) === 0 ? 6 : 11);
    return checked(num(a) / y);
  }
  function idiv(a, b) {
    if (a === null || b === null) return null;
    var y = lng(b);
    if (y === 0) raise(11);
    return Math.trunc(lng(a) / y);
  }
  function mod(a, b) {
    if (a === null || b === null) return null;
    var y = lng(b);
    if (y === 0) raise(11);
    var r = lng(a) % y;
    return r === 0 ? 0 : r;
  }
  function pow(a, b) {
    if (a === null || b === null) return null;
    var x = num(a),
      y = num(b);
    if (x < 0 && y !== Math.floor(y)) raise(5);
    return checked(Math.pow(x, y));
  }
  function neg(a) {
    if (a === null) return null;
    var n = -num(a);
    return n === 0 ? 0 : a instanceof VBDate ? new VBDate(n) : n;
  }
  function plus(a) {
    return a;
  }

  // And, Or, Xor, Eqv, Imp: logical on booleans, bitwise on numbers, with
  // Null unknown (Null And False is False, Null Or True is True).
  function logical(a, b, op, known) {
    if (a === null || b === null) {
      var other = a === null ? b : a;
      if (other !== null && known !== undefined) {
        var o = typeof other === 'boolean' ? other : lng(other);
        if (known(o)) return o;
      }
      return null;
    }
    if (typeof a === 'boolean' && typeof b === 'boolean') return op(a ? -1 : 0, b ? -1 : 0) !== 0;
    return op(lng(a), lng(b));
  }
  function and(a, b) {
    return logical(
      a,
      b,
      function (x, y) {
        return x & y;
      },
      function (o) {
        return o === false || o === 0;
      }
    );
  }
  function or(a, b) {
    return logical(
      a,
      b,
      function (x, y) {
        return x | y;
      },
      function (o) {
        return o === true || o === -1;
      }
    );
  }
  function xor(a, b) {
    return logical(a, b, function (x, y) {
      return x ^ y;
    });
  }
  function eqv(a, b) {
    return logical(a, b, function (x, y) {
      return ~(x ^ y);
    });
  }
  function imp(a, b) {
    return logical(a, b, function (x, y) {
      return ~x | y;
    });
  }
  function not(a) {
    if (a === null) return null;
    if (typeof a === 'boolean') return !a;
    return ~lng(a);
  }

  var nomatch = {};

  // -1, 0 or 1; null when either side is Null. `literals`: 1 when the left
  // side is written as a literal, 2 the right: a literal takes the type of
  // the other side, as the original's engine compared them.
  function compare(a, b, literals) {
    if (a === null || b === null) return null;
    a = defaultValue(a);
    b = defaultValue(b);
    if (a instanceof VBDate) a = a.value;
    if (b instanceof VBDate) b = b.value;
    if (typeof a === 'boolean') a = a ? -1 : 0;
    if (typeof b === 'boolean') b = b ? -1 : 0;
    if (a === undefined && b === undefined) return 0;
    if (a === undefined) a = typeof b === 'string' ? '' : 0;
    if (b === undefined) b = typeof a === 'string' ? '' : 0;
    var sa = typeof a === 'string',
      sb = typeof b === 'string';
    if (sa !== sb) {
      var literalString = sa ? literals & 1 : literals & 2;
      var literalNumber = sa ? literals & 2 : literals & 1;
      // A literal string that is no number does not equal one.
      if (literalString && isNumericText(sa ? a : b)) {
        if (sa) a = num(a);
        else b = num(b);
      } else if (literalNumber && !literalString) {
        if (sa) b = str(b);
        else a = str(a);
      } else {
        return sa ? 1 : -1; // a number is less than a string
      }
    } else if (!sa && (typeof a !== 'number' || typeof b !== 'number')) {
      if (a === b) return 0;
      a = String(a);
      b = String(b);
    }
    return a < b ? -1 : a > b ? 1 : 0;
  }
  function comparison(test) {
    return function (a, b, literals) {
      if (a === nomatch || b === nomatch) return false;
      var c = compare(a, b, literals || 0);
      return c === null ? null : test(c);
    };
  }

  function is(a, b) {
    if (a !== null && !isObject(a)) raise(424);
    if (b !== null && !isObject(b)) raise(424);
    return a === b;
  }

  // --- Names: the window's, without regard to letter case. -----------------

  var globals = Object.create(null); // lower-case name -> the window's property
  var wanted = Object.create(null); // lower-case name -> spellings the page's JavaScript uses
  var prototypeNames = new WeakMap();
  var windowNames = null;
  var epoch = 0,
    windowNamesEpoch = -1,
    epochPending = false;

  function namesOf(object, cache) {
    var names = cache ? prototypeNames.get(object) : undefined;
    if (names) return names;
    names = new Map();
    var own;
    try {
      own = Object.getOwnPropertyNames(object);
    } catch (e) {
      own = [];
    }
    for (var i = 0; i < own.length; i++) {
      var lower = own[i].toLowerCase();
      if (!names.has(lower)) names.set(lower, own[i]);
    }
    if (cache) prototypeNames.set(object, names);
    return names;
  }

  // The name of `object`'s member that `name` means.
  function memberName(object, name) {
    var o = Object(object);
    if (name in o) return name;
    var lower = name.toLowerCase();
    var found = namesOf(o, false).get(lower);
    for (var p = Object.getPrototypeOf(o); found === undefined && p !== null; p = Object.getPrototypeOf(p)) {
      found = namesOf(p, true).get(lower);
    }
    return found === undefined ? name : found;
  }

  // The window's own names change as scripts run: read again at most once
  // a task, or when another block starts.
  function windowName(lower) {
    if (windowNamesEpoch !== epoch) {
      windowNames = new Map();
      var add = function (name, l) {
        var other = windowNames.get(l);
        if (other === undefined || (isInterface(other) && !isInterface(name))) windowNames.set(l, name);
      };
      var own;
      try {
        own = Object.getOwnPropertyNames(window);
      } catch (e) {
        own = [];
      }
      for (var i = 0; i < own.length; i++) add(own[i], own[i].toLowerCase());
      for (var p = Object.getPrototypeOf(window); p !== null; p = Object.getPrototypeOf(p)) {
        namesOf(p, true).forEach(add);
      }
      windowNamesEpoch = epoch;
      if (!epochPending) {
        epochPending = true;
        setTimeout(function () {
          epochPending = false;
          epoch++;
        }, 0);
      }
    }
    return windowNames.get(lower);
  }

  // A constructor of this engine's DOM ("Document", "Navigator"): the
  // original's engine had none, and VBScript's "Document" was the document.
  function isInterface(name) {
    if (!/^[A-Z]/.test(name)) return false;
    try {
      var v = window[name];
      return typeof v === 'function' && hasOwn.call(v, 'prototype');
    } catch (e) {
      return false;
    }
  }

  function globalName(name) {
    var lower = name.toLowerCase();
    var known = globals[lower];
    if (known !== undefined) return known;
    if (name in window && !isInterface(name)) return name;
    var found = windowName(lower);
    if (found !== undefined) return found;
    return name in window ? name : null;
  }

  // An element by id or name, the way named items were found; a name that
  // is none is not looked for again until the page may have changed.
  var elementMisses = new Set(),
    elementMissesEpoch = -1;
  function elementNamed(name) {
    if (typeof document === 'undefined' || typeof document.getElementById !== 'function') return null;
    if (elementMissesEpoch !== epoch) {
      elementMisses.clear();
      elementMissesEpoch = epoch;
    }
    var lower = name.toLowerCase();
    if (elementMisses.has(lower)) return null;
    var found = document.getElementById(name) || document.getElementsByName(name)[0];
    var all = found ? [] : document.querySelectorAll('[id],[name]');
    for (var i = 0; i < all.length && !found; i++) {
      var id = all[i].getAttribute('id'),
        n = all[i].getAttribute('name');
      if ((id && id.toLowerCase() === lower) || (n && n.toLowerCase() === lower)) found = all[i];
    }
    if (!found) elementMisses.add(lower);
    return found || null;
  }

  function alias(spelling, target) {
    if (spelling === target || spelling in window) return;
    try {
      Object.defineProperty(window, spelling, {
        configurable: true,
        get: function () {
          return window[target];
        },
        set: function (v) {
          window[target] = v;
        },
      });
    } catch (e) {
      // A name the window keeps for itself.
    }
  }

  function remember(lower, name) {
    globals[lower] = name;
    var spellings = wanted[lower];
    if (spellings)
      spellings.forEach(function (s) {
        alias(s, name);
      });
  }

  function assign(name, value) {
    try {
      window[name] = value;
    } catch (e) {
      // A read-only member of the window keeps its value.
    }
  }

  function want(spellings) {
    for (var i = 0; i < spellings.length; i++) {
      var lower = spellings[i].toLowerCase();
      (wanted[lower] || (wanted[lower] = new Set())).add(spellings[i]);
      if (globals[lower] !== undefined) alias(spellings[i], globals[lower]);
    }
  }

  // Dim outside procedures: a global, unless the page has one already.
  function decl(name, value) {
    var lower = name.toLowerCase();
    var existing = globals[lower] !== undefined ? globals[lower] : hasOwn.call(window, name) ? name : windowName(lower);
    if (existing === undefined || existing === null) {
      assign(name, value);
      remember(lower, name);
    } else {
      remember(lower, existing);
      if (arguments.length > 1) assign(existing, value);
    }
  }

  function has(name) {
    return globalName(name) !== null;
  }

  function get(name) {
    var n = globalName(name);
    if (n !== null) {
      var v = window[n];
      // A procedure named alone is called.
      return typeof v === 'function' && v[PROCEDURE] ? v.call(window) : v;
    }
    return elementNamed(name) || undefined;
  }

  function set(name, value) {
    var n = globalName(name);
    if (n === null) {
      n = name;
      remember(name.toLowerCase(), name);
    } else if (globals[n.toLowerCase()] === undefined) {
      globals[name.toLowerCase()] = n;
    }
    assign(n, value);
    return value;
  }

  // A procedure of a block: a global function, bound to the event its name
  // says (window_onload, Button1_OnClick).
  function defp(name, fn) {
    Object.defineProperty(fn, PROCEDURE, { value: true });
    assign(name, fn);
    remember(name.toLowerCase(), name);
    bindEvent(name);
  }

  function bindEvent(name) {
    var match = /^(.+)_on([a-z][a-z0-9]*)$/i.exec(name);
    if (!match || typeof document === 'undefined') return;
    var objectName = match[1].toLowerCase(),
      type = match[2].toLowerCase();
    function target() {
      if (objectName === 'window') return window;
      if (objectName === 'document') return document;
      return elementNamed(match[1]);
    }
    function attach() {
      var t = target();
      if (!t || typeof t.addEventListener !== 'function') return false;
      t.addEventListener(
        type,
        function (event) {
          if (callg(name, []) === false && event) event.preventDefault();
        },
        false
      );
      return true;
    }
    if (objectName === 'window' || objectName === 'document' || document.readyState !== 'loading') {
      attach();
    } else {
      document.addEventListener('DOMContentLoaded', attach, false);
    }
  }

  // --- Calls, members and elements. -----------------------------------------

  function objectOf(v, detail) {
    if (v === undefined || v === null || (!isObject(v) && !isArray(v))) raise(424, detail);
    return v;
  }

  // Whether reading the member `name` calls it: methods are called, as
  // the original's engine did; handlers and constructors are values.
  function isMethod(fn, name) {
    if (/^on/i.test(name)) return false;
    var prototype = fn.prototype;
    return !(prototype && Object.getOwnPropertyNames(prototype).length > 1);
  }

  function getm(object, name) {
    var o = objectOf(object, name);
    if (isArray(o)) raise(424, name);
    var n = memberName(o, name);
    var v = o[n];
    return typeof v === 'function' && isMethod(v, n) ? v.call(o) : v;
  }

  // A property of text given a Boolean, number or date gets it as the
  // original's engine converted it ("True", "0.3").
  function setm(object, name, value) {
    var o = objectOf(object, name);
    var n = memberName(o, name);
    if (
      typeof o[n] === 'string' &&
      (typeof value === 'boolean' || typeof value === 'number' || value instanceof VBDate)
    ) {
      value = str(value);
    }
    o[n] = value;
  }

  // What writes or shows text gets its arguments converted as the
  // original's engine converted them.
  function isTextMethod(fn) {
    var d = typeof document !== 'undefined' ? document : {};
    return fn === d.write || fn === d.writeln || fn === window.alert || fn === window.confirm || fn === window.prompt;
  }
  function textArguments(args) {
    return args.map(function (a) {
      return a === null ? 'null' : isObject(a) ? a : str(a);
    });
  }

  function callm(object, name, args) {
    var o = objectOf(object, name);
    var n = memberName(o, name);
    var v = o[n];
    if (typeof v === 'function') return v.apply(o, isTextMethod(v) ? textArguments(args) : timerArguments(v, args));
    if (v === undefined && !(n in Object(o))) raise(438, name);
    return args.length > 0 ? index(v, args) : v;
  }

  // setTimeout "Tick", 100, "VBScript": the code is VBScript.
  function timerArguments(fn, args) {
    if (
      (fn === window.setTimeout || fn === window.setInterval) &&
      typeof args[0] === 'string' &&
      typeof args[2] === 'string' &&
      /^vbscript$/i.test(args[2])
    ) {
      var code = args[0];
      return [
        function () {
          runStatement(code);
        },
        args[1],
      ];
    }
    return args;
  }

  function element(array, args) {
    if (Array.isArray(array)) {
      if (args.length !== 1) raise(9);
      var i = lng(args[0]);
      if (i < 0 || i >= array.length) raise(9);
      return i;
    }
    return array.offset(args);
  }

  // `v(args)`: an element of an array, a call of a function, the default
  // member of a collection.
  function index(v, args) {
    if (Array.isArray(v)) return v[element(v, args)];
    if (v instanceof VBArrayN) return v.data[element(v, args)];
    if (typeof v === 'function') return v.apply(window, args);
    if (isObject(v) && v !== null) {
      if (args.length === 0) return v;
      if (typeof args[0] === 'string' && typeof v.namedItem === 'function') return v.namedItem(args[0]);
      if (typeof v.item === 'function') return v.item.apply(v, args);
      raise(438);
    }
    raise(v === null ? 424 : 13);
  }

  function setidx(v, args, value) {
    if (Array.isArray(v)) {
      v[element(v, args)] = value;
    } else if (v instanceof VBArrayN) {
      v.data[element(v, args)] = value;
    } else {
      raise(13);
    }
  }

  function setidxm(object, name, args, value) {
    var o = objectOf(object, name);
    var v = o[memberName(o, name)];
    if (!isArray(v)) raise(438, name);
    setidx(v, args, value);
  }

  function callg(name, args) {
    var n = globalName(name);
    var v = n !== null ? window[n] : elementNamed(name) || undefined;
    if (typeof v === 'function')
      return v.apply(window, isTextMethod(v) ? textArguments(args) : timerArguments(v, args));
    if (v === undefined) raise(13, name);
    return index(v, args);
  }

  // A call that gives variables for parameters by reference: `back` gets
  // what the procedure left in them, when it is a procedure of VBScript.
  function callr(name, args, back) {
    api._out = null;
    var result = callg(name, args);
    var out = api._out;
    api._out = null;
    if (out) back(out);
    return result;
  }

  function each(v) {
    if (Array.isArray(v)) return v.slice();
    if (v instanceof VBArrayN) return v.data.slice();
    if (isObject(v)) {
      if (typeof Symbol === 'function' && v[Symbol.iterator]) return Array.from(v);
      if (typeof v.length === 'number') return Array.prototype.slice.call(v);
    }
    raise(451);
  }

  function forcheck(v, end, step) {
    var n = num(v);
    return step >= 0 ? n <= end : n >= end;
  }

  // --- Simple code given as text (Eval, and timers in VBScript). -----------

  function tokens(code) {
    var list = [];
    var re =
      /\s*(?:(\d+\.?\d*(?:[eE][+-]?\d+)?|\.\d+)|"((?:[^"]|"")*)"|([A-Za-z][A-Za-z0-9_]*)|(<>|<=|>=|[-+*/\\^&=<>(),.]))/y;
    var at = 0;
    for (var match; at < code.length; at = re.lastIndex) {
      re.lastIndex = at;
      if (!(match = re.exec(code))) break;
      if (match[1] !== undefined) list.push({ number: Number(match[1]) });
      else if (match[2] !== undefined) list.push({ string: match[2].replace(/""/g, '"') });
      else if (match[3] !== undefined) list.push({ name: match[3] });
      else list.push({ op: match[4] });
    }
    if (!/^\s*$/.test(code.slice(at))) raise(5);
    return list;
  }

  // Expressions of literals, names, members, calls and operators.
  function evaluate(code, asStatement) {
    var list = tokens(code),
      pos = 0;
    function peekOp(op) {
      return list[pos] && list[pos].op === op;
    }
    function peekWord(w) {
      return list[pos] && list[pos].name && list[pos].name.toLowerCase() === w;
    }
    function args() {
      var out = [];
      pos++;
      if (peekOp(')')) {
        pos++;
        return out;
      }
      for (;;) {
        out.push(expression(0));
        if (peekOp(')')) {
          pos++;
          return out;
        }
        if (!peekOp(',')) raise(5);
        pos++;
      }
    }
    function primary() {
      var t = list[pos++];
      if (!t) raise(5);
      if (t.number !== undefined) return { value: t.number };
      if (t.string !== undefined) return { value: t.string };
      if (t.op === '(') {
        var inner = expression(0);
        if (!peekOp(')')) raise(5);
        pos++;
        return { value: inner };
      }
      if (t.op === '-') return { value: neg(expression(7)) };
      if (!t.name) raise(5);
      var lower = t.name.toLowerCase();
      var literals = { true: true, false: false, empty: undefined, null: null, nothing: null };
      if (hasOwn.call(literals, lower)) return { value: literals[lower] };
      if (lower === 'not') return { value: not(expression(3)) };
      var ref = { global: t.name };
      while (peekOp('.') || peekOp('(')) {
        if (peekOp('.')) {
          pos++;
          var member = list[pos++];
          if (!member || !member.name) raise(5);
          ref = { object: value(ref), member: member.name };
        } else {
          ref = { value: call(ref, args()) };
        }
      }
      return ref;
    }
    function call(ref, a) {
      if (ref.value !== undefined || (!ref.global && !ref.member)) return index(ref.value, a);
      if (ref.member) return callm(ref.object, ref.member, a);
      var lower = ref.global.toLowerCase();
      if (globalName(ref.global) === null && hasOwn.call(builtins, lower)) return builtins[lower].apply(null, a);
      return callg(ref.global, a);
    }
    function value(ref) {
      if (hasOwn.call(ref, 'value')) return ref.value;
      if (ref.member) return getm(ref.object, ref.member);
      var lower = ref.global.toLowerCase();
      if (lower === 'err') return err;
      if (globalName(ref.global) === null && hasOwn.call(builtins, lower)) return builtins[lower]();
      return get(ref.global);
    }
    var binary = [
      [{ or: or }],
      [{ and: and }],
      [],
      [
        {
          '=': comparison(function (c) {
            return c === 0;
          }),
          '<>': comparison(function (c) {
            return c !== 0;
          }),
          '<': comparison(function (c) {
            return c < 0;
          }),
          '>': comparison(function (c) {
            return c > 0;
          }),
          '<=': comparison(function (c) {
            return c <= 0;
          }),
          '>=': comparison(function (c) {
            return c >= 0;
          }),
        },
      ],
      [{ '&': cat }],
      [{ '+': add, '-': sub }],
      [{ '*': mul, '/': div, '\\': idiv, mod: mod }],
      [{ '^': pow }],
    ];
    function expression(level) {
      if (level >= binary.length) return value(primary());
      var left = expression(level + 1);
      for (;;) {
        var t = list[pos];
        var key = t && (t.op || (t.name && t.name.toLowerCase()));
        var ops = binary[level][0];
        if (!ops || !key || !hasOwn.call(ops, key)) return left;
        pos++;
        left = ops[key](left, expression(level + 1));
      }
    }
    if (asStatement) {
      // "Name", "Name arg, arg", "Name(arg)", "Call Name(arg)", "obj.Method arg"
      if (peekWord('call')) pos++;
      var head = primary();
      var rest = [];
      if (pos < list.length) {
        for (;;) {
          rest.push(expression(0));
          if (!peekOp(',')) break;
          pos++;
        }
      }
      if (pos < list.length) raise(5);
      if (hasOwn.call(head, 'value')) return head.value;
      return call(head, rest);
    }
    var result = expression(0);
    if (pos < list.length) raise(5);
    return result;
  }

  function runStatement(code) {
    try {
      evaluate(code, true);
    } catch (e) {
      report(e);
    }
  }

  // --- Built-in functions. --------------------------------------------------

  function count(v, name) {
    var n = lng(v);
    if (n < 0) raise(5, name);
    return n;
  }
  function start(v) {
    var n = lng(v);
    if (n < 1) raise(5);
    return n;
  }
  function textCompare(mode) {
    return mode !== undefined && lng(mode) === 1;
  }
  function makeArray(list) {
    return mark(list);
  }

  // The system's code page for Chr and Asc: Windows-1252, as the original's
  // engine had it in Western European systems.
  var k1252 = [
    0x20ac, 0x81, 0x201a, 0x192, 0x201e, 0x2026, 0x2020, 0x2021, 0x2c6, 0x2030, 0x160, 0x2039, 0x152, 0x8d, 0x17d, 0x8f,
    0x90, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014, 0x2dc, 0x2122, 0x161, 0x203a, 0x153, 0x9d, 0x17e,
    0x178,
  ];

  function intervalOf(interval) {
    var i = str(interval).toLowerCase();
    if (['yyyy', 'q', 'm', 'y', 'd', 'w', 'ww', 'h', 'n', 's'].indexOf(i) < 0) raise(5);
    return i;
  }

  var lastRandom = Math.random();
  var kSeconds = { d: 86400, y: 86400, w: 86400, ww: 604800, h: 3600, n: 60, s: 1 };

  var builtins = {
    abs: function (v) {
      return v === null ? null : v === undefined ? 0 : Math.abs(num(v));
    },
    array: function () {
      return makeArray(Array.prototype.slice.call(arguments));
    },
    asc: function (v) {
      var s = str(v);
      if (s === '') raise(5);
      var c = s.charCodeAt(0),
        at = k1252.indexOf(c);
      return at >= 0 && c > 0xff ? 0x80 + at : c > 0xff ? 63 : c;
    },
    ascw: function (v) {
      var s = str(v);
      if (s === '') raise(5);
      return s.charCodeAt(0);
    },
    atn: function (v) {
      return Math.atan(num(v));
    },
    cbool: function (v) {
      if (v === null) raise(94);
      return bool(v);
    },
    cbyte: function (v) {
      return inRange(roundEven(num(v)), 0, 255);
    },
    ccur: function (v) {
      return inRange(roundEven(num(v) * 10000) / 10000, -922337203685477.5, 922337203685477.5);
    },
    cdate: function (v) {
      return toDate(v);
    },
    cdbl: function (v) {
      return num(v);
    },
    chr: function (v) {
      var c = lng(v);
      if (c < 0 || c > 255) raise(5);
      return String.fromCharCode(c >= 0x80 && c <= 0x9f ? k1252[c - 0x80] : c);
    },
    chrw: function (v) {
      var c = lng(v);
      if (c < -32768 || c > 65535) raise(5);
      return String.fromCharCode(c < 0 ? c + 65536 : c);
    },
    cint: function (v) {
      return inRange(roundEven(num(v)), -32768, 32767);
    },
    clng: function (v) {
      return lng(v);
    },
    cos: function (v) {
      return Math.cos(num(v));
    },
    createobject: function (progId) {
      var name = str(progId);
      try {
        if (typeof window.ActiveXObject !== 'function') throw new Error();
        return new window.ActiveXObject(name);
      } catch (e) {
        raise(429, name);
      }
    },
    csng: function (v) {
      return Math.fround(num(v));
    },
    cstr: function (v) {
      return str(v);
    },
    date: function () {
      return new VBDate(Math.floor(now().value));
    },
    dateadd: function (interval, number, date) {
      var i = intervalOf(interval),
        n = Math.trunc(num(number)),
        d = toDate(date),
        p = parts(d);
      if (i === 'yyyy' || i === 'q' || i === 'm') {
        var months = p.month - 1 + n * (i === 'yyyy' ? 12 : i === 'q' ? 3 : 1);
        var y = p.year + Math.floor(months / 12),
          m = months - Math.floor(months / 12) * 12 + 1;
        return makeDate(y, m, Math.min(p.day, daysIn(y, m)), p.hour, p.minute, p.second);
      }
      return makeDate(p.year, p.month, p.day, p.hour, p.minute, p.second + n * kSeconds[i]);
    },
    datediff: function (interval, date1, date2) {
      var i = intervalOf(interval),
        a = parts(toDate(date1)),
        b = parts(toDate(date2));
      if (i === 'yyyy') return b.year - a.year;
      if (i === 'q') return b.year * 4 + Math.floor((b.month - 1) / 3) - (a.year * 4 + Math.floor((a.month - 1) / 3));
      if (i === 'm') return b.year * 12 + b.month - (a.year * 12 + a.month);
      var unit = kSeconds[i];
      var da = daysFromCivil(a.year, a.month, a.day),
        db = daysFromCivil(b.year, b.month, b.day);
      if (unit >= 86400) return Math.trunc(((db - da) * 86400) / unit);
      var sa = da * 86400 + a.hour * 3600 + a.minute * 60 + a.second;
      var sb = db * 86400 + b.hour * 3600 + b.minute * 60 + b.second;
      return Math.floor(sb / unit) - Math.floor(sa / unit);
    },
    datepart: function (interval, date) {
      var i = intervalOf(interval),
        p = parts(toDate(date));
      var dayOfYear = daysFromCivil(p.year, p.month, p.day) - daysFromCivil(p.year, 1, 1) + 1;
      return {
        yyyy: p.year,
        q: Math.floor((p.month - 1) / 3) + 1,
        m: p.month,
        y: dayOfYear,
        d: p.day,
        w: p.weekday,
        ww: Math.floor((dayOfYear + parts(makeDate(p.year, 1, 1)).weekday - 2) / 7) + 1,
        h: p.hour,
        n: p.minute,
        s: p.second,
      }[i];
    },
    dateserial: function (y, m, d) {
      var year = lng(y);
      if (year >= 0 && year < 100) year += year < 30 ? 2000 : 1900;
      return makeDate(year, lng(m), lng(d));
    },
    day: function (v) {
      return v === null ? null : parts(toDate(v)).day;
    },
    escape: function (v) {
      return v === null ? null : window.escape(str(v));
    },
    eval: function (code) {
      return evaluate(str(code), false);
    },
    exp: function (v) {
      return checked(Math.exp(num(v)));
    },
    filter: function (list, match, include, compare) {
      if (!isArray(list)) raise(13);
      var wanted = str(match),
        keep = include === undefined || bool(include),
        loose = textCompare(compare);
      return makeArray(
        each(list).filter(function (item) {
          var s = str(item);
          var found = loose ? s.toLowerCase().indexOf(wanted.toLowerCase()) >= 0 : s.indexOf(wanted) >= 0;
          return found === keep;
        })
      );
    },
    fix: function (v) {
      return v === null ? null : Math.trunc(num(v)) || 0;
    },
    formatnumber: function (v, digits, leading, parens, group) {
      var n = num(v),
        places = digits === undefined || lng(digits) < 0 ? 2 : lng(digits);
      var fixed = Math.abs(n).toFixed(places),
        whole = fixed.split('.')[0],
        fraction = fixed.split('.')[1];
      if (group === undefined || lng(group) !== 0) whole = whole.replace(/\B(?=(\d{3})+(?!\d))/g, ',');
      if (whole === '0' && leading !== undefined && lng(leading) === 0) whole = '';
      var out = whole + (fraction !== undefined ? '.' + fraction : '');
      if (n < 0 && Number(fixed) !== 0) out = parens !== undefined && lng(parens) === -1 ? '(' + out + ')' : '-' + out;
      return out;
    },
    getobject: function (path) {
      raise(429, path === undefined ? undefined : str(path));
    },
    getref: function (name) {
      var n = str(name);
      if (typeof window[globalName(n)] !== 'function') raise(5);
      return function () {
        return callg(n, Array.prototype.slice.call(arguments));
      };
    },
    hex: function (v) {
      if (v === null) return null;
      var n = lng(v);
      if (n < 0) n += n >= -32768 ? 0x10000 : 0x100000000;
      return n.toString(16).toUpperCase();
    },
    hour: function (v) {
      return v === null ? null : parts(toDate(v)).hour;
    },
    inputbox: function (prompt, title, initial) {
      var answer = window.prompt(prompt === undefined ? '' : str(prompt), initial === undefined ? '' : str(initial));
      return answer === null ? '' : answer;
    },
    instr: function (a, b, c, d) {
      var from = 1,
        s1 = a,
        s2 = b,
        mode = c;
      if (arguments.length >= 3) {
        from = start(a);
        s1 = b;
        s2 = c;
        mode = d;
      }
      if (s1 === null || s2 === null) return null;
      var hay = str(s1),
        needle = str(s2);
      if (textCompare(mode)) {
        hay = hay.toLowerCase();
        needle = needle.toLowerCase();
      }
      if (from > hay.length) return 0;
      return hay.indexOf(needle, from - 1) + 1;
    },
    instrrev: function (s1, s2, from, mode) {
      if (s1 === null || s2 === null) return null;
      var hay = str(s1),
        needle = str(s2);
      var last = from === undefined || lng(from) === -1 ? hay.length : lng(from);
      if (last < 1) raise(5);
      if (textCompare(mode)) {
        hay = hay.toLowerCase();
        needle = needle.toLowerCase();
      }
      if (needle.length > last) return 0;
      return hay.lastIndexOf(needle, last - needle.length) + 1;
    },
    int: function (v) {
      return v === null ? null : Math.floor(num(v));
    },
    isarray: function (v) {
      return isArray(v);
    },
    isdate: function (v) {
      return v instanceof VBDate || (typeof v === 'string' && parseDate(v) !== null);
    },
    isempty: function (v) {
      return v === undefined && !isAll(v);
    },
    isnull: function (v) {
      return v === null;
    },
    isnumeric: function (v) {
      if (typeof v === 'number' || typeof v === 'boolean' || (v === undefined && !isAll(v))) return true;
      return typeof v === 'string' && isNumericText(v);
    },
    isobject: function (v) {
      return v === null || isObject(v);
    },
    join: function (list, delimiter) {
      if (!isArray(list)) raise(13);
      return each(list)
        .map(function (item) {
          return item === null ? '' : str(item);
        })
        .join(delimiter === undefined ? ' ' : str(delimiter));
    },
    lbound: function (list, dimension) {
      if (!isArray(list)) raise(13);
      var d = dimension === undefined ? 1 : lng(dimension);
      if (d < 1 || d > (list instanceof VBArrayN ? list.uppers.length : 1)) raise(9);
      return 0;
    },
    lcase: function (v) {
      return v === null ? null : str(v).toLowerCase();
    },
    left: function (v, n) {
      return v === null ? null : str(v).slice(0, count(n, 'Left'));
    },
    len: function (v) {
      return v === null ? null : str(v).length;
    },
    log: function (v) {
      var n = num(v);
      if (n <= 0) raise(5);
      return Math.log(n);
    },
    ltrim: function (v) {
      return v === null ? null : str(v).replace(/^ +/, '');
    },
    mid: function (v, from, length) {
      if (v === null) return null;
      var s = str(v),
        begin = start(from) - 1;
      return length === undefined ? s.slice(begin) : s.substr(begin, count(length, 'Mid'));
    },
    minute: function (v) {
      return v === null ? null : parts(toDate(v)).minute;
    },
    month: function (v) {
      return v === null ? null : parts(toDate(v)).month;
    },
    monthname: function (m, abbreviate) {
      var n = lng(m);
      if (n < 1 || n > 12) raise(5);
      var name = kMonthNames[n - 1];
      return abbreviate !== undefined && bool(abbreviate) ? name.slice(0, 3) : name;
    },
    msgbox: function (prompt, buttons) {
      var message = prompt === undefined ? '' : prompt === null ? 'Null' : str(prompt);
      var kind = buttons === undefined ? 0 : lng(buttons) & 7;
      // OK only; OK and Cancel; Abort, Retry and Ignore; Yes, No and Cancel;
      // Yes and No; Retry and Cancel: the first answer, or the last.
      var answers = [
        [1, 1],
        [1, 2],
        [4, 3],
        [6, 7],
        [6, 7],
        [4, 2],
      ][kind] || [1, 1];
      if (kind === 0) {
        window.alert(message);
        return 1;
      }
      return window.confirm(message) ? answers[0] : answers[1];
    },
    now: function () {
      return now();
    },
    oct: function (v) {
      if (v === null) return null;
      var n = lng(v);
      if (n < 0) n += n >= -32768 ? 0x10000 : 0x100000000;
      return n.toString(8);
    },
    replace: function (v, find, replacement, from, limit, mode) {
      if (v === null || find === null || replacement === null) return null;
      var s = str(v),
        f = str(find),
        r = str(replacement);
      var begin = from === undefined ? 1 : start(from),
        most = limit === undefined ? -1 : lng(limit);
      // What comes before `from` is not returned, as in the original's engine.
      s = s.slice(begin - 1);
      if (f === '' || most === 0) return s;
      var hay = textCompare(mode) ? s.toLowerCase() : s,
        needle = textCompare(mode) ? f.toLowerCase() : f;
      var out = '',
        at = 0,
        done = 0;
      for (var found = hay.indexOf(needle); found >= 0 && (most < 0 || done < most); found = hay.indexOf(needle, at)) {
        out += s.slice(at, found) + r;
        at = found + f.length;
        done++;
      }
      return out + s.slice(at);
    },
    rgb: function (r, g, b) {
      function part(v) {
        return Math.max(0, Math.min(255, lng(v)));
      }
      return part(r) + part(g) * 256 + part(b) * 65536;
    },
    right: function (v, n) {
      if (v === null) return null;
      var s = str(v),
        k = count(n, 'Right');
      return k >= s.length ? s : s.slice(s.length - k);
    },
    rnd: function (v) {
      if (v !== undefined && num(v) === 0) return lastRandom;
      lastRandom = Math.random();
      return lastRandom;
    },
    round: function (v, digits) {
      if (v === null) return null;
      var places = digits === undefined ? 0 : lng(digits);
      if (places < 0) raise(5);
      var scale = Math.pow(10, places);
      return roundEven(Number((num(v) * scale).toPrecision(15))) / scale;
    },
    rtrim: function (v) {
      return v === null ? null : str(v).replace(/ +$/, '');
    },
    scriptengine: function () {
      return 'VBScript';
    },
    scriptenginebuildversion: function () {
      return 5730;
    },
    scriptenginemajorversion: function () {
      return 5;
    },
    scriptengineminorversion: function () {
      return 7;
    },
    second: function (v) {
      return v === null ? null : parts(toDate(v)).second;
    },
    sgn: function (v) {
      var n = num(v);
      return n > 0 ? 1 : n < 0 ? -1 : 0;
    },
    sin: function (v) {
      return Math.sin(num(v));
    },
    space: function (n) {
      return new Array(count(n, 'Space') + 1).join(' ');
    },
    split: function (v, delimiter, limit, mode) {
      if (v === null) return null;
      var s = str(v),
        d = delimiter === undefined ? ' ' : str(delimiter);
      var most = limit === undefined ? -1 : lng(limit);
      if (s === '') return makeArray([]);
      if (d === '' || most === 1) return makeArray([s]);
      var hay = textCompare(mode) ? s.toLowerCase() : s,
        needle = textCompare(mode) ? d.toLowerCase() : d;
      var out = [],
        at = 0;
      for (
        var found = hay.indexOf(needle);
        found >= 0 && (most < 0 || out.length < most - 1);
        found = hay.indexOf(needle, at)
      ) {
        out.push(s.slice(at, found));
        at = found + d.length;
      }
      out.push(s.slice(at));
      return makeArray(out);
    },
    sqr: function (v) {
      var n = num(v);
      if (n < 0) raise(5);
      return Math.sqrt(n);
    },
    strcomp: function (a, b, mode) {
      if (a === null || b === null) return null;
      var x = str(a),
        y = str(b);
      if (textCompare(mode)) {
        x = x.toLowerCase();
        y = y.toLowerCase();
      }
      return x < y ? -1 : x > y ? 1 : 0;
    },
    string: function (n, character) {
      if (character === null) return null;
      var c = typeof character === 'number' ? builtins.chr(character % 256) : str(character).charAt(0);
      if (c === '') raise(5);
      return new Array(count(n, 'String') + 1).join(c);
    },
    strreverse: function (v) {
      if (v === null) raise(94);
      return str(v).split('').reverse().join('');
    },
    tan: function (v) {
      return Math.tan(num(v));
    },
    time: function () {
      var v = now().value;
      return new VBDate(v - Math.floor(v));
    },
    timer: function () {
      var t = new Date();
      return t.getHours() * 3600 + t.getMinutes() * 60 + t.getSeconds() + t.getMilliseconds() / 1000;
    },
    timeserial: function (h, m, s) {
      return makeDate(1899, 12, 30, lng(h), lng(m), lng(s));
    },
    trim: function (v) {
      return v === null ? null : str(v).replace(/^ +| +$/g, '');
    },
    typename: function (v) {
      if (v === undefined && !isAll(v)) return 'Empty';
      if (v === null) return 'Null';
      if (typeof v === 'boolean') return 'Boolean';
      if (typeof v === 'string') return 'String';
      if (typeof v === 'number') {
        if (v !== Math.floor(v)) return 'Double';
        return v >= -32768 && v <= 32767 ? 'Integer' : v >= -2147483648 && v <= 2147483647 ? 'Long' : 'Double';
      }
      if (v instanceof VBDate) return 'Date';
      if (isArray(v)) return 'Variant()';
      if (v === err) return 'ErrObject';
      var name = v.constructor && v.constructor.name;
      return name && name !== 'Object' && name !== 'Function' ? name : 'Object';
    },
    ubound: function (list, dimension) {
      if (!isArray(list)) raise(13);
      var d = dimension === undefined ? 1 : lng(dimension);
      if (list instanceof VBArrayN) {
        if (d < 1 || d > list.uppers.length) raise(9);
        return list.uppers[d - 1];
      }
      if (d !== 1) raise(9);
      return list.length - 1;
    },
    ucase: function (v) {
      return v === null ? null : str(v).toUpperCase();
    },
    unescape: function (v) {
      return v === null ? null : window.unescape(str(v));
    },
    vartype: function (v) {
      if (v === undefined && !isAll(v)) return 0;
      if (v === null) return 1;
      if (typeof v === 'boolean') return 11;
      if (typeof v === 'string') return 8;
      if (typeof v === 'number') {
        if (v !== Math.floor(v)) return 5;
        return v >= -32768 && v <= 32767 ? 2 : v >= -2147483648 && v <= 2147483647 ? 3 : 5;
      }
      if (v instanceof VBDate) return 7;
      if (isArray(v)) return 8204;
      return 9;
    },
    weekday: function (v, first) {
      if (v === null) return null;
      var f = first === undefined || lng(first) === 0 ? 1 : lng(first);
      return ((parts(toDate(v)).weekday - f + 7) % 7) + 1;
    },
    weekdayname: function (w, abbreviate, first) {
      var n = lng(w);
      if (n < 1 || n > 7) raise(5);
      var f = first === undefined || lng(first) === 0 ? 1 : lng(first);
      var name = kDayNames[(n - 1 + f - 1) % 7];
      return abbreviate !== undefined && bool(abbreviate) ? name.slice(0, 3) : name;
    },
    year: function (v) {
      return v === null ? null : parts(toDate(v)).year;
    },
  };

  function randomize() {}

  // --- Blocks. ---------------------------------------------------------------

  // An error that ends a block, on the page's console with the line of the
  // page it happened on, as the original's engine showed it.
  function report(e) {
    var where = '';
    var page = typeof location !== 'undefined' ? String(location.href).split('#')[0] : '';
    var stack = e && typeof e.stack === 'string' ? e.stack.split('\n') : [];
    for (var i = 0; i < stack.length; i++) {
      var at = stack[i].lastIndexOf(page);
      var line = page && at >= 0 ? /:(\d+):\d+\)?$/.exec(stack[i].slice(at + page.length)) : null;
      if (line) {
        where = ', line ' + line[1];
        break;
      }
    }
    var description = e && e.description !== undefined ? e.description : String((e && e.message) || e);
    console.error('VBScript runtime error' + where + ': ' + description);
  }

  function block(run) {
    epoch++;
    try {
      run(api);
    } catch (e) {
      report(e);
    }
  }

  var api = {
    block: block,
    defp: defp,
    decl: decl,
    want: want,
    get: get,
    set: set,
    has: has,
    callg: callg,
    callr: callr,
    callm: callm,
    getm: getm,
    setm: setm,
    index: index,
    setidx: setidx,
    setidxm: setidxm,
    cat: cat,
    add: add,
    sub: sub,
    mul: mul,
    div: div,
    idiv: idiv,
    mod: mod,
    pow: pow,
    neg: neg,
    plus: plus,
    eq: comparison(function (c) {
      return c === 0;
    }),
    ne: comparison(function (c) {
      return c !== 0;
    }),
    lt: comparison(function (c) {
      return c < 0;
    }),
    gt: comparison(function (c) {
      return c > 0;
    }),
    le: comparison(function (c) {
      return c <= 0;
    }),
    ge: comparison(function (c) {
      return c >= 0;
    }),
    is: is,
    and: and,
    or: or,
    xor: xor,
    eqv: eqv,
    imp: imp,
    not: not,
    bool: bool,
    num: num,
    cp: copy,
    arr: newArray,
    redim: redim,
    erase: erase,
    each: each,
    forcheck: forcheck,
    randomize: randomize,
    dateLiteral: function (text) {
      var d = parseDate(text);
      if (!d) raise(13);
      return d;
    },
    cond: cond,
    onerr: onerr,
    nomatch: nomatch,
    err: err,
    b: builtins,
    _out: null,
    // What JavaScript on the page may use, as it used these in the original's engine.
    VBDate: VBDate,
    VBArrayN: VBArrayN,
  };

  Object.defineProperty(window, '$vbs', { value: api, configurable: false, enumerable: false, writable: false });

  // new VBArray(a).toArray(): how the page's JavaScript read VBScript's arrays.
  if (!('VBArray' in window)) {
    Object.defineProperty(window, 'VBArray', {
      configurable: true,
      enumerable: false,
      writable: true,
      value: function VBArray(array) {
        if (!(this instanceof VBArray)) return new VBArray(array);
        if (!isArray(array)) throw new TypeError('VBArray expected');
        var items = each(array);
        this.toArray = function () {
          return items.slice();
        };
        this.ubound = function (d) {
          return builtins.ubound(array, d);
        };
        this.lbound = function (d) {
          return builtins.lbound(array, d);
        };
        this.dimensions = function () {
          return array instanceof VBArrayN ? array.uppers.length : 1;
        };
        this.getItem = function () {
          return index(array, Array.prototype.slice.call(arguments));
        };
      },
    });
  }

  // Handlers in the page's markup that name a procedure in another letter
  // case: each spelling reaches it.
  if (typeof document !== 'undefined' && document.addEventListener) {
    document.addEventListener(
      'DOMContentLoaded',
      function () {
        if (Object.keys(globals).length === 0) return;
        var spellings = [];
        var all = document.getElementsByTagName('*');
        for (var i = 0; i < all.length; i++) {
          var attributes = all[i].attributes;
          for (var a = 0; a < attributes.length; a++) {
            var attribute = attributes[a];
            if (!/^on/i.test(attribute.name) && !/^\s*javascript:/i.test(attribute.value)) continue;
            var names = attribute.value.match(/[A-Za-z][A-Za-z0-9_]*/g) || [];
            for (var n = 0; n < names.length; n++) {
              var known = globals[names[n].toLowerCase()];
              if (known !== undefined && known !== names[n]) spellings.push(names[n]);
            }
          }
        }
        want(spellings);
      },
      false
    );
  }
})();
