#pragma once

#include <string>
#include <vector>

#include "platform/core/Template.h"
#include "platform/media/Sprite.h"

namespace Engine {
class World;
}

namespace Brennic::Ui {

// What the performance scene is authored with: the heroes its columns offer, their avatars, the fighter
// template and the two effect templates. Empty templates get plain objects.
struct PerformanceContent {
    std::vector<std::string> availableCharacterIds;
    Engine::SpriteAtlasPtr avatarAtlas;
    Engine::TemplatePtr characterViewTemplate;
    Engine::TemplatePtr effectFx1;
    Engine::TemplatePtr effectFx2;
    int columns = 3;
};

// Registers the developer screens in `world`: the server chooser scene "s_chooseServer", the
// performance scene "s_performance" and the debug panel template "GMTools" (which removes itself
// when placed). Only developer builds carry them; nothing in the game opens them.
void RegisterDeveloperResources(Engine::World& world, PerformanceContent performance = {});

}  // namespace Brennic::Ui
