/*
 * Announces a rise in account level and lets the caller wait until the player has closed the
 * announcement. Show passes only the old level; OnActive reads the new one from the player
 * document, so it must be stored there beforehand. OnActive then starts the slide-in and the
 * sound, while OnEnable and OnDisable lower and raise the ready flag around the time the popup is
 * visible.
 */
#include "ui/menus/PopupLevelUpAccount.h"

#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/ScreenParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/ui/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"

namespace Brennic::Ui::InGame {

namespace {

using Global = Game::Constant::Global;
using Sound = External::SoundManager::SoundManager;

constexpr float kStartX = -74;

}  // namespace

Engine::Task<void> PopupLevelUpAccount::Show(int oldLevel) {
    auto* screens = Rpg::SceneManager::SceneManager::Instance();
    if (!screens || !Engine::World::Current().HasScene(Global::SceneName::PopupLevelUpAccount)) {
        Engine::Log::Info("the account rose from level " + std::to_string(oldLevel) +
                          "; there is no level-up popup to show it");
        co_return;
    }
    auto data = std::make_shared<LevelUpAccountData>();
    data->OldLevel = oldLevel;
    Engine::Task<void> closed = screens->Popup(Global::SceneName::PopupLevelUpAccount, std::move(data));
    co_await closed;
}

std::string PopupLevelUpAccount::SceneName() const {
    return std::string(Global::SceneName::PopupLevelUpAccount);
}

void PopupLevelUpAccount::OnEnable() {
    IsAsyncComplete = false;
}

void PopupLevelUpAccount::OnDisable() {
    IsAsyncComplete = true;
    // Clip and owner match those given to PlayUiSound in OnActive, so a sound still playing ends
    // with the popup.
    if (Sound* sound = Sound::Instance())
        sound->StopUiSound(Sound::UiClipId::levelup_account, &gameObject());
}

void PopupLevelUpAccount::OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) {
    // The cast of a null pointer is null as well, so opening without data takes the same way out
    // as data of another type.
    const auto* levels = dynamic_cast<const LevelUpAccountData*>(data.get());
    if (!levels) {
        Engine::Log::Error("PopupLevelUpAccount: opened without the old level; it closes again");
        if (auto* screens = Rpg::SceneManager::SceneManager::Instance())
            screens->Close(Global::SceneName::PopupLevelUpAccount);
        return;
    }
    const Server::ServerManager* manager = Server::ServerManager::Instance();
    // Without a player document the old level stands in, and both labels show the same number.
    const int newLevel =
        manager && manager->SaveData ? manager->SaveData->progress.currentLevel : levels->OldLevel;
    if (Engine::UI::Text* text = txtOldLevel.Get())
        text->text = std::to_string(levels->OldLevel);
    if (Engine::UI::Text* text = txtNewLevel.Get())
        text->text = std::to_string(newLevel);
    ShowAnimPlayerLevel();
    if (Sound* sound = Sound::Instance())
        sound->PlayUiSound(Sound::UiClipId::levelup_account, &gameObject());
}

void PopupLevelUpAccount::ShowAnimPlayerLevel() {
    Engine::UI::CanvasGroup* group = statCanvasGroups.Get();
    if (!group)
        return;
    Engine::RectTransform& target = Screen::Rect(group->gameObject());
    if (statFxSequence.IsActive()) {
        target.anchoredPosition = Engine::Vector2(kStartX, target.anchoredPosition.y);
        statFxSequence.Restart(true);
        return;
    }
    // Auto-kill is off so that the finished sequence remains for the branch above to restart at
    // the next showing.
    statFxSequence = Engine::Tweens::Sequence().SetAutoKill(false).SetTarget(*this);
    // The start state is applied at once; otherwise the block would stand visible in its final
    // place during the delay.
    group->alpha = 0;
    const float y = target.anchoredPosition.y;
    target.anchoredPosition = Engine::Vector2(kStartX, y);
    // The multiplier scales times, so a larger value is slower. With the defaults the fade waits
    // (0.1 + 0.25) * 1 = 0.35 seconds and lasts 0.3 * 1 = 0.3; a multiplier of 2 doubles both.
    const float duration = statTimeFx * speedMultiplier;
    Engine::Tween inner = Engine::Tweens::Sequence()
                              .Append(Engine::Tweens::Fade(*group, 1, duration)
                                          .SetDelay((sequenceDelayStat + 0.25f) * speedMultiplier))
                              .SetEase(fxEase);
    inner.Join(Engine::Tweens::AnchorPos(target, Engine::Vector2(0, y), duration).SetEase(fxEase));
    statFxSequence.Join(inner);
}

}  // namespace Brennic::Ui::InGame
