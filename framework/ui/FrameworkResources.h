#pragma once

namespace Engine {
class World;
}

namespace Brennic::Ui {

// Registers the framework's built-in resources and shared screens in `world`: the screen stack's
// resources ("Shield", "Setting/SceneTransition", "Setting/SceneManager"), the template
// "OverlayMessageBox" (instantiated once by the first scene), and the scenes of the message box
// "s_popupMessage", the help popup "s_popupInfo", the locked-feature popup "s_popupInfoUnlock" and
// the language popup "s_popupLanguage".
// The composition root and tests call it once per world.
void RegisterFrameworkResources(Engine::World& world);

}  // namespace Brennic::Ui
