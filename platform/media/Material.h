#pragma once

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/media/Texture.h"

namespace Engine {

// Four floats (a vector property, a lightmap scale and offset): x, y, z, w.
using Float4 = std::array<float, 4>;

// A material as state: its shader's name, named colour, float and texture properties, the shader
// keywords switched on and the passes switched off. Renderers share materials through pointers;
// Renderer::material() gives a renderer its own copy.
class Material {
public:
    explicit Material(std::string name = "Material", std::string shader = "Standard")
        : name(std::move(name)), shader(std::move(shader)) {}

    std::string name;
    std::string shader;

    // The main colour, the property "_Color".
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& value) { SetColor("_Color", value); }

    void SetColor(std::string_view property, const Color& value);
    // White when the property was never set.
    Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    void SetVector(std::string_view property, const Float4& value);
    Float4 GetVector(std::string_view property) const;
    // A none texture is stored as such.
    void SetTexture(std::string_view property, TexturePtr texture);
    TexturePtr GetTexture(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    std::vector<std::string> shaderKeywords() const { return {keywords_.begin(), keywords_.end()}; }

    void SetShaderPassEnabled(std::string_view pass, bool enabled);
    bool GetShaderPassEnabled(std::string_view pass) const;

private:
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Float4, std::less<>> vectors_;
    std::map<std::string, TexturePtr, std::less<>> textures_;
    std::set<std::string, std::less<>> keywords_;
    std::set<std::string, std::less<>> disabledPasses_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace Engine
