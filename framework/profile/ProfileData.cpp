/*
 * Resets settings by assigning a new object, so the member initialisers alone define the defaults.
 */
#include "framework/profile/ProfileData.h"

namespace Brennic::Game::Profile {

void ProfileData::DataDefault() {
    *this = ProfileData{};
}

}  // namespace Brennic::Game::Profile
