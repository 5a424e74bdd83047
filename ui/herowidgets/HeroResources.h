#pragma once

namespace Engine {
class World;
}

namespace Brennic::Ui::InGame {

// Registers the shared hero widgets in `world`: the card templates "CharacterCardViewItem",
// "CharacterBigCardView" and "EquipmentCardView", the race filter bar "FilterCharacterBar", the 3D
// preview "Character3DViewUI" (a drag surface "Character3DViewImage" goes with it) and the skill
// tooltip popup "s_popupSkillToolTip". The composition root and tests call it once per world.
void RegisterHeroWidgets(Engine::World& world);

}  // namespace Brennic::Ui::InGame
