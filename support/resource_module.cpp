/*
 * Reports every module and string as missing, yet leaves an empty, terminated text.
 */
#include "support/resource_module.h"

namespace qk_std {

HMODULE FindResourceModule(const wchar_t*) { return nullptr; }

int LoadResourceString(HMODULE, UINT, wchar_t* buffer, int bufferSize) {
  if (buffer && bufferSize > 0) buffer[0] = L'\0';
  return 0;
}

}  // namespace qk_std
