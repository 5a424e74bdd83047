/*
 * Turns a tap on a platform button into opening that platform's address from the configuration.
 * OnAwake ties each button to a link key, and OpenHyperLink looks the key up and checks the
 * address first.
 */
#include "ui/account/PopupCommunity.h"

#include "framework/scenes/Global.h"
#include "model/config/ConfigAll.h"
#include "platform/core/Log.h"
#include "platform/device/UrlOpener.h"
#include "platform/ui/Button.h"
#include "server/manager/ServerManager.h"

namespace Brennic::Ui::Account {

void PopupCommunity::OpenHyperLink(std::string_view type) {
    const Server::ServerManager* server = Server::ServerManager::Instance();
    const Server::ConfigAll* config = server ? server->DataConfigs.get() : nullptr;
    // A missing server, missing configuration or unknown key all end as a null row and share the
    // error below.
    const Server::ConfigModel::HyperLink* row = config ? config->HyperLinkRef.Find(type) : nullptr;
    if (!row) {
        Engine::Log::Error("Platform not found in config: " + std::string(type));
        return;
    }
    // The comparison is case-sensitive, so "HTTPS:" is refused too.
    if (!row->link.starts_with("https:")) {
        Engine::Log::Error("community: the link of \"" + std::string(type) +
                           "\" is not an https address; not opened");
        return;
    }
    Engine::UrlOpener::Current().OpenURL(row->link);
}

std::string PopupCommunity::SceneName() const {
    return std::string(Game::Constant::Global::SceneName::PopupCommunity);
}

void PopupCommunity::OnAwake() {
    const std::pair<Engine::Ref<Engine::UI::Button>*, const char*> links[] = {
        {&facebookButton, "facebook"}, {&discordButton, "discord"}, {&instagramButton, "instagram"},
        {&twitterButton, "twitter"},   {&youtubeButton, "youtube"},
    };
    for (const auto& [button, key] : links) {
        // Captures only the key, a string literal that outlives the popup; OpenHyperLink is static
        // and needs no `this`.
        if (*button)
            (*button)->onClick.AddListener([key] { OpenHyperLink(key); });
    }
}

void PopupCommunity::OnActive(std::shared_ptr<Rpg::SceneManager::Data> /*data*/) {
    IsAsyncComplete = true;
}

}  // namespace Brennic::Ui::Account
