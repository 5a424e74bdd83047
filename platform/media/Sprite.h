#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Vector2.h"
#include "platform/media/Texture.h"
#include "platform/ui/Rect.h"

namespace Engine {

// A picture cut from a texture, as state: its name, the texture, the rectangle it takes in the
// texture (in texture pixels, from the lower-left corner) and its pivot as a fraction of that
// rectangle. Immutable once made; shared by every image that shows it.
class Sprite {
public:
    Sprite(std::string name, TexturePtr texture, UI::Rect textureRect, Vector2 pivot)
        : name_(std::move(name)), texture_(std::move(texture)), rect_(textureRect), pivot_(pivot) {}

    // A new sprite on `texture` (named after it).
    static std::shared_ptr<const Sprite> Create(TexturePtr texture, UI::Rect textureRect, Vector2 pivot);

    const std::string& name() const { return name_; }
    const TexturePtr& texture() const { return texture_; }
    const UI::Rect& textureRect() const { return rect_; }
    const Vector2& pivot() const { return pivot_; }

private:
    std::string name_;
    TexturePtr texture_;
    UI::Rect rect_;
    Vector2 pivot_;
};

using SpritePtr = std::shared_ptr<const Sprite>;

// A named set of sprites packed together, looked up by sprite name.
class SpriteAtlas {
public:
    explicit SpriteAtlas(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // Adds the sprite under its own name; a second sprite of that name replaces the first.
    void Add(SpritePtr sprite);
    // The sprite of that name, or null.
    SpritePtr GetSprite(std::string_view name) const;
    size_t spriteCount() const { return sprites_.size(); }

private:
    std::string name_;
    std::map<std::string, SpritePtr, std::less<>> sprites_;
};

using SpriteAtlasPtr = std::shared_ptr<const SpriteAtlas>;

}  // namespace Engine
