#pragma once

#include <memory>

#include "platform/core/Awaitables.h"
#include "platform/core/Task.h"
#include "platform/core/World.h"

namespace Brennic::Ui::InGame {

// Whether the formation tab's leaving flow (formation and headgear saves, then the battle team
// rebuilt or the main character re-dressed) still runs, so that the HUD's tab switch can wait for
// it before it takes the next tap: a battle-tab re-tap must see the saved formation. One per world;
// header-only, so that the HUD reads it without linking the hero screens. Main thread only.
class FormationLeaveGate final : public Engine::WorldService {
public:
    explicit FormationLeaveGate(Engine::World&) {}
    static FormationLeaveGate& Current() { return Engine::World::Current().Get<FormationLeaveGate>(); }

    bool IsLeaving() const { return *running_ > 0; }
    // Completes once no leaving flow runs (at once when none does).
    Engine::Task<void> WaitUntilLeft() {
        if (!IsLeaving())
            co_return;
        std::shared_ptr<int> running = running_;
        auto left = Engine::WaitUntil([running] { return *running <= 0; });
        co_await left;
    }

    // Held by a leaving flow from its start to its end, whatever way it ends.
    class Hold {
    public:
        explicit Hold(FormationLeaveGate& gate) : running_(gate.running_) { ++*running_; }
        ~Hold() { --*running_; }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        std::shared_ptr<int> running_;
    };

private:
    std::shared_ptr<int> running_ = std::make_shared<int>(0);
};

}  // namespace Brennic::Ui::InGame
