/*
 * Keeps one unowned, process-wide pointer; registering again replaces it without deleting
 * anything.
 */
#include "app/run_observer.h"

namespace app {

namespace {
RunObserver* g_pObserver = nullptr;
}  // namespace

void SetRunObserver(RunObserver* observer) { g_pObserver = observer; }
RunObserver* GetRunObserver() { return g_pObserver; }

}  // namespace app
