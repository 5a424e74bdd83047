#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "model/config/ConfigAll.h"
#include "model/save/User.h"
#include "platform/core/GameObject.h"
#include "platform/media/Sprite.h"
#include "platform/media/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputDevice.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "tests/framework/scenes/ScreenTest.h"
#include "tests/support/ServerWorld.h"
#include "tests/support/Texts.h"
#include "tests/support/WorldTest.h"

// The world of the screen tests: a server manager holding a configuration and a player (ServerWorld.h),
// texts (Texts.h), icons, and the screen stack read and tapped as a player would. Header-only, like
// the scripted server it is used with, so the test programs link what they linked before.
namespace Brennic::Testing {

// An atlas of sprites of one rectangle on `texture`, pivoted at their centres.
inline std::shared_ptr<Engine::SpriteAtlas> MakeAtlas(const std::string& name,
                                                      const Engine::TexturePtr& texture,
                                                      const std::vector<std::string>& sprites,
                                                      Engine::UI::Rect rect) {
    auto made = std::make_shared<Engine::SpriteAtlas>(name);
    for (const std::string& sprite : sprites)
        made->Add(std::make_shared<const Engine::Sprite>(sprite, texture, rect, Engine::Vector2(0.5f, 0.5f)));
    return made;
}

// A stand-in screen registered under `key`: a root with a canvas and a probe controller that writes
// the hooks it receives into `journal`.
inline void AddProbeScreen(Engine::World& world, const std::string& key,
                           std::shared_ptr<::Screens::Testing::Journal> journal) {
    world.RegisterScene(key, [key, journal] {
        Engine::GameObject& root = Engine::GameObject::CreateUI(key);
        auto& canvas =
            Engine::GameObject::CreateUI("Canvas", &root.transform()).AddComponent<Engine::UI::Canvas>();
        auto& probe = root.AddComponent<::Screens::Testing::ProbeScreen>();
        probe.key = key;
        probe.journal = journal;
        probe.canvasArray = {Engine::Ref<Engine::UI::Canvas>(&canvas)};
    });
}

// A world fixture (`Base`, a WorldTest) with the screen world's reading and tapping: the server
// manager and its player, the screen stack, widgets by path, the message boxes.
template <class Base>
class WithScreenWorld : public Base {
protected:
    using Screens = Rpg::SceneManager::SceneManager;

    Server::ServerManager& server() { return *Server::ServerManager::Instance(); }
    Server::SaveModel::User& player() { return *server().SaveData; }
    const Server::ConfigAll& config() { return *server().DataConfigs; }
    Screens& screens() { return *Screens::Instance(); }
    static std::string SampleText() { return SampleConfigText(); }
    // Puts in the text lookup exactly these (key, English) texts.
    static void UseTexts(const TextRows& rows) { Testing::UseTexts(rows); }
    // Replaces the configuration by the sample one changed by `edit`.
    void EditConfig(const std::function<void(Server::ConfigAll&)>& edit) {
        auto edited = std::make_shared<Server::ConfigAll>(Server::ConfigAll::Parse(SampleText()));
        edit(*edited);
        edited->PrepareData();
        server().DataConfigs = edited;
    }

    // The tables of the current configuration, to be changed and prepared again.
    std::shared_ptr<Server::ConfigAll> CopyConfig() {
        auto copy = std::make_shared<Server::ConfigAll>();
        static_cast<Server::ConfigListsFirst&>(*copy) = *server().DataConfigs;
        static_cast<Server::ConfigListsSecond&>(*copy) = *server().DataConfigs;
        return copy;
    }

    // The widget at `path` from a root; a missing one fails the test.
    Engine::GameObject& Widget(const std::string& path) {
        Engine::GameObject* found = this->FindByPath(path);
        EXPECT_NE(found, nullptr) << path;
        if (!found)
            throw std::runtime_error("no widget " + path);
        return *found;
    }
    bool Tap(const std::string& path) { return Engine::UI::Tap(Widget(path)); }
    std::string TextAt(const std::string& path) {
        return Widget(path).template GetComponent<Engine::UI::Text>()->text;
    }
    std::string SpriteAt(const std::string& path) {
        return Widget(path).template GetComponent<Engine::UI::Image>()->sprite;
    }
    bool ShownAt(const std::string& path) { return Widget(path).activeInHierarchy(); }
    void PressBack() {
        this->world().template Get<Engine::UI::InputDevice>().PressKey(Engine::UI::KeyCode::Escape);
    }

    // The screen on top of the stack, "" when none.
    std::string Top() {
        auto* top = Screens::Instance() ? screens().Top() : nullptr;
        return top ? top->SceneName() : std::string();
    }
    // The message box's text while it is on top, else "".
    std::string MessageShown() {
        return Top() == Game::Constant::Global::SceneName::PopupMessage
                   ? TextAt("s_popupMessage/Canvas/Box/Message")
                   : "";
    }
    bool AnswerMessage(bool yes) {
        return Tap(yes ? "s_popupMessage/Canvas/Box/Yes" : "s_popupMessage/Canvas/Box/No");
    }
    // The server's error box (OverlayMessageBox).
    bool ErrorBoxShown() { return this->FindByPath("OverlayMessageBox/Box")->activeSelf(); }
    bool PressErrorBox() { return Engine::UI::Tap(*this->FindByPath("OverlayMessageBox/Box/Panel/Confirm")); }
};

}  // namespace Brennic::Testing
