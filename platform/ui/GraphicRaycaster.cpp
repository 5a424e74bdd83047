/*
 * Works out whether a touch on an object would land, from component state and hierarchy alone, and
 * puts the reason into words when it would not. FindObstacle drives the rest: it checks the event
 * system and the target's active chain, sifts the target's graphics with WhyNotRaycastable,
 * gathers full-canvas graphics outside the target with CoversCanvas, and compares the two lists
 * with DrawnAbove. An empty string stands for "no obstacle" in both text answers. Nothing is
 * cached, so each call walks the hierarchy again.
 */
#include "platform/ui/GraphicRaycaster.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace Engine::UI {

namespace {
constexpr float kEpsilon = 1e-3f;

std::string Quote(const GameObject& object) {
    return "\"" + object.name() + "\"";
}

// Reaching past the parent still counts as stretched: offsetMin (-10, 0) passes, while offsetMin
// (5, 0) leaves a strip open at the left and fails.
bool Stretched(const RectTransform& rect) {
    const Vector2 min = rect.offsetMin();
    const Vector2 max = rect.offsetMax();
    return rect.anchorMin.x <= kEpsilon && rect.anchorMin.y <= kEpsilon && rect.anchorMax.x >= 1 - kEpsilon &&
           rect.anchorMax.y >= 1 - kEpsilon && min.x <= kEpsilon && min.y <= kEpsilon && max.x >= -kEpsilon &&
           max.y >= -kEpsilon;
}

// Sibling indices from the root canvas's object down to `object`.
std::vector<int> PathFrom(const GameObject& rootObject, const GameObject& object) {
    // Collected from the object upwards and reversed on return, so that comparing two paths starts
    // at the root's children. The root object itself gives an empty path.
    std::vector<int> path;
    for (const Transform* t = &object.transform(); t && &t->gameObject() != &rootObject; t = t->parent()) {
        path.push_back(t->GetSiblingIndex());
    }
    return {path.rbegin(), path.rend()};
}

struct DrawKey {
    int mode = 0;
    int order = 0;
    const Canvas* root = nullptr;
};

// Mode 1 puts overlay canvases above the 0 of every other mode. The order comes from the sorting
// canvas but the root from the root canvas, so two canvases nested in one root can still be
// compared by hierarchy. Without a canvas the root stays null, which DrawnAbove takes as not
// comparable.
DrawKey KeyOf(const Graphic& graphic) {
    const Canvas* nearest = Canvas::Of(graphic.gameObject());
    if (!nearest)
        return {};
    const Canvas& root = nearest->rootCanvas();
    return {root.renderMode == RenderMode::ScreenSpaceOverlay ? 1 : 0, nearest->sortingCanvas().sortingOrder,
            &root};
}

bool IsInTree(const GameObject& object, const GameObject& root) {
    return object.transform().IsChildOf(root.transform());
}
}  // namespace

std::string GraphicRaycaster::WhyNotRaycastable(const Graphic& graphic) {
    const GameObject& object = graphic.gameObject();
    if (!graphic.raycastTarget)
        return "its graphic on " + Quote(object) + " is not a raycast target";
    if (!graphic.isActiveAndEnabled() || graphic.IsDestroying())
        return "its graphic on " + Quote(object) + " is off";
    const Canvas* nearest = Canvas::Of(object);
    if (!nearest)
        return Quote(object) + " is not on a canvas";
    // Runs to the top of the hierarchy, past the nearest canvas, so one disabled canvas anywhere
    // above turns the graphic off.
    for (const Transform* t = &graphic.transform(); t; t = t->parent()) {
        for (Canvas* canvas : t->gameObject().GetComponents<Canvas>()) {
            if (!canvas->enabled())
                return "the canvas on " + Quote(t->gameObject()) + " is disabled";
        }
    }
    auto raycasters = nearest->gameObject().GetComponents<GraphicRaycaster>();
    // With several ray casters one enabled is enough. Only the nearest canvas's object is looked
    // at; a ray caster on a canvas further up has no say.
    if (!raycasters.empty()) {
        bool any = false;
        for (auto* r : raycasters)
            any = any || r->enabled();
        if (!any)
            return "the ray caster of the canvas on " + Quote(nearest->gameObject()) + " is disabled";
    }
    const GameObject& rootObject = nearest->rootCanvas().gameObject();
    // The break comes after the test, so the root canvas's own scale counts too. A z scale of 0
    // passes.
    for (const Transform* t = &graphic.transform(); t; t = t->parent()) {
        if (t->localScale.x == 0 || t->localScale.y == 0)
            return Quote(t->gameObject()) + " is scaled to nothing";
        if (&t->gameObject() == &rootObject)
            break;
    }
    bool ignoreParents = false;
    for (const Transform* t = &graphic.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject().components()) {
            if (auto* canvas = dynamic_cast<const Canvas*>(c.get()); canvas && canvas->overrideSorting)
                stop = true;
            auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (!group || !group->enabled() || ignoreParents)
                continue;
            // Read before blocksRaycasts and after the skip above, so this group's own setting
            // still decides while the groups after it are passed over.
            if (group->ignoreParentGroups)
                ignoreParents = true;
            if (!group->blocksRaycasts) {
                return "the canvas group on " + Quote(t->gameObject()) + " does not block raycasts";
            }
        }
        // Tested after all components of the object, so a group beside an overriding canvas counts
        // whichever of the two comes first.
        if (stop)
            break;
    }
    return {};
}

bool GraphicRaycaster::CoversCanvas(const Graphic& graphic) {
    const Canvas* nearest = Canvas::Of(graphic.gameObject());
    if (!nearest)
        return false;
    const GameObject& rootObject = nearest->rootCanvas().gameObject();
    // Every link must stretch, since a full rectangle inside a small parent is still small. The
    // root canvas's object is not tested, so a graphic placed on it covers the canvas.
    for (const Transform* t = &graphic.transform(); t && &t->gameObject() != &rootObject; t = t->parent()) {
        auto* rect = dynamic_cast<const RectTransform*>(t);
        if (!rect || !Stretched(*rect))
            return false;
    }
    return true;
}

bool GraphicRaycaster::DrawnAbove(const Graphic& upper, const Graphic& lower) {
    const DrawKey a = KeyOf(upper);
    const DrawKey b = KeyOf(lower);
    if (!a.root || !b.root)
        return false;
    if (a.mode != b.mode)
        return a.mode > b.mode;
    if (a.order != b.order)
        return a.order > b.order;
    if (a.root != b.root)
        return false;
    const GameObject& rootObject = a.root->gameObject();
    // Paths compare element by element and a prefix is the smaller one, so a child lies above its
    // parent: {0} < {0, 2} < {1}.
    return PathFrom(rootObject, lower.gameObject()) < PathFrom(rootObject, upper.gameObject());
}

std::string GraphicRaycaster::FindObstacle(const GameObject& target) {
    if (!EventSystem::current())
        return "no event system is enabled";
    // Walks the ancestors so that the message can name the inactive object nearest to the target.
    for (const Transform* t = &target.transform(); t; t = t->parent()) {
        if (!t->gameObject().activeSelf()) {
            return t == &target.transform()
                       ? Quote(target) + " is inactive"
                       : Quote(target) + " is inside the inactive " + Quote(t->gameObject());
        }
    }
    std::vector<const Graphic*> catching;
    std::string firstReason;
    for (const Graphic* graphic : target.GetComponentsInChildren<Graphic>()) {
        std::string why = WhyNotRaycastable(*graphic);
        if (why.empty()) {
            catching.push_back(graphic);
        } else if (firstReason.empty()) {
            firstReason = std::move(why);
        }
    }
    if (catching.empty()) {
        return "nothing in " + Quote(target) + " catches touches" +
               (firstReason.empty() ? "" : ": " + firstReason);
    }
    std::vector<const Graphic*> blockers;
    for (const Graphic* graphic : target.GetWorld().FindObjectsOfType<Graphic>()) {
        if (IsInTree(graphic->gameObject(), target) || !CoversCanvas(*graphic))
            continue;
        // A blocker must catch touches itself: a full-canvas graphic with raycastTarget off lets
        // them through.
        if (WhyNotRaycastable(*graphic).empty())
            blockers.push_back(graphic);
    }
    const Graphic* cover = nullptr;
    // One uncovered graphic is enough. With a blocker above only the first of two catching
    // graphics, the second finds nothing above it and the answer is empty. Otherwise cover keeps
    // the first blocker found, for the message.
    for (const Graphic* hit : catching) {
        const Graphic* above = nullptr;
        for (const Graphic* blocker : blockers) {
            if (DrawnAbove(*blocker, *hit)) {
                above = blocker;
                break;
            }
        }
        if (!above)
            return {};
        if (!cover)
            cover = above;
    }
    // cover is set by now, because catching is not empty and each graphic in it had a blocker. Its
    // canvas exists, because blockers passed WhyNotRaycastable.
    const Canvas* canvas = Canvas::Of(cover->gameObject());
    return Quote(target) + " is covered by " + Quote(cover->gameObject()) + " (sorting order " +
           std::to_string(canvas->sortingCanvas().sortingOrder) + ")";
}

}  // namespace Engine::UI
