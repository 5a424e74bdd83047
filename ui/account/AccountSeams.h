#pragma once

#include <functional>

#include "platform/core/World.h"

namespace Engine {
class Transform;
}

namespace Brennic::Ui::Account {

// The calls the account screens make into parts that are built beside them (the shared 3D hero
// preview), as hook slots of one world. The owner of each behaviour fills its slot when it starts;
// an empty slot does what its comment says. Main thread only.
class AccountSeams final : public Engine::WorldService {
public:
    explicit AccountSeams(Engine::World& /*world*/) {}
    static AccountSeams& Current() { return Engine::World::Current().Get<AccountSeams>(); }

    // Character3DViewUI.LoadMainCharacter(root, needRefresh): the main character in 3D under `root`.
    // Empty: nothing is shown.
    std::function<void(Engine::Transform* root, bool needRefresh)> loadMainCharacter;
    // Character3DViewUI.Hide. Empty: nothing.
    std::function<void()> hideMainCharacter;
};

}  // namespace Brennic::Ui::Account
