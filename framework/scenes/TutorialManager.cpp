#include "framework/scenes/TutorialManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

bool TutorialManager::IsActive() const {
    return gameObject().activeSelf();
}

void TutorialManager::Awake() {
    if (instance_ && instance_ != this)
        GetWorld().Destroy(instance_->gameObject());
    instance_ = this;
    GetWorld().DontDestroyOnLoad(gameObject());
}

void TutorialManager::OnDestroy() {
    if (instance_ == this)
        instance_ = nullptr;
}
