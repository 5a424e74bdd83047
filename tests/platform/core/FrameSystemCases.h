#pragma once

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Engine::Testing {

// How far one stepped component has come (any measure that grows while it plays).
using Progress = std::function<float()>;
// Adds one stepped component, playing, to `object` and returns its progress.
using MakeStepped = std::function<Progress(GameObject&)>;

// Reads a progress in Update and in LateUpdate of every frame.
struct ProgressWatch final : Component {
    Progress progress;
    std::vector<float> inUpdate, inLate;
    void Update() override { inUpdate.push_back(progress()); }
    void LateUpdate() override { inLate.push_back(progress()); }
};

// What every user of a frame system must show: its components advance in the animation step,
// after Update and before LateUpdate, and one destroyed before the frame is dropped untouched.
inline void ExpectSteppedBetweenUpdateAndLateUpdate(World& world, const MakeStepped& make) {
    GameObject& gone = world.CreateObject("gone");
    make(gone);
    world.DestroyImmediate(gone);
    GameObject& stepped = world.CreateObject("stepped");
    auto& watch = world.CreateObject("watch").AddComponent<ProgressWatch>();
    watch.progress = make(stepped);
    for (int frame = 0; frame < 4; ++frame)
        world.RunFrame();
    ASSERT_EQ(watch.inUpdate.size(), 4u);
    ASSERT_EQ(watch.inLate.size(), 4u);
    bool advanced = false;
    for (size_t frame = 0; frame < 4; ++frame) {
        if (frame > 0) {
            EXPECT_EQ(watch.inUpdate[frame], watch.inLate[frame - 1]) << "advanced outside its step";
        }
        advanced = advanced || watch.inLate[frame] > watch.inUpdate[frame];
    }
    EXPECT_TRUE(advanced) << "never advanced in the animation step";
    world.DestroyImmediate(watch.gameObject());
    world.DestroyImmediate(stepped);
}

}  // namespace Engine::Testing
