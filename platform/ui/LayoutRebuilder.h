#pragma once

namespace Engine {
class RectTransform;
}

namespace Engine::UI {

// Where code asks for a layout to be recomputed. No layout runs here, so both calls do nothing; they
// are kept so that screens call them where the game does.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform&) {}
    static void MarkLayoutForRebuild(RectTransform&) {}
};

}  // namespace Engine::UI
