#pragma once
// The interface and class identifiers that the program names.

#include "platform/com/guid.h"

inline constexpr IID IID_IUnknown = MakeGuid("00000000-0000-0000-C000-000000000046");
inline constexpr IID IID_IDispatch = MakeGuid("00020400-0000-0000-C000-000000000046");
inline constexpr IID IID_IConnectionPointContainer = MakeGuid("B196B284-BAB4-101A-B69C-00AA00341D07");
inline constexpr IID IID_IConnectionPoint = MakeGuid("B196B286-BAB4-101A-B69C-00AA00341D07");

// The XML document and its nodes.
inline constexpr IID IID_IXMLDOMNode = MakeGuid("2933BF80-7B36-11D2-B20E-00C04F983E60");
inline constexpr IID IID_IXMLDOMDocument = MakeGuid("2933BF81-7B36-11D2-B20E-00C04F983E60");
inline constexpr IID IID_IXMLDOMParseError = MakeGuid("3EFAA426-272F-11D2-836F-0000F87A7782");

// The Flash control.
inline constexpr IID IID_IShockwaveFlash = MakeGuid("D27CDB6C-AE6D-11CF-96B8-444553540000");

// The web browser control, its events and the control host.
inline constexpr IID IID_IWebBrowser2 = MakeGuid("D30C1661-CDAF-11D0-8A3E-00C04FC9E26E");
inline constexpr IID DIID_DWebBrowserEvents2 = MakeGuid("34A715A0-6587-11D0-924A-0020AFC7AC4D");
inline constexpr CLSID CLSID_WebBrowser = MakeGuid("8856F961-340A-11D0-A96B-00C04FD705A2");
