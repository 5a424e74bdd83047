#pragma once

namespace Engine {

// The easing curves a tween can follow, in the usual Penner families.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Pure easing: maps a tween's linear progress to its eased progress.
struct Easing {
    // The ease a tween gets unless it sets one (sequences default to Linear).
    static constexpr Ease kDefault = Ease::OutQuad;

    // `t` in [0, 1]; every curve gives 0 at 0 and 1 at 1. Back and Elastic leave [0, 1] in between.
    static float Evaluate(Ease ease, float t);
};

}  // namespace Engine
