/*
 * Exercises the formation editor through taps, drags and filter calls, then compares what the
 * slots, the pool cards, the edited model and the player's save data hold. A small host screen
 * wires the editor when it wakes, shows it at each opening and resets it when hidden, so closing
 * and reopening runs the editor's whole cycle. The fixtures write the save data before the screen
 * opens, since the editor is shown from it, and the helpers condense the widgets into short
 * strings that a test can compare at once. The save tests add a scripted server and look at the
 * request bodies it received as well as at the stored formation.
 */
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "framework/ui/PopupMessage.h"
#include "net/transport/HttpRequest.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/Toggle.h"
#include "tests/server/manager/ScriptedServerFixture.h"
#include "tests/support/ServerWorld.h"
#include "tests/ui/battle/BattleWidgetTest.h"
#include "ui/battle/FormationEditor.h"
#include "ui/herowidgets/CharacterCardViewItem.h"
#include "ui/herowidgets/FilterCharacterBar.h"

namespace Brennic::Ui::InGame::Testing {
namespace {

using Game::Define::BattleState;
using Outcome = FormationSaveResult::Outcome;

// The smallest screen that carries the editor: wired once, shown for `target` at each opening and
// reset when hidden, as the lobby and the squad panel do.
class FormationHost final : public Rpg::SceneManager::Controller {
public:
    FormationEditor* editor = nullptr;
    // Read at each OnActive, so a new value takes effect at the next opening and not while the
    // screen is up.
    FormationTarget target;

    std::string SceneName() const override { return "s_formationHost"; }
    void OnAwake() override { editor->Init(); }
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data>) override {
        editor->Show(target);
        IsAsyncComplete = true;
    }
    void OnHidden() override { editor->ResetView(); }
};

// The player owns HC_1 (CH01, level 12), HC_2 (LH01, level 0), HC_3 (a second CH01, level 1), HC_4
// (EM01, level 3), HC_5 (EI01, level 2), HC_6 (a second EM01, level 1) and HC_9 (a hero the table
// lacks); the campaign formation is HC_1 and the main character.
class FormationTest : public BattleWidgetTest {
protected:
    // Adds four cards to those the base fixture gives the player. HC_3 repeats the hero CH01 and
    // HC_4 and HC_6 share EM01, which gives the tests twins to block and release.
    FormationTest() {
        Server::SaveModel::User& user = *server().SaveData;
        user.inventory.characterCards["HC_3"] = {"HC_3", "CH01", 1, 1};
        user.inventory.characterCards["HC_4"] = {"HC_4", "EM01", 2, 3};
        user.inventory.characterCards["HC_5"] = {"HC_5", "EI01", 1, 2};
        user.inventory.characterCards["HC_6"] = {"HC_6", "EM01", 1, 1};
        user.formation.formationHeroes = {"HC_1", "main00", "", "", ""};
        auto templ = world().resources().LoadTemplate("FormationEditor");
        // The factory runs when the screen is built, not here, so it reads the fixture's target as
        // it stands then. The template is captured by value because the constructor's local is
        // gone by that time.
        world().RegisterScene("s_formationHost", [this, templ] {
            Engine::GameObject& root = Engine::GameObject::CreateUI("s_formationHost");
            auto& system = Engine::GameObject::Create("EventSystem", &root.transform())
                               .AddComponent<Engine::UI::EventSystem>();
            auto& canvas =
                Engine::GameObject::CreateUI("Canvas", &root.transform()).AddComponent<Engine::UI::Canvas>();
            Engine::GameObject& editorObject = Engine::Instantiate(templ, &canvas.transform());
            auto& host = root.AddComponent<FormationHost>();
            host.canvasArray = {Engine::Ref<Engine::UI::Canvas>(&canvas)};
            host.eventSystem = &system;
            host.editor = editorObject.GetComponent<FormationEditor>();
            host.target = target;
        });
    }

    // Sets the target by two routes. The factory copies the field into a newly built host; a host
    // that is already registered gets it directly, because its copy dates from when it was built.
    // Without the second route, reopening for a dungeon would still show the earlier kind.
    FormationEditor& Open(FormationTarget where = {}) {
        target = where;
        if (auto* host = dynamic_cast<FormationHost*>(manager().RegisteredController("s_formationHost")))
            host->target = where;
        Run(manager().AsyncView("s_formationHost", true));
        return Editor();
    }
    // Needs an earlier Open: the registered host is dereferenced without a check.
    FormationEditor& Editor() {
        return *dynamic_cast<FormationHost*>(manager().RegisteredController("s_formationHost"))->editor;
    }
    // Looks the card up by its own id, not by hero id, as twins share the latter. An unknown id
    // throws, so a mistyped id ends the test with a message.
    CharacterCardViewItem& Pool(const std::string& genId) {
        for (auto& [id, card] : Editor().dictCharacterCard)
            if (id == genId)
                return *card;
        throw std::runtime_error("no pool card " + genId);
    }
    // The index must be from 0 to 4, one for each place in a formation; it isn't checked.
    CharacterCardViewItem& Slot(int index) { return *Editor().listPlayerItems[static_cast<size_t>(index)]; }
    bool Tap(CharacterCardViewItem& card) { return Engine::UI::Tap(card.gameObject()); }
    // Per slot the hero id shown, "main00" or "-" for a hidden slot.
    std::string Slots() {
        std::string out;
        for (const auto& card : Editor().listPlayerItems)
            out += (out.empty() ? "" : " ") +
                   (card->gameObject().activeSelf() ? card->CurrentCharacterId : std::string("-"));
        return out;
    }
    // Per pool card in genId order: "+" highlighted, "x" not choosable (dimmed and dead), "." choosable.
    std::string Marks() {
        // The sorted map makes the string independent of the order in which the editor holds its
        // cards.
        std::map<std::string, std::string> marks;
        for (auto& [id, card] : Editor().dictCharacterCard) {
            const bool dimmed = card->disableImage->gameObject().activeSelf();
            // Dimming and the dead button must agree on each card, so every call of Marks checks
            // this too.
            EXPECT_EQ(dimmed, !card->button->interactable) << id;
            // The highlight wins: a card that is both highlighted and dimmed reads "+".
            marks[id] = card->IsHighLight() ? "+" : dimmed ? "x" : ".";
        }
        std::string out;
        for (const auto& [id, mark] : marks)
            out += id + mark + " ";
        return out;
    }
    // The pool cards shown, in genId order.
    std::string Shown() {
        std::map<std::string, bool> shown;
        for (auto& [id, card] : Editor().dictCharacterCard)
            shown[id] = card->gameObject().activeSelf();
        std::string out;
        for (const auto& [id, on] : shown)
            if (on)
                out += id + " ";
        return out;
    }
    // Drags slot `from`'s card from its anchor by `to` minus that anchor and drops it there.
    void DragSlot(int from, Engine::Vector2 to) {
        const Engine::Vector3 start = Editor().arrSlotPlayerItems[static_cast<size_t>(from)]->position();
        auto gesture =
            Engine::UI::PointerGesture::Press(Slot(from).gameObject(), Engine::Vector2(start.x, start.y));
        // A first move of one unit begins the drag, and the next one subtracts it again so that
        // the total is exact. From x 200 to x 150 the moves are 1 and -51, together -50. A failed
        // assertion leaves this helper only, not the calling test.
        ASSERT_TRUE(gesture.Drag(Engine::Vector2(1, 0)));
        gesture.Drag(Engine::Vector2(to.x - start.x - 1, to.y - start.y));
        gesture.Release();
    }

    FormationTarget target;
};

TEST_F(FormationTest, TapsPlaceAndRemoveHeroesKeepingThePoolMarks) {
    Open();
    EXPECT_EQ(Slots(), "CH01 main00 - - -");
    EXPECT_EQ(Marks(), "HC_1+ HC_2. HC_3x HC_4. HC_5. HC_6. HC_9. ");

    ASSERT_TRUE(Tap(Pool("HC_4")));
    EXPECT_EQ(Slots(), "CH01 main00 EM01 - -");
    EXPECT_EQ(Marks(), "HC_1+ HC_2. HC_3x HC_4+ HC_5. HC_6x HC_9. ");
    // Tap returns false here because the card's button is dead. It returns true for a tap that is
    // delivered but changes nothing, as with the main character's slot and the full formation
    // below.
    EXPECT_FALSE(Tap(Pool("HC_6")));  // the same hero cannot stand twice

    ASSERT_TRUE(Tap(Slot(0)));  // taking CH01 out frees its twin
    EXPECT_EQ(Slots(), "- main00 EM01 - -");
    EXPECT_EQ(Marks(), "HC_1. HC_2. HC_3. HC_4+ HC_5. HC_6x HC_9. ");
    EXPECT_TRUE(Tap(Slot(1)));  // the main character's slot reacts to nothing
    EXPECT_EQ(Slots(), "- main00 EM01 - -");

    // Heroes go to the first empty slot: HC_3 takes slot 0, freed above, then HC_5 takes slot 3
    // and HC_2 slot 4, since HC_4 already holds slot 2.
    for (const char* genId : {"HC_3", "HC_5", "HC_2"})
        ASSERT_TRUE(Tap(Pool(genId)));
    EXPECT_EQ(Slots(), "CH01 main00 EM01 EI01 LH01");
    ASSERT_TRUE(Tap(Pool("HC_9")));  // every slot is full: nothing happens
    EXPECT_EQ(Slots(), "CH01 main00 EM01 EI01 LH01");
    EXPECT_EQ(Marks(), "HC_1x HC_2+ HC_3+ HC_4+ HC_5+ HC_6x HC_9. ");
    // Slots shows hero ids and can't tell twins apart; the model's card ids prove that HC_3 stands
    // in slot 0 and not HC_1.
    EXPECT_EQ(Editor().model.ToList(), (std::vector<std::string>{"HC_3", "main00", "HC_4", "HC_5", "HC_2"}));
}

TEST_F(FormationTest, ASlotCardDroppedOnAnotherSlotSwapsAndOtherwiseGoesBack) {
    Open();
    DragSlot(0, Engine::Vector2(210, 10));  // onto slot 3 (x 200)
    EXPECT_EQ(Slots(), "- main00 - CH01 -");
    EXPECT_EQ(Editor().model.ToList(), (std::vector<std::string>{"", "main00", "", "HC_1", ""}));
    // The card object itself moves with the swap: it hangs under the anchor of its new slot, in
    // step with its new index in the list.
    EXPECT_EQ(Slot(3).transform().parent(), Editor().arrSlotPlayerItems[3].Get());
    EXPECT_EQ(Editor().draggingItemIndex, -1);

    // The main character can't be tapped out but can be dragged, here trading places with an empty
    // slot.
    DragSlot(1, Engine::Vector2(400, 0));  // the main character onto the empty slot 4
    EXPECT_EQ(Slots(), "- - - CH01 main00");

    DragSlot(3, Engine::Vector2(200, 300));  // out of the drop area
    DragSlot(3, Engine::Vector2(150, 0));    // nearest to its own slot
    EXPECT_EQ(Slots(), "- - - CH01 main00");
    EXPECT_EQ(Slot(3).transform().parent(), Editor().arrSlotPlayerItems[3].Get());
    EXPECT_EQ(Slot(3).transform().localPosition, Engine::Vector3(0, 0, 0));
    EXPECT_EQ(Editor().currentDraggingItem.Get(), nullptr);
}

TEST_F(FormationTest, TheRaceFilterNarrowsThePoolOnceAndAgainAfterTheScreenIsShownAgain) {
    Open();
    Editor().Filter("Machine");
    EXPECT_EQ(Shown(), "HC_4 HC_6 ");
    // Shown by hand as a probe: if the repeated filter ran again, it would hide this card, which
    // is not a Machine.
    Pool("HC_1").gameObject().SetActive(true);
    Editor().Filter("Machine");  // the same race again: nothing happens
    EXPECT_EQ(Shown(), "HC_1 HC_4 HC_6 ");
    // Closing hides the screen, and the host then resets the editor. Hence the reopened pool shows
    // all seven cards, and the same race no longer counts as a repeat.
    manager().Close();
    RunFrames(2);
    Open();
    EXPECT_EQ(Shown(), "HC_1 HC_2 HC_3 HC_4 HC_5 HC_6 HC_9 ");
    Editor().Filter("Machine");  // applies again after the screen was shown again
    EXPECT_EQ(Shown(), "HC_4 HC_6 ");
    // The filter bar's own toggles reach the editor too.
    ASSERT_TRUE(Engine::UI::Tap(Editor().filterCharacterBar->transform().Find("Beast")->gameObject()));
    EXPECT_EQ(Shown(), "HC_2 ");
    Editor().Filter("All");
    EXPECT_EQ(Shown(), "HC_1 HC_2 HC_3 HC_4 HC_5 HC_6 HC_9 ");
}

TEST_F(FormationTest, AnEntryNamingACardThePlayerLacksShowsAnEmptySlot) {
    server().SaveData->formation.formationHeroes = {"HC_404", "main00", "HC_4"};  // short, too
    Open();
    EXPECT_EQ(Slots(), "- main00 EM01 - -");
    EXPECT_TRUE(log().Contains("HC_404"));
    // Members leaves out both the blank places and the card that could not be found.
    EXPECT_EQ(Editor().model.Members(), (std::vector<std::string>{"main00", "HC_4"}));
}

// The save against the scripted game server.
class FormationSaveTest : public Server::Testing::WithScriptedGameServer<FormationTest> {
protected:
    // The message box must exist before Save runs, because Save finds it by path and dereferences
    // the result.
    FormationSaveTest() {
        Engine::Instantiate(world().resources().LoadTemplate("OverlayMessageBox"));
        Brennic::Testing::AddTouchBlocker(server());
    }
    // Runs frames until the save ends, confirming the message box or popup that may appear on the
    // way, since the save can wait for an answer. The ten-second limit turns a save that never
    // ends into a failed expectation instead of a hang.
    FormationSaveResult Save() {
        auto task = Editor().CheckChangeFormation();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
            world().RunFrame();
            if (FindByPath("OverlayMessageBox/Box")->activeSelf())
                Engine::UI::Tap(*FindByPath("OverlayMessageBox/Box/Panel/Confirm"));
            if (auto* notice = dynamic_cast<PopupMessage*>(manager().Top()))
                Engine::UI::Tap(notice->yesButton->gameObject());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(task.IsCompleted());
        // The result is read only from a finished task; after a timeout the caller gets a default
        // one.
        return task.IsCompleted() ? task.Result() : FormationSaveResult{};
    }
};

TEST_F(FormationSaveTest, OnlyAChangedFormationIsSentUnderItsKindsIdAndThenSaved) {
    Open();
    EXPECT_EQ(Save().outcome, Outcome::Unchanged);
    ASSERT_TRUE(Tap(Pool("HC_4")));
    FormationSaveResult saved = Save();
    EXPECT_EQ(saved.outcome, Outcome::Saved);
    // A single body after two saves also proves that the unchanged one sent nothing.
    EXPECT_EQ(Bodies(),
              std::vector<std::string>{
                  R"(/user/change.formation {"formation":["HC_1","main00","HC_4","",""],"formationId":""})"});
    EXPECT_EQ(server().SaveData->formation.formationHeroes, saved.list);
    manager().Close();
    RunFrames(2);

    server().SaveData->dungeon.formations["BM01"] = {"main00", "HC_4"};  // shorter than the slots
    server().SaveData->tower.towerInfos["human"].lstHeroId = {"HC_5", "main00", "", "", ""};
    const std::vector<std::pair<FormationTarget, std::string>> kinds = {
        {{.kind = BattleState::Dungeon, .bossId = "BM01"}, "BM01"},
        {{.kind = BattleState::Tower, .towerType = Game::Define::TowerType::Human}, "human"},
    };
    for (const auto& [where, id] : kinds) {
        // Drops the requests of earlier rounds, so that the count of one below covers this round
        // alone.
        ForgetSent();
        Open(where);
        EXPECT_EQ(Save().outcome, Outcome::Unchanged) << id;  // a short list counts as empty places
        // HC_2 is in neither saved list, so it can be picked in both rounds and lands in slot 2,
        // the first empty place.
        ASSERT_TRUE(Tap(Pool("HC_2")));
        EXPECT_EQ(Save().outcome, Outcome::Saved) << id;
        ASSERT_EQ(Bodies().size(), 1u) << id;
        EXPECT_NE(Bodies()[0].find(R"("formationId":")" + id + "\""), std::string::npos) << Bodies()[0];
        // Looks up the stored list through the target itself, which checks that the save wrote to
        // the place this kind reads from.
        EXPECT_EQ(*where.SavedList(*server().SaveData), Editor().model.ToList()) << id;
        manager().Close();
        RunFrames(2);
    }
}

TEST_F(FormationSaveTest, ARefusalKeepsTheSavedListAndTheEditsAndAListWithoutTheMainCharacterIsNeverSent) {
    // The refusal comes with HTTP status 200, so it shows only in the body's error message.
    server().hostUrl = Peer().Reply(200, R"({"errorMessage":"STRING_FORMATION_REFUSED","errorCode":7})");
    Open();
    ASSERT_TRUE(Tap(Pool("HC_4")));
    const FormationSaveResult refused = Save();
    EXPECT_EQ(refused.outcome, Outcome::Refused);
    EXPECT_FALSE(refused.CanLeave());
    EXPECT_EQ(server().SaveData->formation.formationHeroes,
              (std::vector<std::string>{"HC_1", "main00", "", "", ""}));
    EXPECT_EQ(Slots(), "CH01 main00 EM01 - -");
    manager().Close();
    RunFrames(2);

    // A saved list without the main character: the player is told and may leave; nothing is sent.
    server().SaveData->formation.formationHeroes = {"HC_1", "", "", "", ""};
    ForgetSent();
    Open();
    // The edit is needed to get past the unchanged case, which would also send nothing and so hide
    // what is tested here.
    ASSERT_TRUE(Tap(Pool("HC_4")));
    const FormationSaveResult notSaved = Save();
    EXPECT_EQ(notSaved.outcome, Outcome::NotSaved);
    EXPECT_TRUE(notSaved.CanLeave());
    EXPECT_TRUE(Bodies().empty());
    EXPECT_EQ(server().SaveData->formation.formationHeroes,
              (std::vector<std::string>{"HC_1", "", "", "", ""}));
}

}  // namespace
}  // namespace Brennic::Ui::InGame::Testing
