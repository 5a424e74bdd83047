/*
 * Turns a press of the back key into one OnKeyBack() call on the front screen. The static setters
 * store their callbacks in a service held per world, so a gate can be set without a supporter at
 * hand; UpdateInput() reads them afresh on each run.
 */
#include "framework/scenes/SceneManagerSupporter.h"

#include "framework/scenes/Controller.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/TutorialManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Input.h"

namespace Brennic::Rpg::SceneManager {

namespace {
// The back-key gates of one world.
class BackKeyGates final : public Engine::WorldService {
public:
    explicit BackKeyGates(Engine::World&) {}
    std::function<bool()> isBlockTouch;
    std::function<bool()> checkKeyBack;
};
}  // namespace

void SceneManagerSupporter::SetBlockTouchQuery(std::function<bool()> isBlockTouch) {
    Engine::World::Current().Get<BackKeyGates>().isBlockTouch = std::move(isBlockTouch);
}

void SceneManagerSupporter::SetToolTipKeyBack(std::function<bool()> checkKeyBack) {
    Engine::World::Current().Get<BackKeyGates>().checkKeyBack = std::move(checkKeyBack);
}

void SceneManagerSupporter::UpdateInput() {
    // Keeps a duplicate component from handing on the same press a second time.
    if (!HoldsInstance())
        return;
    const BackKeyGates* gates = GetWorld().TryGet<BackKeyGates>();
    if (DisableBackKeyStatus)
        return;
    if (gates && gates->isBlockTouch && gates->isBlockTouch())
        return;
    if (const TutorialManager* tutorial = TutorialManager::Instance(); tutorial && tutorial->IsActive())
        return;
    if (!Engine::UI::Input::GetKeyDown(Engine::UI::KeyCode::Escape))
        return;
    SceneManager* manager = SceneManager::Instance();
    if (!manager)
        return;
    if (manager->ActiveShield())
        return;
    // This gate comes last because asking it closes an open tooltip: tested before the key check,
    // it would close tooltips with no key pressed.
    if (gates && gates->checkKeyBack && gates->checkKeyBack())
        return;
    Controller* receiver = manager->Top();
    if (!receiver)
        receiver = manager->LastActiveTab();
    if (receiver)
        receiver->OnKeyBack();
}

}  // namespace Brennic::Rpg::SceneManager
