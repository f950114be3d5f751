/*
 * Holds one process-wide number, 0 at first, then whatever was set last.
 */
#include "platform/content_flash_version.h"

namespace browser {
namespace {

int g_nContentFlashVersion = 0;

}  // namespace

void SetContentFlashVersion(int major) { g_nContentFlashVersion = major; }

int ContentFlashVersion() { return g_nContentFlashVersion; }

}  // namespace browser
