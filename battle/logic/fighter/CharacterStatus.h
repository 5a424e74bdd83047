#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/logic/fighter/LogicBaseStatus.h"
#include "model/skills/BaseComponentStatus.h"
#include "platform/core/BlockPool.h"
#include "platform/math/SlotMap.h"

namespace Brennic::Game::Logic {

class Character;

// A fighter's status store: at most one run-time status per status id, in the table order of the
// game (adding order, a freed place reused by the next added status), which decides the lookups by
// type, and the components of the statuses that carry any. Main thread only.
class CharacterStatus {
public:
    // The first held status of that type in table order, or null.
    Model::LogicBaseStatus* GetStatusByStatusType(Define::SkillStatusType type) const;
    // The held status with that id, or null.
    Model::LogicBaseStatus* GetLogicBaseStatusByIdLogic(std::string_view idStatus) const;
    // Whether any held status has that behaviour.
    bool HaveBehaviorStatus(Define::StatusBehaviorType behavior) const;

    // One tick of every held status, newest first (reverse table order), over those held when it
    // starts: statuses added or removed meanwhile do not disturb the walk, and one removed during it
    // is kept alive and still visited (it does nothing, its countdown having stopped).
    void UpdateStatus() {
        if (!dictCurrentStatus.Empty())
            UpdateHeld();
    }
    // Ends every held status, newest first over a copy, each announcing its end through its holder;
    // then empties the store.
    void RemoveAllStatus();
    // Takes the status held under `idStatus` out of the store without its ending behaviour: the
    // negative count and the immunity counter of `character` lowered for it, its stat change undone,
    // its components released. False, changing nothing, when the id is not held. A buff or debuff
    // whose definition is not of its own class throws std::bad_cast from the stat code, with the
    // status already out of the store.
    bool RemoveStatusForCharacter(std::string_view idStatus, Character& character);
    // Stores `status` on `character`: a mark whose id is held stacks on the held one instead (which
    // may detonate it); any other status whose id is held takes the place of the held one, which is
    // taken out without its ending behaviour or a command. Then the stat change, the negative count,
    // the immunity counter and the components, and the countdown when the status has a Duration.
    void AddStatusForCharacter(std::shared_ptr<Model::LogicBaseStatus> status, Character& character);
    // Ends every held status of that behaviour (each with its own ending behaviour and command), the
    // ids collected first in table order and added to `removedIds` when given.
    void RemoveAllStatusByBehavior(Define::StatusBehaviorType behavior,
                                   std::vector<std::string>* removedIds = nullptr);
    // Empties the store without ending the statuses (the fighter's reset for a new fight).
    void ResetAll();

    // The store's tables by status id, in the engine's block pool: a fight fills and empties them
    // all the time.
    template <class Value>
    using Table = Engine::SlotMap<std::string, Value, Engine::StringKeyHash, std::equal_to<>,
                                  Engine::PoolAllocator<std::pair<const std::string, Value>>>;
    // The components of a held status: its definition's own list, shared with the definition.
    using ComponentList = std::shared_ptr<const std::vector<std::shared_ptr<Model::BaseComponentStatus>>>;

    Table<std::shared_ptr<Model::LogicBaseStatus>> dictCurrentStatus;
    Table<ComponentList> dictCurrentComponent;
    int TotalNegativeStatus = 0;

private:
    // UpdateStatus with statuses held.
    void UpdateHeld();
    // Keeps a status that leaves the store alive until the outermost UpdateStatus walk has ended
    // (nothing outside a walk).
    void Retire(std::shared_ptr<Model::LogicBaseStatus> status);

    // The statuses UpdateStatus walks, kept between ticks so that a tick allocates nothing.
    std::vector<Model::LogicBaseStatus*, Engine::PoolAllocator<Model::LogicBaseStatus*>> walk_;
    // Statuses taken out of the store during a walk, released when it ends.
    std::vector<std::shared_ptr<Model::LogicBaseStatus>,
                Engine::PoolAllocator<std::shared_ptr<Model::LogicBaseStatus>>>
        retired_;
    int walkDepth_ = 0;
};

}  // namespace Brennic::Game::Logic
