/*
 * Stores a material's settings by name, with separate tables for colours, floats, vectors and
 * textures, plus sets for keywords and disabled passes. Setters add or replace an entry, and
 * getters fall back to a default without adding one. The same name may therefore exist in several
 * tables independently.
 */
#include "platform/media/Material.h"

namespace Engine {

void Material::SetColor(std::string_view property, const Color& value) {
    colors_.insert_or_assign(std::string(property), value);
}

Color Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    // White stands in for a colour that was never set, so use HasProperty to tell it from a stored
    // white.
    return it == colors_.end() ? Color::white : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
    floats_.insert_or_assign(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetVector(std::string_view property, const Float4& value) {
    vectors_.insert_or_assign(std::string(property), value);
}

Float4 Material::GetVector(std::string_view property) const {
    auto it = vectors_.find(property);
    return it == vectors_.end() ? Float4{} : it->second;
}

void Material::SetTexture(std::string_view property, TexturePtr texture) {
    textures_.insert_or_assign(std::string(property), std::move(texture));
}

TexturePtr Material::GetTexture(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

bool Material::HasProperty(std::string_view property) const {
    // Looks only at values set on this material, and a texture set to null still counts.
    return colors_.contains(property) || floats_.contains(property) || vectors_.contains(property) ||
           textures_.contains(property);
}

void Material::EnableKeyword(std::string_view keyword) {
    // Enabling a keyword twice has no further effect, and a single DisableKeyword removes it.
    keywords_.emplace(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    if (auto it = keywords_.find(keyword); it != keywords_.end())
        keywords_.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return keywords_.contains(keyword);
}

void Material::SetShaderPassEnabled(std::string_view pass, bool enabled) {
    if (enabled) {
        // Only disabled passes are recorded, so enabling means erasing the name, and a pass never
        // mentioned counts as enabled.
        if (auto it = disabledPasses_.find(pass); it != disabledPasses_.end())
            disabledPasses_.erase(it);
    } else {
        disabledPasses_.emplace(pass);
    }
}

bool Material::GetShaderPassEnabled(std::string_view pass) const {
    return !disabledPasses_.contains(pass);
}

}  // namespace Engine
