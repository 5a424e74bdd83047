/*
 * Resolves avatar ids to hero portraits and paints them on a badge with a level number. SetData
 * goes through AvatarSpriteOrDefault, which asks GetAvatarById for the id and, failing that, for
 * the default avatar. BuildAvatarUi creates the objects and wires the references SetData relies
 * on.
 */
#include "ui/widgets/AvatarUi.h"

#include "framework/icons/IconManager.h"
#include "framework/ui/ScreenParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Brennic::Ui::Account {

namespace {

std::string NameOf(const Engine::SpritePtr& sprite) {
    // Covers a null sprite, so a default avatar that can't be resolved either gives an empty name.
    return sprite ? sprite->name() : std::string();
}

}  // namespace

Engine::SpritePtr AvatarUi::GetAvatarById(std::string_view avatarId) {
    if (avatarId.empty())
        return nullptr;
    if (!avatarId.starts_with(AvatarCharacterPrefix)) {
        Engine::Log::Error("Avatar not found for id: " + std::string(avatarId));
        return nullptr;
    }
    IconManager* icons = IconManager::Instance();
    // Only the part after the prefix is looked up: "CHAR_CH01" asks the icon manager for "CH01".
    return icons ? icons->GetCharacterIcon(avatarId.substr(AvatarCharacterPrefix.size())) : nullptr;
}

std::string AvatarUi::AvatarSpriteOrDefault(std::string_view avatarId) {
    if (avatarId.empty())
        return {};
    // An id without the prefix fails here after logging an error, then falls through to the
    // default portrait.
    if (Engine::SpritePtr sprite = GetAvatarById(avatarId))
        return sprite->name();
    return NameOf(GetAvatarById(DefaultAvatarId));
}

void AvatarUi::SetData(const std::string& avatarId, int lvl) {
    const bool shown = !avatarId.empty();
    if (Engine::UI::Image* image = avatarImage.Get()) {
        // Hiding leaves the old sprite and level text in place; they are rewritten when the next
        // non-empty id arrives.
        image->gameObject().SetActive(shown);
        if (shown)
            image->sprite = AvatarSpriteOrDefault(avatarId);
    }
    if (Engine::GameObject* badge = levelBadge.Get())
        badge->SetActive(shown);
    if (shown && levelText)
        levelText->text = std::to_string(lvl);
}

AvatarUi& BuildAvatarUi(const std::string& name, Engine::Transform& parent) {
    Engine::GameObject& root = Screen::AddPanel(name, parent);
    Engine::UI::Image& picture = Screen::AddImage("Avatar", root.transform());
    // The badge sits beside the picture, not under it, which is why SetData switches the two
    // separately.
    Engine::GameObject& badge = Screen::AddPanel("Badge", root.transform());
    Engine::UI::Text& level = Screen::AddText("Level", badge.transform());
    auto& avatar = root.AddComponent<AvatarUi>();
    avatar.avatarImage = &picture;
    avatar.levelBadge = &badge;
    avatar.levelText = &level;
    return avatar;
}

}  // namespace Brennic::Ui::Account
