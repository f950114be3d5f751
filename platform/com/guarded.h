#pragma once
// Nothing may leave an interface call as an exception: the caller expects
// a status. The body of a call that allocates runs through Guarded, which
// turns running out of memory into E_OUTOFMEMORY and anything else into
// E_FAIL.

#include <new>

#include "platform/win_types.h"

namespace com {

template <class Body>
HRESULT Guarded(Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace com
