#pragma once

#include <functional>
#include <string>

#include "platform/core/World.h"

namespace Brennic::Game::Quest {

// The quest manager's calls into the HUD, which sits beside it, as hook slots of one world; the quest
// screens fill them when they register their scenes. An empty slot does nothing. Main thread only.
class QuestSeams final : public Engine::WorldService {
public:
    explicit QuestSeams(Engine::World& /*world*/) {}
    static QuestSeams& Current() { return Engine::World::Current().Get<QuestSeams>(); }

    // Shows a provisional total on the HUD's gold ("CUR1") or premium ("CUR2") counter
    // (OverlayMenu.SetTemporaryCurrency); other ids are the HUD's to ignore.
    std::function<void(const std::string& itemId, int value)> setTemporaryCurrency;
    // Recomputes the HUD's left side bar and bottom bar dots (OverlayMenu.CheckRedDotLeftSideBar and
    // CheckRedDotBottomBar).
    std::function<void()> checkRedDotLeftSideBar;
    std::function<void()> checkRedDotBottomBar;
};

}  // namespace Brennic::Game::Quest
