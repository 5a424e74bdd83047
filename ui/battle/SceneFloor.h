#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/scenes/Controller.h"
#include "framework/scenes/Data.h"
#include "model/battle/BattleDefine.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "platform/math/Vector2.h"

namespace Engine {
class RectTransform;
namespace UI {
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::InGame {

class FloorItem;

// The floor list ("s_floor"): a column of floor rows around the player's current floor of one
// tower, the highest on top, the current floor's row centred in the scroll view one frame after the
// rows are laid out. Rows are pooled by name ("free" or "using") and never destroyed; the list is
// rebuilt at each opening and each return to the top, except a return from a popup opened from it.
// `Instance()` is the live floor list, so its rows can reach it. Main thread only.
class SceneFloor final : public Rpg::SceneManager::Controller {
public:
    class SceneFloorData : public Rpg::SceneManager::Data {
    public:
        Game::Define::TowerType TowerType = Game::Define::TowerType::All;
    };

    // A box in a rectangle's space.
    struct Bounds {
        Engine::Vector2 min;
        Engine::Vector2 max;
        Engine::Vector2 center() const { return (min + max) * 0.5f; }
        Engine::Vector2 size() const { return max - min; }
    };

    static SceneFloor* Instance() { return instance_; }

    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Button> btnClose;
    Engine::Ref<Engine::UI::Text> txtTitleTower;
    Engine::TemplatePtr floorItemPrefab;
    Engine::Ref<Engine::RectTransform> contentFloorItem;
    Engine::Ref<Engine::UI::ScrollRect> scrollRect;
    Engine::Ref<Engine::UI::Image> zeroFloor;
    Engine::Ref<Engine::UI::Button> btnInfo;
    // General, Human, Beast, Machine.
    std::vector<std::string> arrBgSprites;

    // --- State ------------------------------------------------------------------------------------
    std::vector<Engine::Ref<FloorItem>> listFloorItem;
    Game::Define::TowerType towerType = Game::Define::TowerType::All;
    bool isClickBtnInfo = false;

    // --- Controller -------------------------------------------------------------------------------
    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnTopView() override;
    void OnHidden() override;

    void ShowListFloorItem(int from, int to, int availableFloor);
    // The first free row, else a new one; named "using" and shown.
    FloorItem* InitFloorItem();
    void RemoveAllObject();
    // Puts the foot last, waits one frame for the layout, then centres `scrollTarget`.
    Engine::Routine WaitToScroll();
    static void ScrollToCenter(Engine::UI::ScrollRect& scroll, Engine::RectTransform* target);
    // The box of `source` in `target`'s space; an empty box at the origin without a source.
    static Bounds TransformBoundsTo(Engine::RectTransform* source, Engine::RectTransform& target);
    static float NormalizeScrollDistance(Engine::UI::ScrollRect& scroll, int axis, float distance);
    void OnValueChange(Engine::Vector2 position);
    void ListenerBtnInfo();
    void ListenerBtnClose();

protected:
    void OnDestroy() override;

private:
    // Stands in for the column's layout: rows top to bottom, then the foot, and the content's height.
    void LayOutColumn();

    // The row WaitToScroll centres.
    Engine::Ref<FloorItem> scrollTarget_;

    static inline SceneFloor* instance_ = nullptr;
};

}  // namespace Brennic::Ui::InGame
