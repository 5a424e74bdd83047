/*
 * Fills the avatar badge of a player; each of its three widgets may be missing and is then
 * skipped.
 */
#include "ui/account/AvatarUi.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/account/ProfileScene.h"

namespace Brennic::Ui::Account {

void AvatarUi::SetData(const std::string& avatarId, int lvl) {
    const bool shown = !avatarId.empty();
    if (Engine::UI::Image* image = avatarImage.Get()) {
        image->gameObject().SetActive(shown);
        if (shown)
            image->sprite = ProfileScene::AvatarSpriteOrDefault(avatarId);
    }
    if (Engine::GameObject* badge = levelBadge.Get())
        badge->SetActive(shown);
    // Skipped for an empty id, so the label keeps its former number while the badge object is
    // inactive.
    if (shown && levelText)
        levelText->text = std::to_string(lvl);
}

}  // namespace Brennic::Ui::Account
