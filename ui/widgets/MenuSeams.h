#pragma once

#include <functional>

#include "platform/core/Task.h"
#include "platform/core/World.h"

namespace Brennic::Ui::MainMenu {

// The main menus' calls into screens that are built later, as hook slots of one world; the owner of
// each fills its slot when it registers its scenes. An empty slot does what its comment says. Main
// thread only.
class MenuSeams final : public Engine::WorldService {
public:
    explicit MenuSeams(Engine::World& /*world*/) {}
    static MenuSeams& Current() { return Engine::World::Current().Get<MenuSeams>(); }

    // Opens the account level-up popup "s_popupLevelUpAccount" for a rise from `oldLevel` and
    // completes once it has been closed. Empty: the popup is skipped with a log line.
    std::function<Engine::Task<void>(int oldLevel)> popupLevelUpAccount;
};

}  // namespace Brennic::Ui::MainMenu
