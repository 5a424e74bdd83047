#pragma once

#include <cstdint>

namespace Engine {

// The frame's view of time. The world fills it at the start of every frame; one place applies the
// time scale, so every consumer says which of these it follows.
struct Time {
    float deltaTime = 0;              // unscaledDeltaTime * timeScale, seconds
    float unscaledDeltaTime = 0;      // seconds
    float timeScale = 1;              // global speed; 0 freezes scaled time
    double time = 0;                  // sum of deltaTime since start
    double unscaledTime = 0;          // sum of unscaledDeltaTime since start
    double realtimeSinceStartup = 0;  // monotonic clock, not paced by frames
    int64_t frameCount = 0;           // frames begun so far; the first frame is 1

    // Pacing and device settings that game code sets.
    int targetFrameRate = -1;              // frames per second; -1 or 0 runs as fast as the clock allows
    int vSyncCount = 1;                    // 0 turns vertical sync off
    int sleepTimeout = -2;                 // -1 never sleeps, -2 follows the system setting
    float maximumDeltaTime = 1.0f / 3.0f;  // no frame counts more (a manual clock's longer step excepted)
    // The fixed simulation step of the engine project, seconds. Nothing steps physics here; code
    // that counts this step once per rendered frame reads it (a hold of a tooltip does).
    float fixedDeltaTime = 0.02f;
};

}  // namespace Engine
