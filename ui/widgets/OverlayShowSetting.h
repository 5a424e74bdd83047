#pragma once

namespace Brennic::Ui::MainMenu {

// The parts of the HUD overlay a screen shows (OverlayMenu.OverlayShowSetting): integer flags, one
// bit per part; combine them with `|`.
enum class OverlayShowSetting : int { None = 0, Top = 1, Bot = 2, PopupRight = 4, PopupLeft = 8, All = -1 };

constexpr OverlayShowSetting operator|(OverlayShowSetting a, OverlayShowSetting b) {
    return static_cast<OverlayShowSetting>(static_cast<int>(a) | static_cast<int>(b));
}

// Whether every bit of `part` is set in `setting`.
constexpr bool HasPart(OverlayShowSetting setting, OverlayShowSetting part) {
    return (static_cast<int>(setting) & static_cast<int>(part)) == static_cast<int>(part);
}

}  // namespace Brennic::Ui::MainMenu
