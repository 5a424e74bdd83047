#pragma once

#include <string>
#include <string_view>

namespace Brennic::Ui::MainMenu {

// The feature locks of the main tab screens. A feature is unlocked once the next campaign stage has
// reached the `require` of its unlock row; a feature without a row (or without a configuration) is
// locked, and logged. Main thread only.
bool IsFeatureUnlocked(std::string_view feature);
// The `require` of the feature's unlock row; 0 without one.
int FeatureRequirement(std::string_view feature);
// The localised `textKey` formatted with the raw `require` of the feature ("{0}").
std::string RequirementText(std::string_view textKey, std::string_view feature);

}  // namespace Brennic::Ui::MainMenu
