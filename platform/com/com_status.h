#pragma once
// COM status values beyond the common ones in win_types.h, one line each.

#include "platform/win_types.h"

// CLSIDFromProgID: the ProgID is not registered.
inline constexpr HRESULT CO_E_CLASSSTRING = static_cast<HRESULT>(0x800401F3);
// CoCreateInstance before CoInitialize on this thread.
inline constexpr HRESULT CO_E_NOTINITIALIZED = static_cast<HRESULT>(0x800401F0);
// CoCreateInstance: no class of that CLSID in the requested class context.
inline constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154);
// CoCreateInstance with an aggregating object the class does not support.
inline constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110);
// IConnectionPointContainer::FindConnectionPoint: no such event interface.
inline constexpr HRESULT CONNECT_E_NOCONNECTION = static_cast<HRESULT>(0x80040200);
// IConnectionPoint::Advise: the sink lacks the event interface.
inline constexpr HRESULT CONNECT_E_CANNOTCONNECT = static_cast<HRESULT>(0x80040202);
// IDispatch::Invoke: an argument of the wrong type.
inline constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005);
// IDispatch::Invoke: the wrong number of arguments.
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000E);
