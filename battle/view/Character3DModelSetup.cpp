/*
 * Prepares a character model for display and later releases its resources, taking separate paths
 * for main characters and followers. Main characters go through optional stage hooks, and
 * followers through the model's cache and the resource manager.
 */
#include "battle/view/Character3DModelSetup.h"

#include "battle/logic/fighter/CharacterModel.h"
#include "battle/view/StageSeams.h"
#include "framework/assets/Character3DModel.h"
#include "framework/assets/InternalResourceManager.h"
#include "platform/core/World.h"

namespace Brennic::Game::View {

void Character3DModelSetup::InitData(Character3DModel& model, const Model::CharacterModel& description,
                                     bool needCachedData) {
    // UnRefResource later releases a follower by this id.
    model.followerId = description.IsMainChar() ? std::string() : description.IdInConfig;
    if (model.IsMainChar()) {
        StageSeams* stage = model.GetWorld().TryGet<StageSeams>();
        // Without a stage or hook, a main character gets no further setup; needCachedData is
        // passed on to the hook.
        if (stage && stage->initMainCharacter)
            stage->initMainCharacter(model, description, needCachedData);
        return;
    }
    if (needCachedData)
        model.CachedData();
}

void Character3DModelSetup::UnRefResource(Character3DModel& model, bool includeMain) {
    if (!model.IsMainChar()) {
        Utils::InternalResourceManager::UnRefFollower(model.followerId);
        return;
    }
    // Main character resources stay referenced unless the caller asks for their release.
    if (!includeMain)
        return;
    StageSeams* stage = model.GetWorld().TryGet<StageSeams>();
    if (stage && stage->unRefMainCharacter)
        stage->unRefMainCharacter(model);
}

}  // namespace Brennic::Game::View
