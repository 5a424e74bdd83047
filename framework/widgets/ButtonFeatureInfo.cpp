/*
 * Opens the help popup from an info button: a tap writes its key into an argument object kept by
 * the world, then starts the popup with that object.
 */
#include "framework/widgets/ButtonFeatureInfo.h"

#include <memory>

#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/ui/InfoScene.h"
#include "platform/core/Log.h"
#include "platform/core/Task.h"
#include "platform/core/World.h"

namespace {

// The popup argument the info buttons of one world share, made on first use.
class SharedInfoData final : public Engine::WorldService {
public:
    explicit SharedInfoData(Engine::World&) {}
    std::shared_ptr<Brennic::Ui::MainMenu::PopupInfoData> data =
        std::make_shared<Brennic::Ui::MainMenu::PopupInfoData>();
};

}  // namespace

void ButtonFeatureInfo::OnClicked() {
    auto& data = GetWorld().Get<SharedInfoData>().data;
    // The object is changed in place, so whoever still holds it from an earlier tap sees the new
    // key too.
    data->contentLocalizedKey = localizedKey;
    auto* manager = Brennic::Rpg::SceneManager::SceneManager::Instance();
    if (!manager) {
        Engine::Log::Warning("ButtonFeatureInfo: no scene manager to open the help popup");
        return;
    }
    Engine::Forget(manager->Popup(Brennic::Game::Constant::Global::SceneName::PopupInfo, data));
}
