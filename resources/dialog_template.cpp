#include "resources/dialog_template.h"

#include "platform/window_system.h"
#include "resources/resource_ids.h"
#include "resources/strings.h"

namespace res {
namespace {

constexpr BYTE kDefaultCharset = 1;

constexpr DWORD kMainDialogStyle =
    WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_SETFONT;
// Pins the combined bits, so that a dropped or changed flag stops the build.
static_assert(kMainDialogStyle == 0x00CF0040);
constexpr DWORD kWaitTextStyle = WS_CHILD | WS_GROUP | SS_CENTER;
static_assert(kWaitTextStyle == 0x40020001);
constexpr DWORD kInstallBadgeStyle = WS_CHILD | SS_BITMAP;
static_assert(kInstallBadgeStyle == 0x4000000E);

DialogItemTemplate WaitText() {
  return {.helpId = 0,
          .exStyle = 0,
          .style = kWaitTextStyle,
          .x = 7,
          .y = 18,
          .cx = 268,
          .cy = 24,
          .id = kIdcWaitText,
          .className = {},
          .classOrdinal = kDialogClassStatic,
          .text = L"...",
          .textOrdinal = std::nullopt};
}

DialogItemTemplate InstallBadge() {
  return {.helpId = 0,
          .exStyle = WS_EX_TRANSPARENT,
          .style = kInstallBadgeStyle,
          .x = 216,
          .y = 64,
          .cx = 59,
          .cy = 19,
          .id = kIdcInstallBadge,
          .className = {},
          .classOrdinal = kDialogClassStatic,
          .text = {},
          .textOrdinal = static_cast<WORD>(kIdbInstallBadge)};
}

}  // namespace

std::optional<DialogTemplate> LoadDialogTemplate(UINT id, LANGID language) {
  if (id != kIddMainDialog) return std::nullopt;
  return DialogTemplate{
      .helpId = 0,
      .exStyle = 0,
      .style = kMainDialogStyle,
      .x = 0,
      .y = 0,
      .cx = 282,
      .cy = 90,
      .title = LoadString(kIdsProductName, language),
      .pointSize = 8,
      .weight = 0,
      .italic = false,
      .charset = kDefaultCharset,
      .typeface = L"MS Sans Serif",
      .items = {WaitText(), InstallBadge()},
  };
}

std::optional<DialogTemplate> LoadDialogTemplate(UINT id) { return LoadDialogTemplate(id, GetThreadUILanguage()); }

}  // namespace res
