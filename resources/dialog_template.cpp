#include "resources/dialog_template.h"

#include "resources/resource_ids.h"
#include "resources/strings.h"

namespace res {
namespace {

// The window-system style bits that the template is made of.
constexpr DWORD kWsChild = 0x40000000;
constexpr DWORD kWsCaption = 0x00C00000;
constexpr DWORD kWsSysMenu = 0x00080000;
constexpr DWORD kWsThickFrame = 0x00040000;
constexpr DWORD kWsGroup = 0x00020000;
constexpr DWORD kWsMinimizeBox = 0x00020000;
constexpr DWORD kWsMaximizeBox = 0x00010000;
constexpr DWORD kDsSetFont = 0x00000040;
constexpr DWORD kSsCenter = 0x00000001;
constexpr DWORD kSsBitmap = 0x0000000E;
constexpr DWORD kWsExTransparent = 0x00000020;
constexpr BYTE kDefaultCharset = 1;

constexpr DWORD kMainDialogStyle = kWsCaption | kWsSysMenu | kWsThickFrame | kWsMinimizeBox | kWsMaximizeBox | kDsSetFont;
static_assert(kMainDialogStyle == 0x00CF0040);

constexpr DialogControl kWaitText = {
    .id = kIdcWaitText, .windowClass = ControlClass::kStatic, .text = L"...", .textOrdinal = 0,
    .style = kWsChild | kWsGroup | kSsCenter, .exStyle = 0, .helpId = 0,
    .x = 7, .y = 18, .cx = 268, .cy = 24,
};
static_assert(kWaitText.style == 0x40020001);

constexpr DialogControl kInstallBadge = {
    .id = kIdcInstallBadge, .windowClass = ControlClass::kStatic, .text = {}, .textOrdinal = kIdbInstallBadge,
    .style = kWsChild | kSsBitmap, .exStyle = kWsExTransparent, .helpId = 0,
    .x = 216, .y = 64, .cx = 59, .cy = 19,
};
static_assert(kInstallBadge.style == 0x4000000E);

}  // namespace

std::optional<DialogTemplate> LoadDialogTemplate(UINT id, LANGID language) {
  if (id != kIddMainDialog) return std::nullopt;
  return DialogTemplate{
      .style = kMainDialogStyle, .exStyle = 0, .helpId = 0,
      .x = 0, .y = 0, .cx = 282, .cy = 90,
      .title = LoadString(kIdsProductName, language),
      .pointSize = 8, .weight = 0, .italic = false, .charset = kDefaultCharset,
      .typeface = L"MS Sans Serif",
      .controls = {kWaitText, kInstallBadge},
  };
}

std::optional<DialogTemplate> LoadDialogTemplate(UINT id) { return LoadDialogTemplate(id, GetThreadUILanguage()); }

}  // namespace res
