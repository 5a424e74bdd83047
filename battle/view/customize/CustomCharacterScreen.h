#pragma once

namespace Engine {
class World;
}

namespace Brennic::Game::View {

// Registers the scene of the main-character creation screen "s_character_customize": its canvas
// with the looks panel ("Customize": the "Male" and "Female" toggles, the seven lists of choices
// "Faces", "Hairs", "Tattoos", "HairColors", "SkinColors", "EyeColors" and "TattooColors", the "Name"
// field and "RandomName"), the class panel ("ChooseClass": the "Warrior", "Ranger" and "Mage"
// toggles with their portraits, "Description" and "Back"), the "Next" button, the 3D "Preview"
// node, the toggle templates and the words of random names, and the CustomCharacterView on its
// root. The composition root and tests call it once per world.
void RegisterCustomCharacterScreen(Engine::World& world);

}  // namespace Brennic::Game::View
