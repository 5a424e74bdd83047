#pragma once

#include <string>
#include <vector>

#include "framework/assets/ResourceManager.h"
#include "tests/framework/assets/BundleShelf.h"
#include "tests/support/WorldTest.h"

namespace Brennic::AssetBundle::Testing {

// A world booted with the start-up hooks of the pools, effects and resources and the hero-model
// kinds registered, and a shelf of bundles that UseShelf puts into the cache and the manifest.
class AssetsTest : public Engine::Testing::WorldTest {
protected:
    AssetsTest();

    // Writes the shelf's bundles into the cache and reads its manifest.
    void UseShelf();
    ResourceManager& resources() { return *ResourceManager::Instance(); }

    // A hero bundle "heroes/<id>": the template "PRB_<id>" with a hero model whose normal attack
    // plays "FX_<id>" and flies "PJ_<id>", both templates of the same bundle.
    void AddHero(const std::string& id);
    // A main-character part bundle "parts/<id>": the template `id`, carrying `kind` when given (and
    // for a hero-model kind an attack effect "FX_<id>").
    void AddPart(const std::string& id, const std::string& kind = {});

    BundleShelf shelf;
};

}  // namespace Brennic::AssetBundle::Testing
