#pragma once

#include <string_view>
#include <vector>

#include "framework/localization/SystemLanguage.h"
#include "platform/json/Json.h"

namespace Brennic::Game::Profile {

// The device's own settings, which the game server never sees: battle double speed, the auto-skill
// switch of each formation slot, sound, music and the display language. Stored in the local
// settings file in the type-tagged form.
//
// A new object holds the defaults already (so members missing from a file read as defaults);
// `DataDefault` writes them again into an existing object.
struct ProfileData {
    static constexpr std::string_view kType = "Brennic.Game.Profile.ProfileData, GameAssembly";
    static constexpr size_t kSlotCount = 5;

    bool IsDoubleSpeed = false;
    std::vector<bool> ListSlotAutoSkill = std::vector<bool>(kSlotCount, true);  // by formation slot 0..4
    bool IsSoundOn = true;
    bool IsMusicOn = true;
    Ui::SystemLanguage CurrentLanguage = Ui::SystemLanguage::English;  // any number may come from a file

    void DataDefault();
};

BOOST_DESCRIBE_STRUCT(ProfileData, (),
                      (IsDoubleSpeed, ListSlotAutoSkill, IsSoundOn, IsMusicOn, CurrentLanguage))

}  // namespace Brennic::Game::Profile
