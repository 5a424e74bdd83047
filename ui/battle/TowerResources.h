#pragma once

namespace Engine {
class World;
}

namespace Brennic::Ui::InGame {

// Registers the tower screens in `world`: the tower list "s_tower" and the floor list "s_floor"
// (whose rows carry the hero widgets' "CharacterCardViewItem" and the shared widgets'
// "RewardItems"); RegisterBattleWidgets calls it.
void RegisterTowerScenes(Engine::World& world);

}  // namespace Brennic::Ui::InGame
