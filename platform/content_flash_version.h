#pragma once
// The Flash major version that the content needs (its settings'
// FlashVersion), told by the content start-up before the browser is
// created: a browser that gives its pages a player of our own tells them of
// a version that their detection scripts read as enough
// (web/pages_flash_version.h). The window thread's only.

namespace browser {

void SetContentFlashVersion(int major);
// 0 until told.
int ContentFlashVersion();

}  // namespace browser
