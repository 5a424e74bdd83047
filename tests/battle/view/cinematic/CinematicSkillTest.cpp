/*
 * Checks the highlight that moves fighters and effects onto the skill camera's layer for the
 * length of a cinematic skill. The fixture adds a HUD canvas to the camera rig, attaches the
 * highlighter to the stage's seams and initialises it through them, so the tests cover both its
 * own methods and the seam calls. A highlight records the layers it changes, switches the skill
 * camera on and halves the game speed; the reset has to undo this and then report the end once.
 */
#include "battle/view/cinematic/CinematicSkill.h"

#include <vector>

#include "battle/view/IInGameMenu.h"
#include "battle/view/StageSeams.h"
#include "framework/scenes/Global.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/media/Renderer.h"
#include "platform/ui/Canvas.h"
#include "server/rules/Utilities.h"
#include "tests/battle/view/camera/RigFixture.h"

namespace Brennic::Game::View::Testing {
namespace {

using Utilities = Rpg::Utils::Utilities;

class CinematicSkillTest : public RigTest {
protected:
    // The base class has already built the rig, whose cameras the initialisation takes. The canvas
    // must be on the menu and the highlighter attached before `initCinematicSkill` is called,
    // since Attach is what connects that seam to it.
    CinematicSkillTest() {
        Engine::GameObject& hud = world().CreateObject("InGameMenu");
        canvas_ = &world().CreateObject("Canvas", &hud.transform()).AddComponent<Engine::UI::Canvas>();
        // A place away from the origin makes it visible if the canvas moves when it is put under
        // another parent.
        canvas_->transform().SetPosition(Engine::Vector3(3, 4, 5));
        hud.AddComponent<IInGameMenu>().mainCanvas = canvas_;
        highlight.Attach(StageSeams::Current());
        StageSeams::Current().initCinematicSkill();
        layer = world().NameToLayer(Constant::Global::ActiveSkillLayer);
    }
    // An object with a renderer, and a hidden child with one, on `layer`.
    Engine::GameObject& Fighter(const char* name, int onLayer) {
        Engine::GameObject& object = world().CreateObject(name);
        object.SetLayer(onLayer);
        object.AddComponent<Engine::MeshRenderer>();
        Engine::GameObject& weapon = world().CreateObject("Weapon", &object.transform());
        weapon.SetLayer(onLayer);
        weapon.AddComponent<Engine::MeshRenderer>();
        // The hidden child checks that a highlight reaches inactive renderers as well.
        weapon.SetActive(false);
        return object;
    }

    // As a member of the derived fixture it is destroyed before the base class and the rig that it
    // refers to.
    CinematicSkill highlight;
    Engine::UI::Canvas* canvas_ = nullptr;
    int layer = -1;
};

TEST_F(CinematicSkillTest, ReadyItTakesTheRigsSkillCameraSwitchedOffAndDrawsTheHudThroughTheUiCamera) {
    // The fighters below use layers 0 to 3, so a highlighted object cannot be mistaken for one
    // left in place.
    ASSERT_GE(layer, 8);
    EXPECT_EQ(highlight.activeSkillLayer, layer);
    EXPECT_EQ(highlight.activeSkillCamera.Get(), rig().ActiveSkillCamera());
    EXPECT_FALSE(rig().ActiveSkillCamera()->enabled());
    EXPECT_EQ(canvas_->worldCamera.Get(), rig().UiCamera());
    // The canvas gets the UI camera as its parent but keeps its world position.
    EXPECT_EQ(canvas_->transform().parent(), &rig().UiCamera()->transform());
    EXPECT_EQ(canvas_->transform().position(), Engine::Vector3(3, 4, 5));
}

TEST_F(CinematicSkillTest, AHighlightMovesEveryRendererOnceSlowsTheGameAndItsEndPutsEverythingBack) {
    Utilities::SetTimeScaleGamePlay(2);
    // Hero, boss and effect start on different layers, so a reset that mixed up the recorded
    // layers would show.
    Engine::GameObject& hero = Fighter("Hero", 0);
    Engine::GameObject& boss = Fighter("Boss", 3);
    hero.AddComponent<Engine::SkinnedMeshRenderer>();  // two renderers on one object
    Engine::GameObject& effect = Fighter("Effect", 2);
    int ended = 0;
    highlight.OnEffectEnded = [&] { ++ended; };

    StageSeams::Current().addToCinematicEffectList(effect);
    EXPECT_EQ(effect.layer(), 2) << "nothing is highlighted outside a highlight";

    highlight.HighlightObjects({&hero, &boss, &hero});
    EXPECT_TRUE(highlight.isHighlighting);
    EXPECT_TRUE(rig().ActiveSkillCamera()->enabled());
    // The list has one entry per renderer: 2 on the hero, 1 on its weapon, and 1 each on the boss
    // and its weapon make 5. The hero's second mention adds none.
    EXPECT_EQ(highlight.highlightObjectList.size(), 5u);
    for (Engine::GameObject* object : {&hero, &boss, &hero.transform().GetChild(0)->gameObject(),
                                       &boss.transform().GetChild(0)->gameObject()})
        EXPECT_EQ(object->layer(), layer) << object->name();
    EXPECT_FLOAT_EQ(world().time().timeScale, 1) << "half of the double speed";

    StageSeams::Current().addToCinematicEffectList(effect);
    StageSeams::Current().addToCinematicEffectList(effect);
    // The effect and its hidden child add 2 entries, and repeating the call adds nothing.
    EXPECT_EQ(highlight.highlightObjectList.size(), 7u);
    EXPECT_EQ(effect.layer(), layer);

    highlight.ResetHighlightObjects();
    EXPECT_EQ(hero.layer(), 0);
    EXPECT_EQ(boss.layer(), 3);
    EXPECT_EQ(boss.transform().GetChild(0)->gameObject().layer(), 3);
    EXPECT_EQ(effect.layer(), 2);
    EXPECT_TRUE(highlight.highlightObjectList.empty());
    EXPECT_TRUE(highlight.currentHighlightLayers.empty());
    EXPECT_FALSE(rig().ActiveSkillCamera()->enabled());
    EXPECT_FLOAT_EQ(world().time().timeScale, 2);
    EXPECT_EQ(ended, 1);
    highlight.ResetHighlightObjects();
    EXPECT_EQ(ended, 1) << "a second reset does nothing";
}

TEST_F(CinematicSkillTest, AnEndCallbackMayStartTheNextHighlightAndOneThatThrowsIsLogged) {
    Engine::GameObject& hero = Fighter("Hero", 1);
    highlight.OnEffectEnded = [&] {
        // The callback replaces itself while it runs and then still uses its captures, which works
        // only if the caller runs a copy held apart from `OnEffectEnded`.
        highlight.OnEffectEnded = [] { throw std::runtime_error("a broken callback"); };
        highlight.HighlightObjects({&hero});
    };
    highlight.HighlightObjects({&hero});
    highlight.ResetHighlightObjects();
    // The reset must finish its clean-up before it calls back; otherwise it would wipe the
    // highlight just started.
    EXPECT_TRUE(highlight.isHighlighting);
    EXPECT_EQ(hero.layer(), layer);
    EXPECT_FLOAT_EQ(world().time().timeScale, 0.5f);
    highlight.ResetHighlightObjects();
    // Layer 1 comes back because the second highlight began after the hero had been restored, so
    // it recorded 1 and not the highlight layer.
    EXPECT_EQ(hero.layer(), 1);
    EXPECT_TRUE(log().Contains("a broken callback"));
    // The throwing callback must not keep the speed at 0.5.
    EXPECT_FLOAT_EQ(world().time().timeScale, 1);
}

TEST_F(CinematicSkillTest, TheStageForgetsAHighlighterThatIsGone) {
    auto gone = std::make_unique<CinematicSkill>();
    gone->Attach(StageSeams::Current());
    gone.reset();
    Engine::GameObject& effect = Fighter("Effect", 2);
    // The seams are called after the highlighter's destruction, so they must no longer reach into
    // it.
    StageSeams::Current().initCinematicSkill();
    StageSeams::Current().addToCinematicEffectList(effect);
    EXPECT_EQ(effect.layer(), 2);
}

}  // namespace
}  // namespace Brennic::Game::View::Testing
