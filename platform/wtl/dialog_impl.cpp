#include "platform/wtl/dialog_impl.h"

#include <utility>

#include "platform/dialog_template.h"
#include "platform/module_resources.h"
#include "platform/wtl/app_module.h"

namespace {

// The object whose dialog is being created on this thread: the dialog
// procedure binds it to the window at the first message, which arrives
// before CreateDialogIndirectParamW returns.
thread_local CDialogImplBase* t_pCreating = nullptr;

}  // namespace

CDialogImplBase::~CDialogImplBase() {
  if (::IsWindow(m_hWnd)) ::SetWindowLongPtrW(m_hWnd, DWLP_USER, 0);
}

HWND CDialogImplBase::CreateFromTemplate(UINT templateId, HWND owner, LPARAM initParam) {
  const ModuleResources* resources = ResourcesOfModule(g_appModule.GetResourceInstance());
  if (resources == nullptr) return nullptr;
  const std::optional<DialogTemplate> dialogTemplate = resources->FindDialog(templateId);
  if (!dialogTemplate) return nullptr;

  CDialogImplBase* const previous = t_pCreating;
  t_pCreating = this;
  const HWND window = ::CreateDialogIndirectParamW(g_appModule.GetResourceInstance(), &*dialogTemplate, owner,
                                                   &CDialogImplBase::DialogProc, initParam);
  t_pCreating = previous;
  if (window == nullptr) m_hWnd = nullptr;
  return window;
}

INT_PTR CDialogImplBase::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CDialogImplBase*>(::GetWindowLongPtrW(window, DWLP_USER));
  if (self == nullptr && t_pCreating != nullptr) {
    self = std::exchange(t_pCreating, nullptr);
    self->m_hWnd = window;
    ::SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(self));
  }
  if (self == nullptr) return FALSE;

  LRESULT result = 0;
  const BOOL handled = self->ProcessWindowMessage(window, message, wParam, lParam, result, 0);
  if (message == WM_NCDESTROY) {
    // The last message: the object no longer has a window.
    ::SetWindowLongPtrW(window, DWLP_USER, 0);
    self->m_hWnd = nullptr;
  }
  if (!handled) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      // Its result is the dialog procedure's own.
      return result;
    default:
      ::SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
      return TRUE;
  }
}
