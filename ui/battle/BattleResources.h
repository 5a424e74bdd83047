#pragma once

namespace Engine {
class World;
}

namespace Brennic::Ui::InGame {

// Registers the battle screens' shared parts in `world`: the popups "s_teamBuff" and
// "s_popupStageInfo", the template "FormationEditor" (the formation editor's widgets, which the
// lobby and the squad panel put into their layouts) and the tower screens (RegisterTowerScenes).
// Needs the hero widgets and the shared widgets registered first. The composition root and tests
// call it once per world.
void RegisterBattleWidgets(Engine::World& world);

}  // namespace Brennic::Ui::InGame
