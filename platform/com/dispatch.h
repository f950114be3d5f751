#pragma once
// IDispatch and the automation values it carries: the small subset of
// VARIANT types that the program passes (empty, 32-bit integer, boolean,
// automation string, dispatch interface, a VARIANT by reference).

#include <cstdint>

#include "platform/com/sys_string.h"
#include "platform/com/unknown.h"

using VARTYPE = std::uint16_t;
inline constexpr VARTYPE VT_EMPTY = 0;
inline constexpr VARTYPE VT_I4 = 3;
inline constexpr VARTYPE VT_BSTR = 8;
inline constexpr VARTYPE VT_DISPATCH = 9;
inline constexpr VARTYPE VT_BOOL = 11;
inline constexpr VARTYPE VT_VARIANT = 12;
inline constexpr VARTYPE VT_BYREF = 0x4000;

using VARIANT_BOOL = std::int16_t;
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

using DISPID = LONG;
using LCID = DWORD;

struct IDispatch;

// One automation value. The owner of a VARIANT clears it with VariantClear:
// a VT_BSTR value is freed, a VT_DISPATCH value released; a VT_BYREF value
// refers to storage the VARIANT does not own.
struct VARIANT {
  VARTYPE vt;
  union {
    LONG lVal;
    VARIANT_BOOL boolVal;
    BSTR bstrVal;
    IDispatch* pdispVal;
    VARIANT* pvarVal;  // VT_VARIANT | VT_BYREF
  };
};

void VariantInit(VARIANT* value);
// Frees what the value owns and leaves it VT_EMPTY. E_INVALIDARG for a
// type outside the subset above; E_POINTER for null.
HRESULT VariantClear(VARIANT* value);

// Arguments of one Invoke call, in reverse order: rgvarg[0] is the last one.
struct DISPPARAMS {
  VARIANT* rgvarg;
  DISPID* rgdispidNamedArgs;
  UINT cArgs;
  UINT cNamedArgs;
};

// Invoke flags.
inline constexpr WORD DISPATCH_METHOD = 0x1;

// Type information and error details are not offered by any object of the
// program; they exist only so that the signatures read as the program's.
struct ITypeInfo;
struct EXCEPINFO;

struct IDispatch : IUnknown {
  static constexpr const IID& kIid = IID_IDispatch;

  virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
  virtual HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) = 0;
  virtual HRESULT GetIDsOfNames(REFIID iid, OLECHAR** names, UINT count, LCID locale, DISPID* ids) = 0;
  virtual HRESULT Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                         EXCEPINFO* exception, UINT* argumentError) = 0;

 protected:
  ~IDispatch() = default;
};
