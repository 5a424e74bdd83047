#include "app/HeadlessPlayer.h"

#include "framework/ui/OverlayMessageBox.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Text.h"
#include "ui/startup/LoadingScene.h"
#include "ui/startup/LoginPanel.h"

namespace Emberlode {

void HeadlessPlayer::AddStartupHook(Engine::World& world) {
    world.AddStartupHook([&world] {
        Engine::GameObject& player = world.CreateObject("[Headless] Player");
        player.AddComponent<HeadlessPlayer>();
        world.DontDestroyOnLoad(player);
    });
}

void HeadlessPlayer::Update() {
    Engine::World& world = GetWorld();
    if (Brennic::Ui::OverlayMessageBox* box = Brennic::Ui::OverlayMessageBox::Instance();
        box && box->boxObject && box->boxObject->activeInHierarchy() && box->confirmButton) {
        const std::string title = box->titleText ? box->titleText->text : std::string();
        const std::string body = box->bodyText ? box->bodyText->text : std::string();
        TapWhenDue(box->confirmButton->gameObject(), "the box \"" + title + "\": \"" + body + "\"");
        return;
    }
    if (auto* panel = world.FindObjectOfType<Brennic::Game::LoginPanel>();
        panel && panel->isWaitingResult && panel->guestButton) {
        TapWhenDue(panel->guestButton->gameObject(), "the first-login panel's guest button");
        return;
    }
    if (auto* loading = world.FindObjectOfType<Brennic::Game::LoadingScene>();
        loading && loading->errorShowState == 1 && loading->continueButton) {
        const std::string error = loading->errorMsgText ? loading->errorMsgText->text : std::string();
        TapWhenDue(loading->continueButton->gameObject(), "the loading screen's failure \"" + error + "\"");
        return;
    }
    waitingFor_.clear();
}

void HeadlessPlayer::TapWhenDue(Engine::GameObject& target, const std::string& what) {
    const double now = GetWorld().time().realtimeSinceStartup;
    if (waitingFor_ != what) {
        waitingFor_ = what;
        waitingSince_ = now;
        return;
    }
    if (now - waitingSince_ < tapDelaySeconds)
        return;
    Engine::Log::Info("player: taps " + what);
    if (!Engine::UI::Tap(target))
        Engine::Log::Warning("player: the tap did not land");
    waitingFor_.clear();
}

}  // namespace Emberlode
