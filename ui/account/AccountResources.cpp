#include "ui/account/AccountResources.h"

#include <memory>
#include <string>

#include "framework/scenes/Global.h"
#include "framework/ui/ScreenParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "ui/account/PopupCommunity.h"
#include "ui/account/PopupGiftCode.h"
#include "ui/account/PopupLinkAccountScene.h"
#include "ui/account/PopupSwitchServerScene.h"
#include "ui/account/ProfileScene.h"
#include "ui/account/SettingScene.h"
#include "ui/widgets/AvatarUi.h"

namespace Brennic::Ui::Account {

namespace {

using Engine::GameObject;
using Global = Game::Constant::Global;
using namespace Ui::Screen;

// A label of player or server text: shown as written, never read as markup.
Engine::UI::Text& PlainText(const std::string& name, Engine::Transform& parent) {
    Engine::UI::Text& label = AddText(name, parent);
    label.supportRichText = false;
    return label;
}

// A button that runs `handler` on `screen` while the screen lives.
template <class T, class Owner>
void Bind(Engine::UI::Button& button, T& screen, void (Owner::*handler)()) {
    Engine::Ref<T> self(&screen);
    button.onClick.AddListener([self, handler] {
        if (self)
            (self.Get()->*handler)();
    });
}

Engine::UI::InputField& AddInput(const std::string& name, Engine::Transform& parent) {
    GameObject& object = GameObject::CreateUI(name, &parent);
    object.AddComponent<Engine::UI::Image>();
    auto& input = object.AddComponent<Engine::UI::InputField>();
    input.textComponent = &AddText("Text", object.transform());
    return input;
}

Engine::UI::Toggle& AddToggle(const std::string& name, Engine::Transform& parent) {
    GameObject& object = GameObject::CreateUI(name, &parent);
    object.AddComponent<Engine::UI::Image>();
    return object.AddComponent<Engine::UI::Toggle>();
}

// One avatar of the chooser: a toggle over "Frame" with the picture "Picture".
void BuildAvatarItem(GameObject& root) {
    root.AddComponent<Engine::UI::Image>();
    root.AddComponent<Engine::UI::Toggle>();
    GameObject& frame = AddPanel("Frame", root.transform());
    AddImage("Picture", frame.transform());
}

void BuildProfile(const Engine::TemplatePtr& avatarItem) {
    const ScreenFrame frame = BuildScreenFrame(Global::SceneName::Profile);
    Engine::Transform& canvas = frame.canvas->transform();
    Engine::UI::Image& avatar = AddImage("Avatar", canvas);
    Engine::UI::Text& name = PlainText("Name", canvas);
    Engine::UI::Text& level = AddText("Level", canvas);
    Engine::UI::Text& id = PlainText("Id", canvas);
    Engine::UI::Text& stage = AddText("Stage", canvas);
    Engine::UI::Text& server = AddText("Server", canvas);
    Engine::UI::Text& guild = AddText("Guild", canvas);
    Engine::UI::Text& power = AddText("Power", canvas);
    GameObject& view3D = AddPanel("View3D", canvas);
    Engine::UI::Button& setting = AddButton("SettingButton", canvas);
    Engine::UI::Button& changeName = AddButton("ChangeNameButton", canvas);
    Engine::UI::Button& changeAvatar = AddButton("ChangeAvatarButton", canvas);
    Engine::UI::Button& back = AddButton("BackButton", canvas);

    GameObject& namePanel = AddPanel("NamePanel", canvas);
    Engine::UI::InputField& input = AddInput("Input", namePanel.transform());
    Engine::UI::Image& costIcon = AddImage("CostIcon", namePanel.transform());
    Engine::UI::Text& costText = AddText("CostText", namePanel.transform());
    Engine::UI::Button& confirmName = AddButton("ConfirmButton", namePanel.transform());
    namePanel.SetActive(false);

    GameObject& avatarPanel = AddPanel("AvatarPanel", canvas);
    Engine::UI::Image& selected = AddImage("Selected", avatarPanel.transform());
    GameObject& container = AddPanel("Avatars", avatarPanel.transform());
    auto& group = container.AddComponent<Engine::UI::ToggleGroup>();
    Engine::UI::Button& confirmAvatar = AddButton("ConfirmButton", avatarPanel.transform());
    avatarPanel.SetActive(false);

    auto& screen = AttachController<ProfileScene>(frame);
    screen.avatarImage = &avatar;
    screen.playerNameText = &name;
    screen.playerLevelText = &level;
    screen.idText = &id;
    screen.stageText = &stage;
    screen.serverText = &server;
    screen.guildText = &guild;
    screen.powerText = &power;
    screen.settingButton = &setting;
    screen.root3DView = &view3D.transform();
    screen.changingNamePopup = &namePanel;
    screen.inputName = &input;
    screen.renameCostIconImage = &costIcon;
    screen.renameCostText = &costText;
    screen.changeButtonText =
        confirmName.transform().Find("Text")->gameObject().GetComponent<Engine::UI::Text>();
    screen.changingAvatarPopup = &avatarPanel;
    screen.selectedAvatarImage = &selected;
    screen.allAvatarContainer = &container.transform();
    screen.avatarItemTemplate = avatarItem;
    screen.avatarToggleGroup = &group;
    Bind(changeName, screen, &ProfileScene::OnChangeNameButtonClicked);
    Bind(confirmName, screen, &ProfileScene::OnConfirmChangeNameButtonClicked);
    Bind(changeAvatar, screen, &ProfileScene::OnChangeAvatarButtonClicked);
    Bind(confirmAvatar, screen, &ProfileScene::OnConfirmChangeAvatarButtonClicked);
    Bind(back, screen, &ProfileScene::OnKeyBack);
}

void BuildSetting() {
    const ScreenFrame frame = BuildScreenFrame(Global::SceneName::Setting);
    Engine::Transform& canvas = frame.canvas->transform();
    Engine::UI::Button& link = AddButton("LinkAccountButton", canvas);
    Engine::UI::Button& logOut = AddButton("LogOutButton", canvas);
    Engine::UI::Button& server = AddButton("ServerButton", canvas);
    Engine::UI::Button& language = AddButton("LanguageButton", canvas);
    Engine::UI::Button& support = AddButton("SupportButton", canvas);
    Engine::UI::Button& terms = AddButton("TermsButton", canvas);
    Engine::UI::Button& giftCode = AddButton("GiftCodeButton", canvas);
    Engine::UI::Button& community = AddButton("CommunityButton", canvas);
    Engine::UI::Button& creditsButton = AddButton("CreditsButton", canvas);
    Engine::UI::Button& back = AddButton("BackButton", canvas);
    Engine::UI::Toggle& music = AddToggle("Music", canvas);
    Engine::UI::Toggle& sound = AddToggle("Sound", canvas);
    Engine::UI::Text& version = AddText("Version", canvas);
    Engine::UI::Text& userId = PlainText("UserId", canvas);
    GameObject& credits = AddPanel("Credits", canvas);
    AddText("Text", credits.transform(), "Emberlode");
    Engine::UI::Button& closeCredits = AddButton("CloseButton", credits.transform());
    credits.SetActive(false);

    auto& screen = AttachController<SettingScene>(frame);
    screen.linkAccountButton = &link;
    screen.switchAccountButton = &logOut;
    screen.selectServerButton = &server;
    screen.languageButton = &language;
    screen.supportButton = &support;
    screen.termOfServiceButton = &terms;
    screen.redemptionCodeButton = &giftCode;
    screen.communityButton = &community;
    screen.creditsButton = &creditsButton;
    screen.backButton = &back;
    screen.musicToggle = &music;
    screen.soundToggle = &sound;
    screen.versionText = &version;
    screen.lastLoginIdText = &userId;
    screen.panelCredit = &credits;
    Bind(closeCredits, screen, &SettingScene::OnTapClosePopupCredit);
}

// A popup's frame and its "Box" panel.
Engine::Transform& PopupBox(const ScreenFrame& frame) {
    return AddPanel("Box", frame.canvas->transform()).transform();
}

void BuildLinkAccount() {
    const ScreenFrame frame = BuildScreenFrame(Global::SceneName::PopupLinkAccount);
    Engine::Transform& box = PopupBox(frame);
    Engine::UI::Button& close = AddButton("CloseButton", box);
    Engine::UI::Button& google = AddButton("GoogleButton", box);
    Engine::UI::Button& facebook = AddButton("FacebookButton", box);
    auto& screen = AttachController<PopupLinkAccountScene>(frame);
    screen.closeButton = &close;
    screen.socialButtons.resize(static_cast<size_t>(Server::Enum::AccountType::TEST) + 1);
    screen.socialButtons[static_cast<size_t>(Server::Enum::AccountType::GG)] = &google;
    screen.socialButtons[static_cast<size_t>(Server::Enum::AccountType::FB)] = &facebook;
}

void BuildSwitchAccount() {
    const ScreenFrame frame = BuildScreenFrame(Global::SceneName::PopupSwitchAccount);
    Engine::Transform& box = PopupBox(frame);
    Engine::UI::Button& google = AddButton("GoogleButton", box);
    Engine::UI::Button& close = AddButton("CloseButton", box);
    auto& screen = AttachController<PopupSwitchAccountScene>(frame);
    screen.googleAccountButton = &google;
    screen.closeButton = &close;
}

// A server row: "Name", "UserName", the avatar badge "Avatar" and "SelectButton".
void BuildServerRow(GameObject& root) {
    auto& row = root.AddComponent<PopupSwitchServerData>();
    row.serverIdText = &PlainText("Name", root.transform());
    row.userNameText = &PlainText("UserName", root.transform());
    row.avatarUi = &BuildAvatarUi("Avatar", root.transform());
    row.selectButton = &AddButton("SelectButton", root.transform());
}

void BuildSwitchServer(const Engine::TemplatePtr& row) {
    const ScreenFrame frame = BuildScreenFrame(Global::SceneName::PopupSwitchServer);
    Engine::Transform& box = PopupBox(frame);
    Engine::UI::Button& close = AddButton("CloseButton", box);
    GameObject& list = AddPanel("List", box);
    auto& screen = AttachController<PopupSwitchServerScene>(frame);
    screen.closeButton = &close;
    screen.serverDataTemplate = row;
    screen.serverListRoot = &list.transform();
}

void BuildGiftCode() {
    const ScreenFrame frame = BuildScreenFrame(Global::SceneName::PopupGiftCode);
    Engine::Transform& box = PopupBox(frame);
    Engine::UI::InputField& input = AddInput("Input", box);
    Engine::UI::Text& invalid = PlainText("Invalid", box);
    Engine::UI::Button& confirm = AddButton("ConfirmButton", box);
    Engine::UI::Button& close = AddButton("CloseButton", box);
    auto& screen = AttachController<PopupGiftCode>(frame);
    screen.inputGiftCode = &input;
    screen.invalidText = &invalid;
    screen.confirmButton = &confirm;
    Bind(close, screen, &PopupGiftCode::OnKeyBack);
}

void BuildCommunity() {
    const ScreenFrame frame = BuildScreenFrame(Global::SceneName::PopupCommunity);
    Engine::Transform& box = PopupBox(frame);
    Engine::UI::Button& facebook = AddButton("FacebookButton", box);
    Engine::UI::Button& discord = AddButton("DiscordButton", box);
    Engine::UI::Button& instagram = AddButton("InstagramButton", box);
    Engine::UI::Button& twitter = AddButton("TwitterButton", box);
    Engine::UI::Button& youtube = AddButton("YoutubeButton", box);
    Engine::UI::Button& close = AddButton("CloseButton", box);
    auto& screen = AttachController<PopupCommunity>(frame);
    screen.facebookButton = &facebook;
    screen.discordButton = &discord;
    screen.instagramButton = &instagram;
    screen.twitterButton = &twitter;
    screen.youtubeButton = &youtube;
    Bind(close, screen, &PopupCommunity::OnKeyBack);
}

}  // namespace

void RegisterAccountScenes(Engine::World& world) {
    Engine::TemplatePtr avatarItem = Engine::MakeUITemplate("ProfileAvatarItem", BuildAvatarItem);
    Engine::TemplatePtr serverRow = Engine::MakeUITemplate("PopupSwitchServerData", BuildServerRow);
    world.RegisterScene(std::string(Global::SceneName::Profile), [avatarItem] { BuildProfile(avatarItem); });
    world.RegisterScene(std::string(Global::SceneName::Setting), [] { BuildSetting(); });
    world.RegisterScene(std::string(Global::SceneName::PopupLinkAccount), [] { BuildLinkAccount(); });
    world.RegisterScene(std::string(Global::SceneName::PopupSwitchAccount), [] { BuildSwitchAccount(); });
    world.RegisterScene(std::string(Global::SceneName::PopupSwitchServer),
                        [serverRow] { BuildSwitchServer(serverRow); });
    world.RegisterScene(std::string(Global::SceneName::PopupGiftCode), [] { BuildGiftCode(); });
    world.RegisterScene(std::string(Global::SceneName::PopupCommunity), [] { BuildCommunity(); });
}

}  // namespace Brennic::Ui::Account
