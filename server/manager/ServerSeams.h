#pragma once

#include <functional>
#include <string>

#include "model/config/Enums.h"
#include "platform/core/Task.h"
#include "platform/core/World.h"

namespace Brennic::Server {

// The calls the server manager makes into parts that sit above it or beside it (the mailbox cache,
// the quest manager, the store screens, the realtime connection, the restart),
// as hook slots of one world. The owner of each behaviour fills its slot when it starts; an empty
// slot does what its comment says, so the server manager works before those parts exist. Main
// thread only. A hook that throws is logged by the caller and the caller goes on; for the two
// restart hooks that means the restart still loads the start screen.
class ServerSeams final : public Engine::WorldService {
public:
    explicit ServerSeams(Engine::World&) {}
    // The slots of the current world.
    static ServerSeams& Current() { return Engine::World::Current().Get<ServerSeams>(); }

    // The mailbox cache's forced refresh at its next check (InboxManager.ForceLoad). Empty: nothing.
    std::function<void()> inboxForceLoad;
    // Campaign quest progress (QuestManager.UpdateCampaignQuestProgress). Empty: nothing.
    std::function<void(Enum::CampaignQuestType questType, int numberAcquired)> updateCampaignQuestProgress;
    // The store's battle-pass dot (SceneIAP.CheckBattlePassNotification). Empty: nothing.
    std::function<void()> checkBattlePassNotification;
    // Raises the store's VIP dot (SceneIAP.HasVIPNotification = true). Empty: nothing.
    std::function<void()> raiseVipNotification;
    // The restart road of the error box: close the realtime connection (SocketManager.CloseAsync),
    // then tear the running game down (Utilities.OnRestartGame). Empty: completes at once.
    std::function<Engine::Task<void>()> closeRealtimeConnection;
    std::function<Engine::Task<void>()> restartGame;
};

}  // namespace Brennic::Server
