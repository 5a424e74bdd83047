/*
 * Fills the picker from the list given to OnActive and hands the choice back through returnedData,
 * whose Result is also the signal: 0 means still open, and OnDataReturned waits for another value.
 * A tap stores currentSelectedId and runs OnChoosingButtonClicked, which writes the hero, then
 * Result, then closes through OnKeyBack. OnKeyBack and OnDisable turn a Result of 0 into -1, which
 * releases the waiter when nothing was chosen. Buttons stay in choosableButtonDic between
 * openings, while dicAvailableHeroes is rebuilt by each Show and decides which of them may appear.
 */
#include "ui/heroes/ChoosingHeroScene.h"

#include <algorithm>

#include "framework/scenes/Global.h"
#include "framework/widgets/ScrollRectUtil.h"
#include "platform/core/Awaitables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "server/rules/InventoryCharacterCardSort.h"
#include "ui/herowidgets/CharacterCardViewItem.h"
#include "ui/herowidgets/FilterCharacterBar.h"
#include "ui/widgets/CellParts.h"

namespace Brennic::Ui::InGame {

std::string ChoosingHeroScene::SceneName() const {
    return std::string(Game::Constant::Global::SceneName::ChoosingHero);
}

void ChoosingHeroScene::OnAwake() {
    Engine::Ref<ChoosingHeroScene> self(this);
    if (Engine::UI::Button* none = noneHeroButton.Get())
        none->onClick.AddListener([self] {
            if (!self)
                return;
            // An empty id encodes the none choice, which OnChoosingButtonClicked answers with no
            // hero and Result 1.
            self->currentSelectedId.clear();
            self->OnChoosingButtonClicked();
        });
    if (FilterCharacterBar* filter = filterCharacterBar.Get())
        filter->OnFilterRace.AddListener([self](const std::string& race) {
            if (self)
                self->Filter(race);
        });
}

void ChoosingHeroScene::OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) {
    if (auto choosing = std::dynamic_pointer_cast<ChoosingHeroData>(data))
        Show(*choosing);
    else
        Engine::Log::Warning("ChoosingHeroScene: opened without a hero list");
    IsAsyncComplete = true;
    // The same object serves every opening, so Result must go back to 0; a leftover 1 or -1 would
    // end the next wait at once.
    returnedData->Result = 0;
    returnedData->ChosenHero.reset();
    if (FilterCharacterBar* filter = filterCharacterBar.Get())
        filter->ResetToAll();
}

void ChoosingHeroScene::Show(ChoosingHeroData& data) {
    if (const Server::ConfigAll* config = CellParts::Config()) {
        Game::Inventory::InventoryCharacterCardSort sort(*config);
        Engine::Guarded("sorting the hero picker", [&] {
            // Sorts the caller's list in place. An entry without a card reaches the comparison as
            // null, and heroes that compare equal keep their given order.
            std::stable_sort(data.HeroList.begin(), data.HeroList.end(), [&](const auto& a, const auto& b) {
                const Card* x = a ? &*a : nullptr;
                const Card* y = b ? &*b : nullptr;
                return sort.Compare(x, y) < 0;
            });
        });
    }
    dicAvailableHeroes.clear();
    if (Engine::UI::Button* none = noneHeroButton.Get())
        none->gameObject().SetActive(false);
    // Buttons of cards that have left the list since an earlier opening stay in the map, so all
    // are hidden before the current ones are shown again.
    for (auto& [genId, button] : choosableButtonDic) {
        if (Engine::UI::Button* shown = button.Get())
            shown->gameObject().SetActive(false);
    }
    Engine::Ref<ChoosingHeroScene> self(this);
    for (size_t i = 0; i < data.HeroList.size(); ++i) {
        const std::optional<Card>& entry = data.HeroList[i];
        if (!entry) {
            if (Engine::UI::Button* none = noneHeroButton.Get())
                none->gameObject().SetActive(true);
            continue;
        }
        const Card& card = *entry;
        dicAvailableHeroes[card.genId] = card;
        // The index operator adds an empty entry for a new card, so a first appearance and a
        // button that no longer exists both lead to the creation below.
        Engine::UI::Button* button = choosableButtonDic[card.genId].Get();
        if (!button && heroButtonTemplate) {
            Engine::GameObject& made = Engine::Instantiate(*heroButtonTemplate, heroButtonParent.Get());
            button = made.GetComponent<Engine::UI::Button>();
            choosableButtonDic[card.genId] = button;
            if (button) {
                // The id is copied because the listener lives as long as the button, while the
                // card belongs to this opening's list.
                const std::string genId = card.genId;
                button->onClick.AddListener([self, genId] {
                    if (!self)
                        return;
                    self->currentSelectedId = genId;
                    self->OnChoosingButtonClicked();
                });
            }
        }
        if (!button)
            continue;
        Engine::Transform* holder = button->transform().GetChild(0);
        CharacterCardViewItem* view =
            holder ? holder->gameObject().GetComponent<CharacterCardViewItem>() : nullptr;
        const bool active = data.CurrentActiveHero && data.CurrentActiveHero->genId == card.genId;
        if (view) {
            view->SetData(card);
            view->SetHighlight(active);
        }
        // Index 0 is left to the object that stands first under the parent. With the active hero
        // at i = 3, entries 0 to 2 take places 1 to 3, then the active one is inserted at 1 and
        // pushes them to 2 to 4, and entry 4 goes to 5.
        button->transform().SetSiblingIndex(active ? 1 : static_cast<int>(i) + 1);
        // Filter reads the race letter out of this object name, so it must remain the character
        // id.
        button->gameObject().SetName(card.characterId);
        button->gameObject().SetActive(true);
    }
}

void ChoosingHeroScene::OnChoosingButtonClicked() {
    if (currentSelectedId.empty()) {
        returnedData->ChosenHero.reset();
    } else if (const auto found = dicAvailableHeroes.find(currentSelectedId);
               found != dicAvailableHeroes.end()) {
        returnedData->ChosenHero = found->second;
    } else {
        // An id outside the current list leaves Result at 0, and the popup stays open for another
        // choice.
        Engine::Log::Error("Character not found " + currentSelectedId);
        return;
    }
    // Must be set before OnKeyBack, which would take a Result of 0 for a cancelled popup and drop
    // the chosen hero.
    returnedData->Result = 1;
    OnKeyBack();
}

void ChoosingHeroScene::OnKeyBack() {
    if (returnedData->Result == 0) {
        returnedData->Result = -1;
        returnedData->ChosenHero.reset();
    }
    Controller::OnKeyBack();
}

// Covers a popup that is switched off without passing through OnKeyBack; an answer already given
// is left untouched.
void ChoosingHeroScene::OnDisable() {
    if (returnedData->Result == 0) {
        returnedData->Result = -1;
        returnedData->ChosenHero.reset();
    }
}

Engine::Task<std::shared_ptr<Rpg::SceneManager::ReturnedData>> ChoosingHeroScene::OnDataReturned() {
    // The shared pointer is held by the wait and by this coroutine, so the answer stays readable
    // even if the scene is destroyed meanwhile.
    auto result = returnedData;
    auto answered = Engine::WaitUntil([result] { return result->Result != 0; });
    co_await answered;
    co_return result;
}

void ChoosingHeroScene::Filter(const std::string& race) {
    // The none button is not in this map, so a race filter does not hide it.
    for (auto& [genId, entry] : choosableButtonDic) {
        Engine::UI::Button* button = entry.Get();
        if (!button)
            continue;
        const std::string& name = button->gameObject().name();
        // Compares the second character of the character id with the first letter of the race:
        // "Beast" accepts ids with 'B' in second place. A one-character id passes only under
        // "All", and an empty race matches nothing.
        const bool raceFits = race == "All" || (name.size() > 1 && !race.empty() && name[1] == race[0]);
        // The second condition keeps buttons from earlier openings hidden, even under "All".
        button->gameObject().SetActive(raceFits && dicAvailableHeroes.contains(genId));
    }
    if (Engine::UI::ScrollRect* scroll = scrollView.Get())
        ScrollRectUtil::ScrollTo(*scroll, 1, 1, 0);
}

}  // namespace Brennic::Ui::InGame
