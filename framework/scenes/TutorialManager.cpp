#include "framework/scenes/TutorialManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

bool TutorialManager::IsActive() const {
    return gameObject().activeSelf();
}
