/*
 * Lists the configuration's team buffs in text labels and marks those whose ids the opener passed.
 * OnActive walks the rows in table order and uses a row's position both as label index and as icon
 * group index, so the table, arrTextBuff and buffIconTransforms must agree in order. Transcended
 * rows are appended to a label instead of replacing its text, which is why OnHidden has to empty
 * the labels before the next opening.
 */
#include "ui/battle/PopupTeamBuff.h"

#include <algorithm>
#include <exception>

#include "framework/icons/IconManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "server/rules/Utilities.h"
#include "ui/widgets/CellParts.h"

namespace Brennic::Ui::InGame {

std::string PopupTeamBuff::SceneName() const {
    return std::string(Game::Constant::Global::SceneName::TeamBuff);
}

void PopupTeamBuff::OnAwake() {
    if (Engine::UI::Button* button = btnClose.Get())
        button->onClick.AddListener([this] { ListenerClickBtnClose(); });
    // Set once here, since these two icons do not depend on the opener's data.
    if (const IconManager* icons = IconManager::Instance()) {
        CellParts::SetSprite(immortalIcon, icons->GetRaceIcon(Server::Enum::RaceCharacterType::Immortal));
        CellParts::SetSprite(transcendedIcon,
                             icons->GetRaceIcon(Server::Enum::RaceCharacterType::Transcended));
    }
}

void PopupTeamBuff::OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) {
    // Ready at every opening, so that an opener that waits for it goes on.
    IsAsyncComplete = true;
    if (!data)
        return;
    const auto& ids = DataAs<PopupTeamBuffData>(data)->ListBuffId;
    const Server::ConfigAll* config = CellParts::Config();
    // With no labels there is nothing to write to, and last below would be -1, no valid index.
    if (!config || arrTextBuff.empty())
        return;
    const int last = static_cast<int>(arrTextBuff.size()) - 1;
    for (size_t position = 0; position < config->TeamBuff.size(); ++position) {
        const auto& row = config->TeamBuff[position];
        const int i = static_cast<int>(position);
        std::string info;
        // A row that cannot be read keeps an empty info but still gets its line, and the rows
        // after it are still shown.
        try {
            info = Rpg::Utils::Utilities::GetInfoTeamBuff(row);
        } catch (const std::exception& error) {
            Engine::Log::Warning("PopupTeamBuff: the bonuses of team buff \"" + row.id +
                                 "\" cannot be read (" + error.what() + ")");
        }
        const bool applies = std::find(ids.begin(), ids.end(), row.id) != ids.end();
        if (row.condition == Server::Enum::TeamBuffCondition::Transcended) {
            const std::string line = Engine::Text::Format(
                applies ? "{0}: <color=#00ffff>{1}</color>{2}" : "<color=#f8eab2>{0}: {1}</color>{2}", i - 3,
                info, "\n");
            // With five labels last is 4, so a row at position 6 goes to label 4 whether it
            // applies or not.
            const int label = applies ? std::min(4, last) : std::min(i, last);
            if (Engine::UI::Text* text = arrTextBuff[static_cast<size_t>(label)].Get())
                text->text += line;
            continue;
        }
        // Done before the label check, so a row without a label still has its icons updated.
        SetBuffIconActive(i, applies);
        if (i > last) {
            Engine::Log::Warning("PopupTeamBuff: team buff \"" + row.id + "\" has no label of its own");
            continue;
        }
        CellParts::SetText(arrTextBuff[position], std::string("<color=#") + (applies ? "00ffff" : "f8eab2") +
                                                      ">" + info + "</color>");
    }
}

void PopupTeamBuff::OnHidden() {
    for (const auto& entry : arrTextBuff) {
        if (Engine::UI::Text* text = entry.Get()) {
            text->text.clear();
            text->color = Engine::Color::white;
        }
    }
}

// An index without an icon group is ignored, so the table may hold more rows than there are
// groups.
void PopupTeamBuff::SetBuffIconActive(int index, bool isActive) {
    if (index < 0 || index >= static_cast<int>(buffIconTransforms.size()))
        return;
    Engine::Transform* group = buffIconTransforms[static_cast<size_t>(index)].Get();
    if (!group)
        return;
    for (Engine::UI::Image* image : group->gameObject().GetComponentsInChildren<Engine::UI::Image>(true)) {
        // The component is added the first time an image comes through here and found again
        // afterwards, so repeated openings do not pile up components.
        ImageMaterial* drawn = image->gameObject().GetComponent<ImageMaterial>();
        if (!drawn)
            drawn = &image->gameObject().AddComponent<ImageMaterial>();
        drawn->material = isActive ? std::string() : greyscaleMaterial;
    }
}

void PopupTeamBuff::ListenerClickBtnClose() {
    if (Rpg::SceneManager::SceneManager* manager = Rpg::SceneManager::SceneManager::Instance())
        manager->Close();
}

}  // namespace Brennic::Ui::InGame
