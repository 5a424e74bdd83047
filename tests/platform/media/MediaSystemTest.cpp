/*
 * Checks that playing audio sources and particle systems move their time forward at one fixed
 * point of the frame, between Update and LateUpdate. Each case supplies a function that builds the
 * component and returns a reader of its time, and a shared helper does the stepping and comparing.
 */
#include "platform/media/MediaSystem.h"

#include <gtest/gtest.h>

#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleSystem.h"
#include "tests/platform/core/FrameSystemCases.h"
#include "tests/support/WorldTest.h"

namespace Engine {
namespace {

using MediaSystemTest = Testing::WorldTest;

TEST_F(MediaSystemTest, AudioSourcesAndParticleSystemsAdvanceInTheAnimationStep) {
    struct Case {
        const char* name;
        Testing::MakeStepped make;
    };
    const Case cases[] = {
        {"audio source",
         [](GameObject& object) -> Testing::Progress {
             // The returned reader holds a reference to this component, so the object must stay
             // alive for as long as the progress is read.
             auto& source = object.AddComponent<AudioSource>();
             source.clip = MakeAudioClip("theme", 10);
             source.Play();
             return [&source] { return source.time; };
         }},
        {"particle system",
         [](GameObject& object) -> Testing::Progress {
             auto& particles = object.AddComponent<ParticleSystem>();  // plays on waking
             return [&particles] { return particles.time(); };
         }},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Testing::ExpectSteppedBetweenUpdateAndLateUpdate(world(), testCase.make);
    }
}

}  // namespace
}  // namespace Engine
