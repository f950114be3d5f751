#pragma once
// A modeless dialog created from a template of the resource instance, whose
// messages go to the derived class's message map, as CAxDialogImpl makes it.
//
// The derived class names its template as `IDD` and implements
// ProcessWindowMessage: TRUE with `result` set for the messages it handles,
// FALSE for the rest, which then get the default dialog handling
// (DefDlgProcW). The object owns the window handle: null until Create, null
// again once the window is destroyed.

#include "platform/wtl/window.h"

class CDialogImplBase : public CWindow {
 public:
  CDialogImplBase() = default;
  CDialogImplBase(const CDialogImplBase&) = delete;
  CDialogImplBase& operator=(const CDialogImplBase&) = delete;

  // The message map. `mapId` is 0 for the window's own messages.
  virtual BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                    DWORD mapId) = 0;

 protected:
  // A window that outlives its object stops reaching it.
  virtual ~CDialogImplBase();

  // Creates the dialog from template `templateId` of the module's resource
  // instance, owned by `owner`; WM_INITDIALOG gets `initParam`. Null when
  // the template is missing or the window cannot be created.
  HWND CreateFromTemplate(UINT templateId, HWND owner, LPARAM initParam);

 private:
  static INT_PTR DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

template <class T>
class CAxDialogImpl : public CDialogImplBase {
 public:
  HWND Create(HWND owner, LPARAM initParam = 0) { return CreateFromTemplate(T::IDD, owner, initParam); }

 protected:
  ~CAxDialogImpl() override = default;
};
