/*
 * Plays the summon reveal screen from the box drop to the way out, steering it by simulated time,
 * screen taps and the back key. Open hands the screen its cards, box type and gains; after the
 * drop, cards are opened one by one through the card camera or all together with OpenAll. A new
 * legendary hero interrupts this with a showcase that has to be dismissed before the rest goes on.
 * Confirm appears once every card is open, and leaving then leads to the reward popup if anything
 * was gained. The time steps follow the screen's own delays, so a change to those delays has to be
 * matched here.
 */
#include "battle/view/CharacterAnimation.h"
#include "framework/assets/Character3DModel.h"
#include "framework/scenes/SceneManagerSupporter.h"
#include "platform/anim/Animator.h"
#include "platform/media/Camera.h"
#include "platform/media/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputDevice.h"
#include "tests/ui/summon/SummonTest.h"
#include "ui/summon/GachaCinamatic.h"

namespace Brennic::Ui::Gacha::Testing {
namespace {

constexpr const char* kRoot = "s_gacha_cinematic/";
using Detail = GachaCinamatic::GachaDetail;

class GachaCinamaticTest : public SummonTest {
protected:
    // Each card is a hero id, its stars and whether the hero is new. `type` picks the box, so 2
    // shows World/Box2, and empty `gains` mean no reward popup at the end. The ASSERT returns from
    // this helper only; the calling test runs on after a failure.
    void Open(std::vector<Detail> cards, int type = 0, Rpg::Utils::DictReward gains = {}) {
        auto data = std::make_shared<GachaCinamatic::GachaSummonData>();
        data->ListCharacter = std::move(cards);
        data->GachaTypeIndex = type;
        data->ItemGets = std::move(gains);
        Engine::Forget(screens().AsyncView(Global::SceneName::GachaCinematic, true, data, true));
        ASSERT_TRUE(RunUntil([&] { return Top() == Global::SceneName::GachaCinematic; }, 60, "the reveal"));
    }
    // Valid only after Open: the controller is looked up by scene name and used without a check.
    GachaCinamatic& screen() {
        return *dynamic_cast<GachaCinamatic*>(
            screens().RegisteredController(Global::SceneName::GachaCinematic));
    }
    // Past the box drop.
    void Dropped() { RunSeconds(3.6f); }
    // A summon of one card has a place of its own, reached with a negative index: -1 gives
    // World/Single/Card, 2 gives World/Cards/2.
    std::string CardPath(int index) {
        return index < 0 ? std::string(kRoot) + "World/Single/Card"
                         : std::string(kRoot) + "World/Cards/" + std::to_string(index);
    }
    GachaCinematicCard& Card(int index) {
        return *Widget(CardPath(index)).GetComponent<GachaCinematicCard>();
    }
    // A finger on the tap area at the screen point where the card camera sees the card.
    void TapCard(int index) {
        // Going through the camera tests the screen's own search for the card under the finger; a
        // tap sent straight to the card would skip it.
        const Engine::Camera& camera =
            *Widget(std::string(kRoot) + "World/CardCamera").GetComponent<Engine::Camera>();
        const Engine::Vector3 point =
            camera.WorldToScreenPoint(Widget(CardPath(index)).transform().position());
        TapAt(Engine::Vector2(point.x, point.y));
    }
    void TapAt(const Engine::Vector2& point) {
        // Press and release at the same point make a tap, not a drag.
        Engine::UI::PointerGesture::Press(Widget(std::string(kRoot) + "Canvas/CardPhase/TapArea"), point)
            .Release();
    }
    bool BackKeyBlocked() { return screens().sceneSupporter()->DisableBackKeyStatus; }
    // Only presses the key. The screen reacts in a later frame, so run some frames before checking
    // the result.
    void PressBack() { world().Get<Engine::UI::InputDevice>().PressKey(Engine::UI::KeyCode::Escape); }
    bool Flipped(int index) {
        return Card(index).flipAnimator->IsTriggerSet("TriggerCardFlip") || Card(index).IsOpened;
    }
    // The card's glow: "common", "elite" or "legend".
    std::string Glow(int index) {
        // The legend effect is asked first and wins if both are active; "common" means that
        // neither is.
        GachaCinematicCard& card = Card(index);
        return card.legendCardEffect->activeSelf()  ? "legend"
               : card.eliteCardEffect->activeSelf() ? "elite"
                                                    : "common";
    }
};

TEST_F(GachaCinamaticTest, TheBoxDropsWithTheBackKeyBlockedThenCardsOpenByTap) {
    Open({{"EH01", 3, false}, {"CH01", 1, false}, {"CB01", 2, false}}, 2);
    EXPECT_EQ(hudSettings, std::vector<int>{0});
    EXPECT_TRUE(ShownAt(std::string(kRoot) + "World/Box2"));
    // No legendary hero is among the cards, so the box drops the normal way; the next test has
    // LH01 and expects LegendDrop.
    EXPECT_TRUE(Widget(std::string(kRoot) + "World/Box2")
                    .GetComponent<Engine::Animator>()
                    ->IsTriggerSet("NormalDrop"));
    EXPECT_FALSE(ShownAt(std::string(kRoot) + "World/Box0"));
    // Just short of the drop's end. With the 0.3 seconds run below this makes 3.6, the time
    // Dropped() waits.
    RunSeconds(3.3f);
    EXPECT_TRUE(BackKeyBlocked());
    EXPECT_FALSE(ShownAt(std::string(kRoot) + "World/Cards"));
    // The key must be swallowed during the drop, not kept and acted on later.
    PressBack();
    RunFrames(1);
    EXPECT_EQ(Top(), Global::SceneName::GachaCinematic);

    RunSeconds(0.3f);
    EXPECT_FALSE(BackKeyBlocked());
    EXPECT_TRUE(ShownAt(std::string(kRoot) + "Canvas/CardPhase"));
    // Three cards of the ten places: the others are hidden and cannot be hit.
    EXPECT_TRUE(ShownAt(CardPath(2)));
    EXPECT_FALSE(ShownAt(CardPath(3)));
    // Place 7 is hidden but still has a position, so this taps a real spot in the card area and
    // shows that hidden cards are left out of the search.
    TapCard(7);
    TapAt(Engine::Vector2(2, 2));  // nothing there
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Card(i).IsOpened) << i;

    TapCard(1);
    EXPECT_TRUE(Card(1).IsOpened);
    EXPECT_FALSE(ShownAt(std::string(kRoot) + "Canvas/CardPhase/Confirm"));
    PressBack();  // a card is still closed: nothing
    RunFrames(1);
    EXPECT_EQ(Top(), Global::SceneName::GachaCinematic);
    // Opening the last closed cards swaps the buttons: Confirm comes, OpenAll goes.
    TapCard(0);
    TapCard(2);
    EXPECT_TRUE(ShownAt(std::string(kRoot) + "Canvas/CardPhase/Confirm"));
    EXPECT_FALSE(ShownAt(std::string(kRoot) + "Canvas/CardPhase/OpenAll"));

    ASSERT_TRUE(Tap(std::string(kRoot) + "Canvas/CardPhase/Confirm"));
    RunFrames(3);
    EXPECT_NE(Top(), Global::SceneName::GachaCinematic);
    EXPECT_NE(Top(), Global::SceneName::PopupReward);  // nothing was gained
}

TEST_F(GachaCinamaticTest, CardsShowBorderByRarityGlowByStarsAndTheirBigCard) {
    Open({{"LH01", 3, false}, {"EH01", 4, false}, {"CH01", 1, false}, {"XX99", 2, false}});
    EXPECT_TRUE(Widget(std::string(kRoot) + "World/Box0")
                    .GetComponent<Engine::Animator>()
                    ->IsTriggerSet("LegendDrop"));
    // Read from each card's own renderer: the cards must not share one material, or the last card
    // set up would decide the look of all of them.
    auto material = [&](int index) { return Card(index).cardRenderer->material(); };
    EXPECT_EQ(material(0)->GetTexture("_BaseMap")->name, "card_border_legendary");
    EXPECT_EQ(material(1)->GetTexture("_BaseMap")->name, "card_border_elite");
    EXPECT_EQ(material(2)->GetTexture("_BaseMap")->name, "card_border_common");
    // Stars decide the glow and the hero's rarity the border, so EH01 with 4 stars has an elite
    // border and a legend glow. One and two stars stay common.
    EXPECT_EQ((std::vector<std::string>{Glow(0), Glow(1), Glow(2), Glow(3)}),
              (std::vector<std::string>{"legend", "legend", "common", "common"}));
    // The big card's rectangle in its 2048 x 1024 atlas; no sprite: the whole texture, no picture.
    EXPECT_EQ(material(1)->GetVector("_CharacterSpriteData"), (Engine::Float4{0.125f, 0.5f, 0.25f, 0.25f}));
    // The vector above is size, then offset, as parts of the atlas: 0.125 x 2048 by 0.5 x 1024 is
    // 256 x 512 pixels, placed at 512, 256. The whole texture is therefore 1, 1, 0, 0.
    EXPECT_EQ(material(1)->GetTexture("_CharacterTexture")->name, "atlas");
    EXPECT_EQ(material(2)->GetVector("_CharacterSpriteData"), (Engine::Float4{1, 1, 0, 0}));
    EXPECT_EQ(material(2)->GetTexture("_CharacterTexture"), nullptr);
    // A hero the table lacks is kept as an empty card.
    EXPECT_TRUE(log().Contains("\"XX99\" has no FollowerCharacter row"));
    Dropped();
    // The empty card must still open, because Confirm waits for every card and the screen could
    // not be left otherwise.
    TapCard(3);
    EXPECT_TRUE(Card(3).IsOpened);
}

TEST_F(GachaCinamaticTest, ASingleSummonUsesTheSingleCardAndConfirmShowsTheGains) {
    Rpg::Utils::DictReward gains;
    gains.Set("CUR8", 10);
    Open({{"CH01", 1, true}}, 1, gains);
    Dropped();
    EXPECT_TRUE(ShownAt(std::string(kRoot) + "World/Single"));
    EXPECT_FALSE(ShownAt(std::string(kRoot) + "World/Cards"));
    TapCard(-1);
    EXPECT_TRUE(Card(-1).IsOpened);
    // Longer than the 1.3 seconds after which the other tests see a showcase, so one that was
    // wrongly started would be visible by now.
    RunSeconds(2);
    EXPECT_FALSE(ShownAt(std::string(kRoot) + "Canvas/ViewHero"));  // a new Common hero has no showcase
    // With every card open, the back key does the same as Confirm and leads on to the gains.
    PressBack();
    ASSERT_TRUE(RunUntil([&] { return Top() == Global::SceneName::PopupReward; }, 30, "the reward popup"));
}

TEST_F(GachaCinamaticTest, OpenAllPausesAtANewLegendaryUntilItsShowcaseIsDismissed) {
    // These two calls come before Open and give the showcase its hero model; the next test leaves
    // them out and gets none.
    AddHero("LH01");
    UseShelf();
    // LH01 comes twice, first as new and then as known, so one run shows both the pause and its
    // absence.
    Open({{"CH01", 1, false}, {"LH01", 3, true}, {"EH01", 2, false}, {"LH01", 3, false}});
    Dropped();
    ASSERT_TRUE(Tap(std::string(kRoot) + "Canvas/CardPhase/OpenAll"));
    EXPECT_TRUE(Card(0).IsOpened);
    // OpenAll opens the first card at once and the next ones up to 0.25 seconds apart.
    RunSeconds(0.25f);
    EXPECT_TRUE(Card(1).IsOpened);
    // The lead-in: the flip plays with the back key and the card taps blocked.
    EXPECT_TRUE(BackKeyBlocked());
    // The whole card phase stops taking input, so no other card can be opened during the lead-in.
    EXPECT_FALSE(Widget(std::string(kRoot) + "Canvas/CardPhase")
                     .GetComponent<Engine::UI::CanvasGroup>()
                     ->interactable);
    RunSeconds(1.3f);
    EXPECT_FALSE(BackKeyBlocked());
    EXPECT_TRUE(ShownAt(std::string(kRoot) + "Canvas/ViewHero"));
    EXPECT_EQ(TextAt(std::string(kRoot) + "Canvas/ViewHero/Name"), "Lionheart");
    // The stars are numbered from 0, so a hero with 3 stars shows Star0 to Star2 and not Star3.
    EXPECT_TRUE(ShownAt(std::string(kRoot) + "Canvas/ViewHero/Stars/Star2"));
    EXPECT_FALSE(ShownAt(std::string(kRoot) + "Canvas/ViewHero/Stars/Star3"));
    auto* model = screen().character3DModel.Get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->followerId, "LH01");
    // The animation has to drive the model just loaded, not an animator left from elsewhere.
    EXPECT_EQ(screen().characterAnimation->BaseAnimator(), model->BaseAnimator.Get());

    // Far more than the 0.25 seconds between cards, so card 2 would be open by now if the pause
    // did not hold. Continue has appeared meanwhile.
    RunSeconds(4.2f);
    EXPECT_FALSE(Card(2).IsOpened);  // open-all waits for the showcase
    EXPECT_TRUE(ShownAt(std::string(kRoot) + "Canvas/ViewHero/Continue"));
    PressBack();  // dismisses the showcase; a card is still closed, so the screen stays
    RunFrames(1);
    EXPECT_FALSE(ShownAt(std::string(kRoot) + "Canvas/ViewHero"));
    EXPECT_EQ(Top(), Global::SceneName::GachaCinematic);
    // After the dismissal the next card opens within two frames, without another interval; card 3
    // then waits its usual 0.25 seconds.
    RunFrames(2);
    EXPECT_TRUE(Card(2).IsOpened);
    EXPECT_FALSE(Card(3).IsOpened);
    RunSeconds(0.25f);
    EXPECT_TRUE(Card(3).IsOpened);  // the known legendary hero has no showcase
    RunSeconds(0.25f);
    EXPECT_TRUE(ShownAt(std::string(kRoot) + "Canvas/CardPhase/Confirm"));
    EXPECT_FALSE(ShownAt(std::string(kRoot) + "Canvas/ViewHero"));
}

TEST_F(GachaCinamaticTest, AShowcaseWhoseModelCannotLoadRunsWithoutOneAndFreesTheBackKey) {
    Open({{"LH01", 3, true}, {"CH01", 1, false}});
    Dropped();
    TapCard(0);
    // The block on the back key must end even though the load failed, or the player would be stuck
    // in the showcase.
    RunSeconds(1.3f);
    EXPECT_FALSE(BackKeyBlocked());
    EXPECT_TRUE(ShownAt(std::string(kRoot) + "Canvas/ViewHero"));
    EXPECT_EQ(screen().character3DModel.Get(), nullptr);
    EXPECT_TRUE(log().Contains("no model for \"LH01\""));
    RunSeconds(4.2f);
    ASSERT_TRUE(Tap(std::string(kRoot) + "Canvas/ViewHero/Continue/Button"));
    // Shows that card taps work again after the showcase. This was the last closed card, so the
    // back key now leaves the screen.
    TapCard(1);
    PressBack();
    RunFrames(3);
    EXPECT_NE(Top(), Global::SceneName::GachaCinematic);
}

TEST_F(GachaCinamaticTest, MoreEntriesThanPlacesAreCappedAndLogged) {
    // None of the twelve is new, so no showcase can hold up OpenAll below.
    std::vector<Detail> cards(12, Detail{"CH01", 1, false});
    Open(cards);
    EXPECT_EQ(screen().refCardUsing.size(), 10u);
    EXPECT_TRUE(log().Contains("12 cards for 10 places"));
    Dropped();
    ASSERT_TRUE(Tap(std::string(kRoot) + "Canvas/CardPhase/OpenAll"));
    // Ten cards have nine gaps of up to 0.25 seconds, 2.25 in all, so 2.5 is enough.
    RunSeconds(2.5f);
    EXPECT_TRUE(Card(9).IsOpened);
    // Confirm depends on the ten cards placed; the two entries dropped must not keep it waiting.
    EXPECT_TRUE(ShownAt(std::string(kRoot) + "Canvas/CardPhase/Confirm"));
}

}  // namespace
}  // namespace Brennic::Ui::Gacha::Testing
