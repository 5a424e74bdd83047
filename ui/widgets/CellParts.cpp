/*
 * Null-tolerant helpers that item and reward cells use to read the server manager's documents and
 * set their images and labels. Each setter resolves its reference first and does nothing when it
 * is empty, so a cell may leave out parts. ShowStarRow is built on the same image setters.
 */
#include "ui/widgets/CellParts.h"

#include <array>
#include <utility>

#include "framework/ui/UiTexts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"

namespace Brennic::Ui::InGame::CellParts {

// The pointer is borrowed; the server manager keeps ownership of the configuration.
const Server::ConfigAll* Config() {
    const Server::ServerManager* server = Server::ServerManager::Instance();
    return server ? server->DataConfigs.get() : nullptr;
}

const Server::SaveModel::User* Document() {
    const Server::ServerManager* server = Server::ServerManager::Instance();
    return server ? server->SaveData.get() : nullptr;
}

void SetSprite(const Engine::Ref<Engine::UI::Image>& image, const Engine::SpritePtr& sprite) {
    // A null sprite writes an empty name, so a reused cell doesn't keep the picture of its
    // previous item.
    if (Engine::UI::Image* shown = image.Get())
        shown->sprite = sprite ? sprite->name() : std::string();
}

void SetActive(const Engine::Ref<Engine::UI::Image>& image, bool active) {
    if (Engine::UI::Image* shown = image.Get())
        shown->gameObject().SetActive(active);
}

void SetActive(const Engine::Ref<Engine::UI::Text>& text, bool active) {
    if (Engine::UI::Text* shown = text.Get())
        shown->gameObject().SetActive(active);
}

void SetText(const Engine::Ref<Engine::UI::Text>& text, std::string value) {
    if (Engine::UI::Text* shown = text.Get())
        shown->text = std::move(value);
}

void SetLabelShown(const Engine::Ref<Engine::UI::Text>& text, bool shown) {
    if (Engine::UI::Text* label = text.Get()) {
        // Switching the parent also shows or hides everything else under it, so a label must not
        // share its parent with parts that should stay visible.
        Engine::Transform* parent = label->transform().parent();
        (parent ? parent->gameObject() : label->gameObject()).SetActive(shown);
    }
}

void ShowStarRow(const std::vector<Engine::Ref<Engine::UI::Image>>& starImages,
                 const Engine::SpritePtr& yellow, const Engine::SpritePtr& pink, int star, bool toggleRow) {
    if (toggleRow) {
        for (const auto& entry : starImages) {
            if (Engine::UI::Image* image = entry.Get(); image && image->transform().parent()) {
                image->transform().parent()->gameObject().SetActive(star != 0);
                // The images share one row, so the first image that has a parent settles it for
                // all of them.
                break;
            }
        }
    }
    // Star 5 gives five yellow images; star 7 gives 7 - 5 = 2 pink ones. Star 0 gives a count of 0
    // and hides every image, even when the row itself is left alone.
    const bool pinkRow = star >= 6;
    const int count = pinkRow ? star - 5 : star;
    for (size_t i = 0; i < starImages.size(); ++i) {
        SetSprite(starImages[i], pinkRow ? pink : yellow);
        // The cast keeps the comparison signed. A count above the number of images just shows them
        // all.
        SetActive(starImages[i], static_cast<int>(i) < count);
    }
}

std::string TimeSkipLabel(std::string_view itemId) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kHours = {{
        {"ITEM014", "2"},
        {"ITEM015", "8"},
        {"ITEM016", "24"},
        {"ITEM017", "2"},
        {"ITEM018", "8"},
        {"ITEM019", "24"},
    }};
    // Ids match exactly: "ITEM015" gives "8", a blank and the localised hour word.
    for (const auto& [id, hours] : kHours) {
        if (id == itemId)
            return std::string(hours) + " " + Localize("TIME_HOUR");
    }
    return "";
}

}  // namespace Brennic::Ui::InGame::CellParts
