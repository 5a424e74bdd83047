/*
 * Fills the column from the player's floor record and drives the scroll view that shows it.
 * OnActive picks a window of floors around the record and hands it to ShowListFloorItem, which
 * takes rows from the pool and starts WaitToScroll to stack them and, a frame later, centre the
 * current one. OnActive does not release rows itself, so a rebuild depends on RemoveAllObject
 * having run first, as OnHidden and OnTopView do. For the centring, CornerInRoot feeds
 * TransformBoundsTo, whose boxes give ScrollToCenter a distance and NormalizeScrollDistance the
 * hidden height to divide it by.
 */
#include "ui/battle/SceneFloor.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/scenes/TutorialManager.h"
#include "framework/ui/InfoScene.h"
#include "framework/ui/UiTexts.h"
#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Task.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "ui/battle/FloorItem.h"
#include "ui/battle/TowerItem.h"

namespace Brennic::Ui::InGame {

namespace {

using Global = Game::Constant::Global;

Engine::Vector2 Scale(const Engine::Vector2& a, const Engine::Vector2& b) {
    return {a.x * b.x, a.y * b.y};
}

// The lower-left corner of `rect` in the space of its root's lower-left corner (no rotation or
// scale is looked at, as the stand-in's rectangles have none).
Engine::Vector2 CornerInRoot(const Engine::RectTransform& rect) {
    Engine::Vector2 corner;
    const Engine::RectTransform* node = &rect;
    while (node) {
        const auto* parent = dynamic_cast<const Engine::RectTransform*>(node->parent());
        const Engine::Vector2 parentSize = parent ? parent->rectSize() : Engine::Vector2();
        // Each level adds where its lower-left corner lies in its parent: a parent 100 wide with
        // anchorMin.x 0.5 and offsetMin.x -20 puts it at 30. The topmost rectangle has a zero
        // parent size, so just its offset counts.
        corner += Scale(node->anchorMin, parentSize) + node->offsetMin();
        node = parent;
    }
    return corner;
}

// The magnitude of the type less one is the index, so 3 or -3 reads entry 2. A value of 0 wraps to
// the largest size_t, fails the bounds check and gives null, as does a list that is too short.
const std::string* BackgroundOf(const std::vector<std::string>& sprites, Game::Define::TowerType type) {
    const size_t index = static_cast<size_t>(std::abs(static_cast<int>(type))) - 1;
    return index < sprites.size() ? &sprites[index] : nullptr;
}

}  // namespace

std::string SceneFloor::SceneName() const {
    return std::string(Global::SceneName::Floor);
}

void SceneFloor::OnAwake() {
    instance_ = this;
    Engine::Ref<SceneFloor> self(this);
    if (Engine::UI::Button* close = btnClose.Get()) {
        close->onClick.AddListener([self] {
            if (self)
                self->ListenerBtnClose();
        });
    }
    if (Engine::UI::Button* info = btnInfo.Get()) {
        info->onClick.AddListener([self] {
            if (self)
                self->ListenerBtnInfo();
        });
    }
    // Ten rows are made ahead, hidden and named "free", so that InitFloorItem finds them. A window
    // can hold more than ten floors; InitFloorItem then adds rows.
    for (int i = 0; i < 10 && floorItemPrefab && contentFloorItem; ++i) {
        Engine::GameObject& row = Engine::Instantiate(floorItemPrefab, contentFloorItem.Get());
        row.SetName("free");
        row.SetActive(false);
        listFloorItem.emplace_back(row.GetComponent<FloorItem>());
    }
    if (Engine::UI::ScrollRect* scroll = scrollRect.Get()) {
        scroll->onValueChanged.AddListener([self](Engine::Vector2 position) {
            if (self)
                self->OnValueChange(position);
        });
    }
}

void SceneFloor::OnDestroy() {
    // A newer screen may have registered itself already, and the older one going away must not
    // clear its pointer.
    if (instance_ == this)
        instance_ = nullptr;
}

void SceneFloor::OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) {
    isClickBtnInfo = false;
    // Set before the early returns below, so it holds even when there is no configuration or
    // player document.
    IsAsyncComplete = true;
    if (const auto* floorData = dynamic_cast<const SceneFloorData*>(data.get()))
        towerType = floorData->TowerType;
    const Server::ServerManager* manager = Server::ServerManager::Instance();
    const Server::ConfigAll* config = manager ? manager->DataConfigs.get() : nullptr;
    const Server::SaveModel::User* user = manager ? manager->SaveData.get() : nullptr;
    if (!config || !user)
        return;
    const std::string key = Game::Define::TowerTypeKey(towerType);
    const auto info = user->tower.towerInfos.find(key);
    const int f = std::max(1, info == user->tower.towerInfos.end() ? 1 : info->second.floors);
    if (Engine::UI::Text* title = txtTitleTower.Get())
        title->text = Localize("TITLE_TOWER_" + TowerTextName(towerType));
    const int n = TowerFloorCount(*config, key);
    if (Engine::UI::Image* foot = zeroFloor.Get()) {
        if (const std::string* background = BackgroundOf(arrBgSprites, towerType))
            foot->sprite = *background;
    }
    // The window of floors, both ends included. Floor 1 shows 1 to 11; floor 8 of 50 shows 6 to
    // 18; floor 51 of 50, a record past the last floor, shows 41 to 52. The max keeps the lower
    // end at 1 or above, as at floor 2, where 2 - 2 would give 0.
    int from = 1;
    int to = 11;
    if (f > n) {
        from = std::max(1, f - 10);
        to = f + 1;
    } else if (f > 1) {
        from = std::max(1, f - 2);
        to = f + 10;
    }
    ShowListFloorItem(from, to, f);

    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial)
        return;
    std::string feature;
    if (tutorial->IsFeatureTutorialActive("generalTower"))
        feature = "generalTower";
    else if (tutorial->IsFeatureTutorialActive("raceTower"))
        feature = "raceTower";
    if (feature.empty())
        return;
    // Rows are searched in pool order, and the first whose challenge button is showing gets step
    // 4. The list must be filled before this, as a free row is inactive and is passed over.
    for (const auto& item : listFloorItem) {
        Engine::UI::Button* challenge = item ? item->BtnChallenge() : nullptr;
        if (!challenge || !challenge->gameObject().activeInHierarchy())
            continue;
        Engine::Ref<TutorialManager> guide(tutorial);
        tutorial->ShowStageTutorial(
            feature, 4, &challenge->gameObject(),
            [guide, feature] {
                if (guide)
                    guide->SaveCompletedFeaturePart(feature, 5);
            },
            nullptr);
        break;
    }
}

void SceneFloor::OnTopView() {
    // The flag says the information popup was opened from here, so the rows and the scroll
    // position are left as they were.
    if (isClickBtnInfo)
        return;
    RemoveAllObject();
    auto data = std::make_shared<SceneFloorData>();
    data->TowerType = towerType;
    OnActive(std::move(data));
}

void SceneFloor::OnHidden() {
    isClickBtnInfo = false;
    RemoveAllObject();
}

void SceneFloor::ShowListFloorItem(int from, int to, int availableFloor) {
    const std::string* background = BackgroundOf(arrBgSprites, towerType);
    Engine::Ref<FloorItem> current;
    // Counting down puts the highest floor in the first free row, and so at the top of the column.
    for (int floor = to; floor >= from; --floor) {
        FloorItem* row = InitFloorItem();
        if (!row)
            break;
        row->SetView(towerType, floor, floor < availableFloor, floor == availableFloor,
                     background ? *background : std::string());
        if (floor == availableFloor)
            current = row;
    }
    // The target goes through a member because the routine reads it a frame later. It is null if
    // the current floor got no row, and then nothing scrolls.
    scrollTarget_ = current;
    StartCoroutine(WaitToScroll());
}

FloorItem* SceneFloor::InitFloorItem() {
    FloorItem* row = nullptr;
    // The name is the pool's record of whether a row is taken, so it must change together with the
    // active state, here and in RemoveAllObject.
    for (const auto& item : listFloorItem) {
        if (item && item->gameObject().name() == "free") {
            row = item.Get();
            break;
        }
    }
    if (!row) {
        if (!floorItemPrefab || !contentFloorItem)
            return nullptr;
        Engine::GameObject& made = Engine::Instantiate(floorItemPrefab, contentFloorItem.Get());
        row = made.GetComponent<FloorItem>();
        if (!row)
            return nullptr;
        listFloorItem.emplace_back(row);
    }
    row->gameObject().SetName("using");
    row->gameObject().SetActive(true);
    return row;
}

void SceneFloor::RemoveAllObject() {
    for (const auto& item : listFloorItem) {
        if (FloorItem* row = item.Get()) {
            row->gameObject().SetActive(false);
            row->gameObject().SetName("free");
        }
    }
}

void SceneFloor::LayOutColumn() {
    Engine::RectTransform* column = contentFloorItem.Get();
    if (!column)
        return;
    float height = 0;
    for (size_t i = 0; i < column->childCount(); ++i) {
        auto* child = dynamic_cast<Engine::RectTransform*>(column->GetChild(i));
        if (!child || !child->gameObject().activeSelf())
            continue;
        // Anchor and pivot sit at the top centre, so a row hangs down from the height used so far:
        // rows 120, 120 and 80 high land at 0, -120 and -240, and the content becomes 320 high.
        // Inactive children, such as free rows, take no space.
        child->anchorMin = child->anchorMax = Engine::Vector2(0.5f, 1);
        child->pivot = Engine::Vector2(0.5f, 1);
        child->anchoredPosition = Engine::Vector2(0, -height);
        height += child->sizeDelta.y;
    }
    column->sizeDelta = Engine::Vector2(column->sizeDelta.x, height);
}

Engine::Routine SceneFloor::WaitToScroll() {
    // A row made during filling can come after the foot among the children; moving the foot last
    // keeps it below the lowest floor.
    if (Engine::UI::Image* foot = zeroFloor.Get())
        foot->transform().SetAsLastSibling();
    LayOutColumn();
    co_yield nullptr;
    Engine::UI::ScrollRect* scroll = scrollRect.Get();
    FloorItem* target = scrollTarget_.Get();
    if (scroll && target)
        ScrollToCenter(*scroll, dynamic_cast<Engine::RectTransform*>(&target->transform()));
}

SceneFloor::Bounds SceneFloor::TransformBoundsTo(Engine::RectTransform* source,
                                                 Engine::RectTransform& target) {
    if (!source)
        return {};
    // Both corners are taken from the root and subtracted, so the two rectangles must share one.
    // Corners at (30, 900) and (10, 200) give (20, 700).
    const Engine::Vector2 origin = CornerInRoot(target);
    const Engine::Vector2 corner = CornerInRoot(*source) - origin;
    constexpr float big = std::numeric_limits<float>::max();
    Bounds box{{big, big}, {-big, -big}};
    const Engine::Vector2 size = source->rectSize();
    for (const Engine::Vector2 point :
         {corner, corner + Engine::Vector2(size.x, 0), corner + Engine::Vector2(0, size.y), corner + size}) {
        box.min = Engine::Vector2(std::min(box.min.x, point.x), std::min(box.min.y, point.y));
        box.max = Engine::Vector2(std::max(box.max.x, point.x), std::max(box.max.y, point.y));
    }
    return box;
}

// Turns a distance in view units into a share of the scroll range, which covers the part of the
// content that does not fit. Content 1000 high in a view 400 high hides 600, so a distance of 300
// gives 0.5.
float SceneFloor::NormalizeScrollDistance(Engine::UI::ScrollRect& scroll, int axis, float distance) {
    Engine::RectTransform* view = scroll.viewport.Get();
    if (!view)
        view = dynamic_cast<Engine::RectTransform*>(&scroll.transform());
    if (!view)
        return 0;
    const Bounds content = TransformBoundsTo(scroll.content.Get(), *view);
    const float contentSize = axis == 0 ? content.size().x : content.size().y;
    const float viewSize = axis == 0 ? view->rectSize().x : view->rectSize().y;
    const float hidden = contentSize - viewSize;
    // A column that fits its view has nowhere to move.
    return hidden > 0 ? distance / hidden : 0;
}

void SceneFloor::ScrollToCenter(Engine::UI::ScrollRect& scroll, Engine::RectTransform* target) {
    Engine::RectTransform* view = scroll.viewport.Get();
    if (!view)
        view = dynamic_cast<Engine::RectTransform*>(&scroll.transform());
    if (!view)
        return;
    // A row below the centre gives a positive distance and lowers the position, where 1 is the
    // top. With a view 400 high, 600 hidden and the row's centre at -100, the distance is 200 +
    // 100 = 300, the step 0.5, and a position of 0.9 becomes 0.4. The clamp means that rows near
    // an end are not quite centred.
    const float viewCentre = view->rectSize().y * 0.5f;
    const float distance = viewCentre - TransformBoundsTo(target, *view).center().y;
    const float moved = NormalizeScrollDistance(scroll, 1, distance);
    scroll.StopMovement();
    scroll.SetVerticalNormalizedPosition(std::clamp(scroll.verticalNormalizedPosition() - moved, 0.0f, 1.0f));
}

void SceneFloor::OnValueChange(Engine::Vector2 position) {
    Engine::UI::ScrollRect* scroll = scrollRect.Get();
    if (!scroll)
        return;
    // Holds the list within its ends. The comparisons are strict, so an event raised by the
    // correction itself would arrive with 0 or 1 and change nothing.
    if (position.y < 0)
        scroll->SetNormalizedPosition(Engine::Vector2(0, 0));
    else if (position.y > 1)
        scroll->SetNormalizedPosition(Engine::Vector2(0, 1));
}

void SceneFloor::ListenerBtnInfo() {
    isClickBtnInfo = true;
    auto* screens = Rpg::SceneManager::SceneManager::Instance();
    if (!screens || !GetWorld().HasScene(Global::SceneName::PopupInfo)) {
        Engine::Log::Warning("SceneFloor: there is no information popup to open");
        return;
    }
    auto data = std::make_shared<MainMenu::PopupInfoData>();
    data->contentLocalizedKey = "POPUP_" + TowerTextName(towerType) + "_INFO";
    Engine::Forget(screens->Popup(Global::SceneName::PopupInfo, std::move(data)));
}

void SceneFloor::ListenerBtnClose() {
    if (auto* screens = Rpg::SceneManager::SceneManager::Instance())
        screens->Close();
}

}  // namespace Brennic::Ui::InGame
