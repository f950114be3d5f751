/*
 * Sets automation values to empty and gives up what they own, as their type tag directs.
 */
#include "platform/com/dispatch.h"

void VariantInit(VARIANT* value) {
  if (!value) return;
  value->vt = VT_EMPTY;
  value->lVal = 0;
}

HRESULT VariantClear(VARIANT* value) {
  if (!value) return E_POINTER;
  switch (value->vt) {
    case VT_EMPTY:
    case VT_I4:
    case VT_BOOL:
    case VT_VARIANT | VT_BYREF:
      break;
    case VT_BSTR:
      SysFreeString(value->bstrVal);
      break;
    case VT_DISPATCH:
      if (value->pdispVal) value->pdispVal->Release();
      break;
    default:
      // Returns before the reset, so the value keeps its tag and contents.
      return E_INVALIDARG;
  }
  VariantInit(value);
  return S_OK;
}
