#pragma once

namespace Engine {
class World;
}

namespace Brennic::Ui {

// Registers the bounty board "s_bounty" in `world` (the board with its row template, the level
// panel and the dispatch panel) with the templates of a quest row "BountyQuestRow" and a star row
// "BountyStarRow". The composition root and tests call it once per world, after the shared widgets
// and the hero widgets are registered.
void RegisterBountyScenes(Engine::World& world);

}  // namespace Brennic::Ui
