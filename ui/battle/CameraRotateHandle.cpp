/*
 * Passes pointer presses, drags and releases on to the battle camera rig. The rig is looked up
 * anew at each event, so no pointer to an earlier rig is kept, and input without a rig is dropped.
 */
#include "ui/battle/CameraRotateHandle.h"

#include "battle/view/camera/MainCamera.h"

namespace Brennic::Ui::InGame {

void CameraRotateHandle::OnPointerDown(Engine::UI::PointerEventData& eventData) {
    if (Game::View::MainCamera* rig = Game::View::MainCamera::Instane())
        rig->UpdateTouchBegin(eventData);
}

void CameraRotateHandle::OnPointerUp(Engine::UI::PointerEventData& eventData) {
    if (Game::View::MainCamera* rig = Game::View::MainCamera::Instane())
        rig->UpdateTouchEnd(eventData);
}

void CameraRotateHandle::OnDrag(Engine::UI::PointerEventData& eventData) {
    if (Game::View::MainCamera* rig = Game::View::MainCamera::Instane())
        rig->UpdateTouchMove(eventData);
}

}  // namespace Brennic::Ui::InGame
