#pragma once

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Brennic::Ui::InGame {

// Registers the screens of a fight in `world`: the lobby "s_lobbyBattle", the boss-battle screen
// "s_battleBoss", the pause popup "s_pause", the result popup "s_resultBattleBoss" and the combat
// report "s_combatReport", with the templates of their hero cards, HP bars and floating numbers.
// Needs the battle widgets registered first. The composition root and tests call it once per world.
void RegisterFightScenes(Engine::World& world);

// Builds the in-battle HUD (its canvas, the parents of its bars and numbers, and InGameMenu with its
// templates and looks) under the main game scene's `root`; needs RegisterFightScenes first.
void BuildInGameMenu(Engine::GameObject& root);

}  // namespace Brennic::Ui::InGame
