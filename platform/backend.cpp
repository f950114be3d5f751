/*
 * Holds a plain, non-owning pointer to the installed backend, which must therefore stay alive
 * while anything uses it.
 */
#include "platform/backend.h"

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

Backend* g_pInstalled = nullptr;

}  // namespace

void InstallBackend(Backend& backend) {
  // Set before the classes are registered, so that RegisterClasses can already reach the backend
  // through InstalledBackend.
  g_pInstalled = &backend;
  backend.RegisterClasses();
}

Backend& InstalledBackend() {
  if (g_pInstalled == nullptr) {
    std::fputs("corvane: no backend is installed (the program's entry installs one before it runs)\n", stderr);
    std::abort();
  }
  return *g_pInstalled;
}

}  // namespace platform
