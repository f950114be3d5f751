#pragma once
// The program's module: its resources (dialog template 129, icon group 128,
// bitmap 203) as the window system loads them, from the resource library,
// in the thread's resource language at the moment of loading.

#include "platform/module_resources.h"

namespace app {

class ProgramResources final : public ModuleResources {
 public:
  std::optional<DialogTemplate> FindDialog(UINT id) const override;
  std::vector<IconImageInfo> FindIconGroup(UINT id) const override;
  std::optional<BitmapInfo> FindBitmap(UINT id) const override;
};

}  // namespace app
