#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class GameObject;
class Transform;
namespace UI {
class Button;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui {
class ProgressBarUI;
namespace InGame {
class InventoryItem;
}

// One row of the bounty board, on the root of the row template: its seven parts in child order
// (stars, description, reward cell, progress bar with its remaining time, action button with its
// label, double-reward badge, duration). The board fills it; it holds no state of its own.
class BountyQuestRow final : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> stars;
    Engine::Ref<Engine::UI::Text> description;
    Engine::Ref<InGame::InventoryItem> reward;
    Engine::Ref<ProgressBarUI> progress;
    Engine::Ref<Engine::UI::Text> remainingText;
    Engine::Ref<Engine::UI::Button> action;
    Engine::Ref<Engine::UI::Text> actionText;
    Engine::Ref<Engine::GameObject> doubleBadge;
    Engine::Ref<Engine::UI::Text> duration;
};

}  // namespace Brennic::Ui
