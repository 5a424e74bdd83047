#pragma once

#include <memory>

#include "framework/ui/FrameworkResources.h"
#include "framework/ui/OverlayMessageBox.h"
#include "model/save/User.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "server/manager/ServerSeams.h"
#include "tests/platform/net/NetWorldTest.h"
#include "tests/support/ServerWorld.h"

namespace Brennic::Server::Testing {

// A world with the framework's resources, the overlay message box and a server manager whose
// blocking layer is a hidden, transparent object of its own.
class ManagerTest : public Engine::Testing::NetWorldTest {
protected:
    ManagerTest() {
        manager_ = &Brennic::Testing::MakeServerWorld(world());
        blocker_ = manager_->blockTouchCanvasGroup.Get();
        RunFrames(1);
    }

    ServerManager& manager() { return *manager_; }
    Engine::UI::CanvasGroup& blocker() { return *blocker_; }
    ServerSeams& seams() { return ServerSeams::Current(); }
    SaveModel::User& document() {
        if (!manager_->SaveData)
            manager_->SaveData = std::make_shared<SaveModel::User>();
        return *manager_->SaveData;
    }

    bool BoxShown() { return FindByPath("OverlayMessageBox/Box")->activeSelf(); }
    std::string BoxText(const char* part) {
        return FindByPath(std::string("OverlayMessageBox/Box/Panel/") + part)
            ->GetComponent<Engine::UI::Text>()
            ->text;
    }
    // Taps the box's button as a player would.
    bool PressBox() { return Engine::UI::Tap(*FindByPath("OverlayMessageBox/Box/Panel/Confirm")); }

private:
    ServerManager* manager_ = nullptr;
    Engine::UI::CanvasGroup* blocker_ = nullptr;
};

}  // namespace Brennic::Server::Testing
