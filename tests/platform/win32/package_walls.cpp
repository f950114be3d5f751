/*
 * Sets up a package site on the entry page's folder and keeps it in the object's state beside the
 * folder's name. Events() passes both to AnswerUrlQuestions, which fills in a new set of events on
 * each call.
 */
#include "tests/platform/win32/package_walls.h"

#include "platform/com/shockwave_flash.h"
#include "platform/web/package_site.h"
#include "platform/win32/win32_browser_walls.h"

namespace corvane_test {

struct PackageWalls::State {
  web::PackageSite site;
  std::wstring folder;
};

PackageWalls::PackageWalls(const std::filesystem::path& entryPage) : m_state(std::make_unique<State>()) {
  m_state->site.Serve(entryPage.wstring());
  m_state->folder = entryPage.parent_path().wstring() + L"\\";
}

// Defaulted here, where State is complete, because unique_ptr needs the whole type to delete it.
PackageWalls::~PackageWalls() = default;

const std::wstring& PackageWalls::Folder() const { return m_state->folder; }

win32_backend::sys::BrowserEvents PackageWalls::Events() const {
  win32_backend::sys::BrowserEvents events;
  win32_backend::AnswerUrlQuestions(events, m_state->site, m_state->folder);
  return events;
}

win32_backend::sys::ControlClass PackageWalls::FlashClass() {
  win32_backend::sys::ControlClass control{};
  control.data1 = CLSID_ShockwaveFlash.Data1;
  control.data2 = CLSID_ShockwaveFlash.Data2;
  control.data3 = CLSID_ShockwaveFlash.Data3;
  for (int i = 0; i < 8; ++i) control.data4[i] = CLSID_ShockwaveFlash.Data4[i];
  return control;
}

}  // namespace corvane_test
