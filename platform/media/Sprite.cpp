/*
 * Builds sprites from textures and keeps them in an atlas keyed by sprite name, ignoring null
 * sprites.
 */
#include "platform/media/Sprite.h"

namespace Engine {

std::shared_ptr<const Sprite> Sprite::Create(TexturePtr texture, UI::Rect textureRect, Vector2 pivot) {
    // Copied before the texture pointer is moved away; without a texture the name is empty.
    std::string name = texture ? texture->name : std::string();
    return std::make_shared<const Sprite>(std::move(name), std::move(texture), textureRect, pivot);
}

void SpriteAtlas::Add(SpritePtr sprite) {
    if (sprite) {
        std::string name = sprite->name();
        sprites_[std::move(name)] = std::move(sprite);
    }
}

SpritePtr SpriteAtlas::GetSprite(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
}

}  // namespace Engine
