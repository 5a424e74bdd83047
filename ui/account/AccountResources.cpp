/*
 * Builds the account screens' object trees in code and hands a builder for each to the world under
 * its scene key. A builder makes the frame and widgets first, attaches the controller to that
 * tree, and then stores widget references in its fields and binds click handlers. Most screens
 * list their buttons in a table that BuildWithButtons works through; the profile is written out
 * step by step. The avatar item and server row templates are made once, at registration, and
 * passed to the builders that need them. Controller fields must be filled before an OnAwake reads
 * them, as PopupCommunity's and PopupGiftCode's do.
 */
#include "ui/account/AccountResources.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// A button that runs `handler` on `screen` while the screen lives.
template <class T, class Owner>
void Bind(Engine::UI::Button& button, T& screen, void (Owner::*handler)()) {
    // The listener holds a Ref, not the raw reference, so a click that arrives after the screen is
    // destroyed finds it null and does nothing. Owner is deduced apart from T because a pointer to
    // an inherited method names the base class that declares it.
    Engine::Ref<T> self(&screen);
    button.onClick.AddListener([self, handler] {
        if (self)
            (self.Get()->*handler)();
    });
}

// The field shows its content through textComponent, so the label child is created and connected
// before the field is handed out.
Engine::UI::InputField& AddInput(const std::string& name, Engine::Transform& parent) {
    GameObject& object = GameObject::CreateUI(name, &parent);
    object.AddComponent<Engine::UI::Image>();
    auto& input = object.AddComponent<Engine::UI::InputField>();
    input.textComponent = &AddText("Text", object.transform());
    return input;
}

// Adds no ToggleGroup and no listener, so the music and sound switches made with it stay
// independent of each other.
Engine::UI::Toggle& AddToggle(const std::string& name, Engine::Transform& parent) {
    GameObject& object = GameObject::CreateUI(name, &parent);
    object.AddComponent<Engine::UI::Image>();
    return object.AddComponent<Engine::UI::Toggle>();
}

// A button of a screen or popup: put into the controller's `field`, or run `onTap` on it, or (with
// neither) left to the caller.
template <class T>
struct NamedButton {
    const char* name;
    // A pointer to member, because the table is written before any controller exists; it is
    // applied to the instance once that is attached.
    Engine::Ref<Engine::UI::Button> T::*field = nullptr;
    // May name a method that T inherits: a pointer to a base's member converts implicitly to one
    // of T. With both `field` and `onTap` set, both take effect.
    void (T::*onTap)() = nullptr;
};

// Where a screen's widgets go: on its canvas, or in the "Box" panel of a popup.
enum class Holder { Canvas, Box };

// What BuildWithButtons made: the controller, the widgets' holder and the buttons in order.
template <class T>
struct Built {
    T& screen;
    Engine::Transform& holder;
    // Indexed by position in the table, so reordering a table shifts what an index means for a
    // caller that uses one.
    std::vector<Engine::UI::Button*> buttons;
};

// A screen `key` of controller T: its frame, and in the holder what `parts` adds first and then
// `buttons` in order; the controller comes last.
template <class T>
Built<T> BuildWithButtons(std::string_view key, Holder where, std::initializer_list<NamedButton<T>> buttons,
                          const std::function<void(Engine::Transform& holder)>& parts = {}) {
    // Goes over the table twice: the first pass creates the buttons, the second connects them,
    // because the fields and handlers belong to a controller that is attached in between.
    const ScreenFrame frame = BuildScreenFrame(key);
    Engine::Transform& holder = where == Holder::Box ? AddPanel("Box", frame.canvas->transform()).transform()
                                                     : frame.canvas->transform();
    // `parts` is empty by default, and calling an empty std::function throws. It runs here, before
    // this function returns, so a caller's lambda may capture its own locals by reference.
    if (parts)
        parts(holder);
    std::vector<Engine::UI::Button*> made;
    for (const NamedButton<T>& button : buttons)
        made.push_back(&AddButton(button.name, holder));
    auto& screen = AttachController<T>(frame);
    // `made` was filled from the same list in the same order, so counting along gives each entry
    // its own button: entry 0 takes made[0], entry 1 takes made[1].
    size_t n = 0;
    for (const NamedButton<T>& button : buttons) {
        Engine::UI::Button& at = *made[n++];
        // In `screen.*button.field` the plain dot binds first: button.field is read, then applied
        // to `screen`.
        if (button.field)
            screen.*button.field = &at;
        if (button.onTap)
            Bind(at, screen, button.onTap);
    }
    return {screen, holder, std::move(made)};
}

// One avatar of the chooser: a toggle over "Frame" with the picture "Picture".
void BuildAvatarItem(GameObject& root) {
    // The toggle gets no group here; the group belongs to the container that BuildProfile makes,
    // and the controller receives both the group and this template.
    root.AddComponent<Engine::UI::Image>();
    root.AddComponent<Engine::UI::Toggle>();
    GameObject& frame = AddPanel("Frame", root.transform());
    AddImage("Picture", frame.transform());
}

void BuildProfile(const Engine::TemplatePtr& avatarItem) {
    // The widgets are held as local references until the controller exists; nothing can be stored
    // in the screen before AttachController below.
    const ScreenFrame frame = BuildScreenFrame(Global::SceneName::Profile);
    Engine::Transform& canvas = frame.canvas->transform();
    Engine::UI::Image& avatar = AddImage("Avatar", canvas);
    Engine::UI::Text& name = AddPlainText("Name", canvas);
    Engine::UI::Text& level = AddText("Level", canvas);
    Engine::UI::Text& id = AddPlainText("Id", canvas);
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
    // Starts inactive, which also hides the input, the cost and the confirm button inside it until
    // the panel is activated.
    namePanel.SetActive(false);

    GameObject& avatarPanel = AddPanel("AvatarPanel", canvas);
    Engine::UI::Image& selected = AddImage("Selected", avatarPanel.transform());
    GameObject& container = AddPanel("Avatars", avatarPanel.transform());
    // The group sits on the object that will hold the avatar items, so that the toggles joined to
    // it can exclude one another. No item is created here.
    auto& group = container.AddComponent<Engine::UI::ToggleGroup>();
    // The second "ConfirmButton" of this screen. The name is unique only within its panel, so the
    // two are told apart by reference, not by a search from the canvas.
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
    // The label is reached by its child name and used at once, so AddButton must keep giving its
    // buttons a child called "Text"; renaming it there breaks this line.
    screen.changeButtonText =
        confirmName.transform().Find("Text")->gameObject().GetComponent<Engine::UI::Text>();
    screen.changingAvatarPopup = &avatarPanel;
    screen.selectedAvatarImage = &selected;
    screen.allAvatarContainer = &container.transform();
    screen.avatarItemTemplate = avatarItem;
    screen.avatarToggleGroup = &group;
    // These five buttons get their handlers here and have no field in the controller, unlike
    // settingButton above, which is handed over without a handler.
    Bind(changeName, screen, &ProfileScene::OnChangeNameButtonClicked);
    Bind(confirmName, screen, &ProfileScene::OnConfirmChangeNameButtonClicked);
    Bind(changeAvatar, screen, &ProfileScene::OnChangeAvatarButtonClicked);
    Bind(confirmAvatar, screen, &ProfileScene::OnConfirmChangeAvatarButtonClicked);
    Bind(back, screen, &ProfileScene::OnKeyBack);
}

void BuildSetting() {
    using Scene = SettingScene;
    // Filled by the lambda below, which captures them by reference. BuildWithButtons runs it
    // before returning, so they are set by the time the controller's fields are assigned from
    // them.
    Engine::UI::Toggle* music = nullptr;
    Engine::UI::Toggle* sound = nullptr;
    Engine::UI::Text* version = nullptr;
    Engine::UI::Text* userId = nullptr;
    GameObject* credits = nullptr;
    Engine::UI::Button* closeCredits = nullptr;
    // Each table entry fills a field and none has a tap handler, so no click on these ten buttons
    // is bound in this function.
    Built<Scene> built = BuildWithButtons<Scene>(Global::SceneName::Setting, Holder::Canvas,
                                                 {{"LinkAccountButton", &Scene::linkAccountButton},
                                                  {"LogOutButton", &Scene::switchAccountButton},
                                                  {"ServerButton", &Scene::selectServerButton},
                                                  {"LanguageButton", &Scene::languageButton},
                                                  {"SupportButton", &Scene::supportButton},
                                                  {"TermsButton", &Scene::termOfServiceButton},
                                                  {"GiftCodeButton", &Scene::redemptionCodeButton},
                                                  {"CommunityButton", &Scene::communityButton},
                                                  {"CreditsButton", &Scene::creditsButton},
                                                  {"BackButton", &Scene::backButton}},
                                                 [&](Engine::Transform& canvas) {
                                                     music = &AddToggle("Music", canvas);
                                                     sound = &AddToggle("Sound", canvas);
                                                     version = &AddText("Version", canvas);
                                                     userId = &AddPlainText("UserId", canvas);
                                                     // The close button is a child of this panel, so it
                                                     // appears and disappears with it. That keeps it out
                                                     // of the table, whose buttons all go straight on the
                                                     // canvas.
                                                     credits = &AddPanel("Credits", canvas);
                                                     AddText("Text", credits->transform(), "Emberlode");
                                                     closeCredits =
                                                         &AddButton("CloseButton", credits->transform());
                                                     credits->SetActive(false);
                                                 });
    Scene& screen = built.screen;
    screen.musicToggle = music;
    screen.soundToggle = sound;
    screen.versionText = version;
    screen.lastLoginIdText = userId;
    screen.panelCredit = credits;
    // Bound only now because the controller did not exist yet while the lambda was creating the
    // button.
    Bind(*closeCredits, screen, &Scene::OnTapClosePopupCredit);
}

void BuildLinkAccount() {
    using Scene = PopupLinkAccountScene;
    // The two provider buttons have neither field nor handler; they are picked out of
    // popup.buttons below.
    Built<Scene> popup =
        BuildWithButtons<Scene>(Global::SceneName::PopupLinkAccount, Holder::Box,
                                {{"CloseButton", &Scene::closeButton}, {"GoogleButton"}, {"FacebookButton"}});
    std::vector<Engine::Ref<Engine::UI::Button>>& social = popup.screen.socialButtons;
    // The list is indexed by the numeric value of AccountType, so making TEST itself a valid index
    // takes TEST + 1 slots. GG and FB must not lie above TEST. Slots without a button stay null,
    // and readers have to expect that.
    social.resize(static_cast<size_t>(Server::Enum::AccountType::TEST) + 1);
    // Index 0 is the close button, 1 Google and 2 Facebook, following the table above; a new entry
    // placed before them would need these indices changed.
    social[static_cast<size_t>(Server::Enum::AccountType::GG)] = popup.buttons[1];
    social[static_cast<size_t>(Server::Enum::AccountType::FB)] = popup.buttons[2];
}

void BuildSwitchAccount() {
    using Scene = PopupSwitchAccountScene;
    // The result is dropped: both buttons go into fields, and nothing else has to be added to the
    // box.
    BuildWithButtons<Scene>(
        Global::SceneName::PopupSwitchAccount, Holder::Box,
        {{"GoogleButton", &Scene::googleAccountButton}, {"CloseButton", &Scene::closeButton}});
}

// A server row: "Name", "UserName", the avatar badge "Avatar" and "SelectButton".
void BuildServerRow(GameObject& root) {
    // The row component sits on the row's root and refers to the widgets below it, so whoever
    // holds a row reaches them through its fields instead of by child name.
    auto& row = root.AddComponent<PopupSwitchServerData>();
    row.serverIdText = &AddPlainText("Name", root.transform());
    row.userNameText = &AddPlainText("UserName", root.transform());
    row.avatarUi = &BuildAvatarUi("Avatar", root.transform());
    row.selectButton = &AddButton("SelectButton", root.transform());
}

void BuildSwitchServer(const Engine::TemplatePtr& row) {
    using Scene = PopupSwitchServerScene;
    Built<Scene> popup = BuildWithButtons<Scene>(Global::SceneName::PopupSwitchServer, Holder::Box,
                                                 {{"CloseButton", &Scene::closeButton}});
    // No rows are built here; the controller gets the template and the parent to put them under.
    popup.screen.serverDataTemplate = row;
    // Created after BuildWithButtons returns, so the list is added to the box after the close
    // button, whereas anything made in `parts` would come before it.
    popup.screen.serverListRoot = &AddPanel("List", popup.holder).transform();
}

void BuildGiftCode() {
    Engine::UI::InputField* input = nullptr;
    Engine::UI::Text* invalid = nullptr;
    // The confirm button needs only its field, because PopupGiftCode::OnAwake adds the listener.
    // The close button is the reverse: a null field and a handler bound at once.
    Built<PopupGiftCode> popup =
        BuildWithButtons<PopupGiftCode>(Global::SceneName::PopupGiftCode, Holder::Box,
                                        {{"ConfirmButton", &PopupGiftCode::confirmButton},
                                         {"CloseButton", nullptr, &PopupGiftCode::OnKeyBack}},
                                        [&](Engine::Transform& box) {
                                            input = &AddInput("Input", box);
                                            invalid = &AddPlainText("Invalid", box);
                                        });
    popup.screen.inputGiftCode = input;
    popup.screen.invalidText = invalid;
}

void BuildCommunity() {
    using Scene = PopupCommunity;
    // The five link buttons only fill fields; PopupCommunity::OnAwake gives each its link key.
    // Without its field set, a button there would be skipped and do nothing when tapped.
    BuildWithButtons<Scene>(Global::SceneName::PopupCommunity, Holder::Box,
                            {{"FacebookButton", &Scene::facebookButton},
                             {"DiscordButton", &Scene::discordButton},
                             {"InstagramButton", &Scene::instagramButton},
                             {"TwitterButton", &Scene::twitterButton},
                             {"YoutubeButton", &Scene::youtubeButton},
                             {"CloseButton", nullptr, &Scene::OnKeyBack}});
}

}  // namespace

void RegisterAccountScenes(Engine::World& world) {
    // The lambdas below capture the templates by value, since these locals end with this function
    // while the builders are still needed later.
    Engine::TemplatePtr avatarItem = Engine::MakeUITemplate("ProfileAvatarItem", BuildAvatarItem);
    Engine::TemplatePtr serverRow = Engine::MakeUITemplate("PopupSwitchServerData", BuildServerRow);
    // Each key registered here is also the one its builder passes on for the screen's frame, so a
    // changed key has to be changed in both places.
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
