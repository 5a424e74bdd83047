#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/scenes/Controller.h"
#include "platform/core/Template.h"

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

namespace Brennic::Ui::Account {

class AvatarUi;
class PopupSwitchServerScene;

// One row of the server popup: the server's name ("S" and its number from 1) and the player's
// account there.
class PopupSwitchServerData final : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Text> serverIdText;
    Engine::Ref<Engine::UI::Text> userNameText;
    Engine::Ref<AvatarUi> avatarUi;
    Engine::Ref<Engine::UI::Button> selectButton;
    // The server name the row shows.
    std::string currentServerId;
    // The row's place in the list, which is the server's index (0-based).
    int rowIndex = 0;
    Engine::Ref<PopupSwitchServerScene> refScene;

    void Init(PopupSwitchServerScene& switchServerScene, int index);
    // An empty `userId` hides the avatar badge; the button is interactable when `isActive`.
    void SetData(const std::string& serverId, const std::string& userId, const std::string& userName,
                 const std::string& avatarId, int level, bool isActive);
    // Chooses the row's server, unless it is the server of the current login.
    void OnTapSelectButton();
};

// The server popup "s_popupSwitchServer", opened from the settings screen: up to ten servers with
// the player's account on each, the current one not choosable. Choosing one records it for the next
// login, restarts the game and goes straight to the loading screen, whose login asks the game server
// to switch. The list is kept for 60 seconds of real time after a successful load.
class PopupSwitchServerScene final : public Rpg::SceneManager::Controller {
public:
    static constexpr int MaxServers = 10;
    static constexpr double CacheSeconds = 60;
    // How long the switch waits for the realtime server to answer its "logout" before it goes on.
    static constexpr double LogoutWaitSeconds = 3;

    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::TemplatePtr serverDataTemplate;
    Engine::Ref<Engine::Transform> serverListRoot;
    std::vector<Engine::Ref<PopupSwitchServerData>> listServerDatas;
    // -1 no list (none loaded yet, or the last load failed); 0 loaded and idle; 1 a load or a switch
    // is running.
    int serverState = -1;
    double lastTimeLoadServer = std::numeric_limits<float>::lowest();

    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    // Closes the popup unless a load or a switch is running.
    void OnKeyBack() override;
    void OnTapBackButton();

    Engine::Task<void> LoadData();
    // "S<number>": the switch, when the list is loaded and nothing runs; otherwise ignored. Completes
    // once the loading screen has loaded.
    Engine::Task<void> OnSelectServer(std::string serverId);
};

}  // namespace Brennic::Ui::Account
