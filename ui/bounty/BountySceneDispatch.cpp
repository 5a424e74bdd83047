// The bounty board's dispatch panel (picking the heroes of a quest, the bonus preview, the start)
// and the claim of a finished quest.
#include <algorithm>

#include "framework/icons/IconManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/widgets/ScrollRectUtil.h"
#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "ui/bounty/BountyRules.h"
#include "ui/bounty/BountyScene.h"
#include "ui/herowidgets/CharacterCardViewItem.h"
#include "ui/herowidgets/FilterCharacterBar.h"
#include "ui/herowidgets/HeroCardRules.h"
#include "ui/questprogress/QuestManager.h"
#include "ui/widgets/CellParts.h"
#include "ui/widgets/InventoryItem.h"
#include "ui/widgets/PopupReward.h"
#include "ui/widgets/ServerFlow.h"

namespace Brennic::Ui {

namespace {

using Global = Game::Constant::Global;
using Screens = Rpg::SceneManager::SceneManager;
using InGame::CharacterCardViewItem;
using InGame::CellParts::SetText;

using InGame::CellParts::Config;

// Null when there is no server or no document, so callers can test both with one check.
Server::SaveModel::User* Player() {
    Server::ServerManager* server = Server::ServerManager::Instance();
    return server ? server->SaveData.get() : nullptr;
}

void ScrollToStart(const Engine::Ref<Engine::UI::ScrollRect>& scroll) {
    if (Engine::UI::ScrollRect* shown = scroll.Get())
        ScrollRectUtil::ScrollTo(*shown, 1, 1, 0);
}

// The check mark of a requirement image (its child 0).
void SetCheck(Engine::UI::Image* image, bool shown) {
    if (!image)
        return;
    if (Engine::Transform* mark = image->transform().GetChild(0))
        mark->gameObject().SetActive(shown);
}

}  // namespace

// Wires the slots and the filter bar to this screen. The slots take a plain assignment, which
// replaces an earlier handler, but AddListener adds one more on each call, so this must run once
// per screen.
void BountyScene::InitDispatchPanel() {
    Engine::Ref<BountyScene> self(this);
    for (const Engine::Ref<CharacterCardViewItem>& slot : selectedCardViewItems) {
        if (CharacterCardViewItem* view = slot.Get())
            view->OnClicked = [self](std::optional<Card> card) {
                // The card arrives as an optional: a slot clicked with no card in it does nothing.
                if (self && card)
                    self->OnSelectedCardViewClicked(*card);
            };
    }
    if (InGame::FilterCharacterBar* bar = filterCharacterBar.Get())
        bar->OnFilterRace.AddListener([self](const std::string& race) {
            if (self)
                self->Filter(race);
        });
    ScrollToStart(heroeScrollRect);
}

// Resets the panel for one quest. The picks, race list and star counters must be set before the
// candidates are shown, since ShowChoosableCharacters ends by evaluating the bonus from them. An
// unreadable bonus requirement is logged and treated as no requirement, so the quest can still be
// dispatched.
void BountyScene::ShowDispatchPanel(int questId) {
    const Server::ConfigAll* config = Config();
    const Server::SaveModel::User* user = Player();
    const Server::ConfigModel::BountyConfig* row = config ? config->BountyConfigRef.Find(questId) : nullptr;
    // Tested before any state changes, so on failure the panel keeps its previous quest and is not
    // opened.
    if (!row || !user) {
        Engine::Log::Error("Bounty: quest " + std::to_string(questId) +
                           " has no BountyConfig row to dispatch");
        return;
    }
    currentQuestId = questId;
    ShowStar(row->level, starTransform.Get());
    SetText(questDescriptionText,
            LocalizationManager::Instance()
                ? LocalizationManager::Instance()->GetString(Engine::Text::Format("DESC_BOUNTY_{0}", row->id))
                : std::string());
    if (InGame::InventoryItem* reward = rewardItem.Get())
        reward->Init(std::string_view(row->reward));

    // Cleared first, so that a requirement that does not read leaves an empty list instead of the
    // previous quest's races.
    indexesRace.clear();
    if (const std::optional<std::vector<int>> races = BountyRules::ParseRaceRequire(row->bonusRaceRequire))
        indexesRace = *races;
    else
        Engine::Log::Error("Bounty: the race requirement \"" + row->bonusRaceRequire + "\" of quest " +
                           std::to_string(questId) + " does not read; it is left out");
    if (indexesRace.size() > bonusRaceImages.size())
        Engine::Log::Error("Bounty: quest " + std::to_string(questId) +
                           " requires more race heroes than the panel shows");
    const IconManager* icons = IconManager::Instance();
    for (size_t i = 0; i < bonusRaceImages.size(); ++i) {
        Engine::UI::Image* image = bonusRaceImages[i].Get();
        if (!image)
            continue;
        // The images are filled from the front: "human-2;beast-1" reads as 0, 0, 1, so the first
        // three show two human icons and one beast icon, and the rest are hidden.
        const bool shown = i < indexesRace.size();
        image->gameObject().SetActive(shown);
        if (shown && icons)
            InGame::CellParts::SetSprite(
                bonusRaceImages[i],
                icons->GetRaceIcon(static_cast<Server::Enum::RaceCharacterType>(indexesRace[i])));
    }

    selectedCards.clear();
    // With too few slots the picks cannot reach the required number, so the dispatch button stays
    // disabled for such a quest.
    if (row->requireNumberOfHero > static_cast<int>(selectedCardViewItems.size()))
        Engine::Log::Error("Bounty: quest " + std::to_string(questId) +
                           " requires more heroes than the panel has slots");
    for (size_t i = 0; i < selectedCardViewItems.size(); ++i) {
        CharacterCardViewItem* slot = selectedCardViewItems[i].Get();
        if (!slot)
            continue;
        // The two levels mean different things: a shown frame is a slot this quest uses, and a
        // hidden card inside it is a slot still empty. OnCharacterViewClicked relies on both when
        // it looks for a free slot.
        if (Engine::Transform* frame = slot->transform().parent())
            frame->gameObject().SetActive(static_cast<int>(i) < row->requireNumberOfHero);
        slot->gameObject().SetActive(false);
    }
    requireHeroAmount = row->requireNumberOfHero;
    bonusStarMatched = 0;

    const std::optional<BountyRules::StarRequirement> stars =
        BountyRules::ParseStarRequire(row->bonusStarsRequire);
    if (!stars)
        Engine::Log::Error("Bounty: the star requirement \"" + row->bonusStarsRequire + "\" of quest " +
                           std::to_string(questId) + " does not read; it is left out");
    // A count of 0, which an empty text also gives, means there is no star requirement. For "4-2"
    // the star number becomes 4 and the amount 2, and the counter text starts at "0/2".
    const bool starRequired = stars && stars->count > 0;
    bonusStarNumber = starRequired ? stars->star : 0;
    bonusStarAmount = starRequired ? stars->count : 0;
    if (starRequired) {
        SetText(bonusStarText, std::to_string(stars->star));
        SetStarMatchedText();
    }
    if (Engine::GameObject* group = bonusStar.Get())
        group->SetActive(starRequired);

    // A copy, so taking out the heroes already on a bounty leaves the player's inventory
    // untouched.
    std::map<std::string, Card> candidates = user->inventory.characterCards;
    for (const std::string& out : InGame::HeroCardRules::HeroesOnBounty(user->bounty))
        candidates.erase(out);
    // Nothing is picked yet; SetDispatchInteractable turns the button on when the number of picks
    // is right.
    if (Engine::UI::Button* button = dispatchButton.Get())
        button->interactable = false;
    ShowChoosableCharacters(candidates);
    if (Engine::GameObject* panel = dispatchHeroPanel.Get())
        panel->SetActive(true);
    ScrollToStart(heroeScrollRect);
}

// Hands the old card views back to the pool by hiding them, then takes one per candidate in sorted
// order. The hiding has to come first, because InitCharacterCardView recognises a free view by its
// being inactive. The pool is searched from its start and grows at its end, so reused views also
// follow the sorted order.
void BountyScene::ShowChoosableCharacters(const std::map<std::string, Card>& choosableCharcterCards) {
    for (const auto& [genId, handle] : dicCardView) {
        if (CharacterCardViewItem* view = handle.Get()) {
            // Views are reused for other heroes, so a highlight left from the last quest would
            // mark a hero who is not picked.
            view->SetHighlight(false);
            view->gameObject().SetActive(false);
        }
    }
    dicCardView.clear();
    const Server::ConfigAll* config = Config();
    if (config) {
        Engine::Ref<BountyScene> self(this);
        for (const Card& card :
             InGame::HeroCardRules::SortedCards(*config, choosableCharcterCards, "Bounty")) {
            CharacterCardViewItem* view = InitCharacterCardView();
            // No view means the template, its parent or its card component is missing, which would
            // fail for the remaining cards as well, so the loop ends.
            if (!view)
                break;
            view->SetData(card);
            view->OnClickedSelf = nullptr;
            view->OnClicked = [self](std::optional<Card> clicked) {
                if (self && clicked)
                    self->OnCharacterViewClicked(*clicked);
            };
            // The character id must come first in the name, because Filter reads the name's second
            // character to tell the race.
            view->gameObject().SetName(card.characterId + "-id" + card.genId);
            dicCardView[card.genId] = view;
        }
    }
    // Runs after the views exist, so the new list starts with the bar on its full setting and not
    // on the race chosen for an earlier quest.
    if (InGame::FilterCharacterBar* bar = filterCharacterBar.Get())
        bar->ResetToAll();
    if (Engine::GameObject* x2 = x2Icon.Get())
        x2->SetActive(IsBonusMatched());
}

// Returns an active view, taken from the pool or newly made, or null when one cannot be made.
// Activating a view is what marks it as taken, so callers must not hide one they still need before
// asking for the next.
CharacterCardViewItem* BountyScene::InitCharacterCardView() {
    for (const Engine::Ref<CharacterCardViewItem>& handle : poolCardView) {
        CharacterCardViewItem* view = handle.Get();
        // Tests the view's own flag and not its state in the hierarchy: the list is filled while
        // the panel may still be hidden, and then every view would look free and the same one
        // would be handed out again.
        if (view && !view->gameObject().activeSelf()) {
            view->gameObject().SetActive(true);
            return view;
        }
    }
    if (!candidateCardTemplate || !candidateCardParent)
        return nullptr;
    Engine::GameObject& made = Engine::Instantiate(candidateCardTemplate, candidateCardParent.Get());
    CharacterCardViewItem* view = made.GetComponent<CharacterCardViewItem>();
    if (!view)
        return nullptr;
    poolCardView.emplace_back(view);
    made.SetActive(true);
    return view;
}

// The number must match exactly; the server request is built from these picks as they stand.
void BountyScene::SetDispatchInteractable() {
    if (Engine::UI::Button* button = dispatchButton.Get())
        button->interactable = static_cast<int>(selectedCards.size()) == requireHeroAmount;
}

void BountyScene::SetStarMatchedText() {
    SetText(bonusStarMatchedText, Engine::Text::Format("{0}/{1}", bonusStarMatched, bonusStarAmount));
}

// Toggles one hero: a picked hero is dropped, another is added if there is room. The pick list,
// the slots, the highlight, the star counter and the button change together here, so other code
// should not alter selectedCards alone. The card must not be a reference into selectedCards,
// because it is still read after the erase.
void BountyScene::OnCharacterViewClicked(const Card& card) {
    // Compared by genId, because the click brings a copy of the card and a player may own several
    // cards of one character.
    const auto picked = std::find_if(selectedCards.begin(), selectedCards.end(),
                                     [&](const Card& held) { return held.genId == card.genId; });
    const auto candidate = dicCardView.find(card.genId);
    CharacterCardViewItem* listed = candidate == dicCardView.end() ? nullptr : candidate->second.Get();
    if (picked != selectedCards.end()) {
        selectedCards.erase(picked);
        for (const Engine::Ref<CharacterCardViewItem>& handle : selectedCardViewItems) {
            CharacterCardViewItem* slot = handle.Get();
            // A slot is emptied by hiding it and keeps its old card data, so a hidden slot is not
            // accepted as holding the hero.
            if (slot && slot->gameObject().activeSelf() && slot->InventoryData &&
                slot->InventoryData->genId == card.genId) {
                slot->gameObject().SetActive(false);
                break;
            }
        }
        if (listed)
            listed->SetHighlight(false);
        SetDispatchInteractable();
        // The same test as when the hero was added, so the counter returns to its earlier value.
        // With star number 4, dropping a 5 star hero takes "2/2" to "1/2", while dropping a 3 star
        // hero leaves it.
        if (card.star >= bonusStarNumber) {
            bonusStarMatched -= 1;
            SetStarMatchedText();
        }
    } else {
        // When the picks are full, a click on another hero is ignored; one has to be dropped
        // first.
        if (static_cast<int>(selectedCards.size()) >= requireHeroAmount)
            return;
        CharacterCardViewItem* free = nullptr;
        for (const Engine::Ref<CharacterCardViewItem>& handle : selectedCardViewItems) {
            CharacterCardViewItem* slot = handle.Get();
            if (slot && !slot->gameObject().activeInHierarchy()) {
                const Engine::Transform* frame = slot->transform().parent();
                // A hidden frame is a slot beyond what this quest requires. Its card is inactive
                // too, so without this test it would pass for a free one.
                if (frame && !frame->gameObject().activeSelf())
                    continue;
                // The first gap is used, so slots and pick order can part: after picking A, B, C,
                // dropping A and picking D, D stands in the first slot while the list reads B, C,
                // D.
                free = slot;
                break;
            }
        }
        // Reached before anything is changed, so a refused pick leaves the list, counter and
        // highlight as they were.
        if (!free) {
            Engine::Log::Error("Bounty: no free dispatch slot for the pick");
            return;
        }
        free->gameObject().SetActive(true);
        free->SetData(card);
        selectedCards.push_back(card);
        if (listed)
            listed->SetHighlight(true);
        if (card.star >= bonusStarNumber) {
            bonusStarMatched += 1;
            SetStarMatchedText();
        }
        SetDispatchInteractable();
    }
    if (Engine::GameObject* x2 = x2Icon.Get())
        x2->SetActive(IsBonusMatched());
}

// A card shown in a slot is one of the picks, so the shared toggle takes it out again.
void BountyScene::OnSelectedCardViewClicked(const Card& card) {
    OnCharacterViewClicked(card);
}

// Answers whether the current picks earn the bonus and, on the way, redraws the check marks of the
// race images and the star group. It has to be called after each change of picks, even where the
// answer itself is not needed. The race marks are cleared first so that those of a dropped hero do
// not stay.
bool BountyScene::IsBonusMatched() {
    for (const Engine::Ref<Engine::UI::Image>& image : bonusRaceImages)
        SetCheck(image.Get(), false);
    // Without a star requirement the amount is 0 and this part counts as met. For "4-2", one hero
    // of at least 4 stars is not enough and two are.
    const bool starMet = bonusStarAmount <= 0 || bonusStarMatched >= bonusStarAmount;
    if (Engine::GameObject* group = bonusStar.Get())
        if (Engine::Transform* mark = group->transform().GetChild(2))
            mark->gameObject().SetActive(starMet);
    // With no race requirement the stars decide alone; a quest with neither requirement gives true
    // even before the first pick.
    if (indexesRace.empty())
        return starMet;
    const Server::ConfigAll* config = Config();
    std::vector<std::optional<int>> races;
    for (const Card& card : selectedCards) {
        const Server::ConfigModel::FollowerCharacter* hero =
            config ? config->FollowerCharacterRef.Find(card.characterId) : nullptr;
        // A hero with no config row or no race index still takes a place in the list, so it stays
        // in step with the picks, but it closes no requirement.
        races.push_back(hero ? BountyRules::RaceIndexOf(hero->race) : std::nullopt);
    }
    // With 0, 0, 1 required, a human and a beast light images 0 and 2, but one human stays open,
    // so met is false.
    const BountyRules::RaceMatch match = BountyRules::MatchRaces(indexesRace, races);
    // Bounded by both lists, since a quest may require more race heroes than the panel has images.
    for (size_t i = 0; i < match.lit.size() && i < bonusRaceImages.size(); ++i)
        if (match.lit[i])
            SetCheck(bonusRaceImages[i].Get(), true);
    return starMet && match.met;
}

// Hides list views by race without touching the picks: a picked hero who is filtered out stays in
// selectedCards and in its slot.
void BountyScene::Filter(const std::string& race) {
    // An empty race counts as the full list, which also keeps race[0] below from being read on an
    // empty text.
    const bool all = race == "All" || race.empty();
    for (const auto& [genId, handle] : dicCardView) {
        CharacterCardViewItem* view = handle.Get();
        if (!view)
            continue;
        const std::string& name = view->gameObject().name();
        // Compares the second character of the view's name with the first letter of the race, with
        // case: "Beast" keeps names whose second character is 'B'. Names shorter than two
        // characters are hidden.
        view->gameObject().SetActive(all || (name.size() > 1 && name[1] == race[0]));
    }
    ScrollToStart(heroeScrollRect);
}

void BountyScene::OnDispatchButtonClicked() {
    // Checked again here, so the request does not rest on the button's state alone.
    if (static_cast<int>(selectedCards.size()) == requireHeroAmount)
        Engine::Forget(StarQuestAsync());
    else
        Engine::Log::Error("Not enough heroes");
}

// Sends the current quest and picks, then copies the answer into the player's board and closes the
// panel. The request is filled in before the wait, so picks changed while it is under way do not
// alter it.
Engine::Task<void> BountyScene::StarQuestAsync() {
    Server::ServerManager* server = Server::ServerManager::Instance();
    if (!server)
        co_return;
    Server::RequestModel::StartBountyQuestRequest request;
    request.bountyQuestId = currentQuestId;
    std::vector<std::string> ids;
    for (const Card& card : selectedCards)
        ids.push_back(card.genId);
    request.characterCardIds = ids;
    Engine::Ref<BountyScene> self(this);
    Engine::Task<bool> started = InGame::ServerFlow::Run(
        "the bounty dispatch", server->StartBountyQuest(request),
        [&self](const Server::ResponseModel::StartBountyQuestResponse& response) {
            Server::SaveModel::User* user = Player();
            // Checked before any write, so an answer without a quest leaves the board and the
            // quest progress unchanged.
            if (!response.bountyQuest || !user)
                throw std::runtime_error("the dispatch answer names no quest");
            const Server::SaveModel::BountyQuest& answer = *response.bountyQuest;
            // The quest is found by the id in the answer and not by currentQuestId, which may have
            // moved on to another quest while the request was under way.
            const auto quest = user->bounty.quests.find(answer.id);
            if (quest == user->bounty.quests.end()) {
                Engine::Log::Error("Bounty: the dispatch answer names quest " + std::to_string(answer.id) +
                                   ", which the board lacks");
            } else {
                // Only the three fields that a start changes are copied; the start time is what
                // makes UpdateQuestView treat the row as running.
                quest->second.startTime = answer.startTime;
                quest->second.characterCardIds = answer.characterCardIds;
                quest->second.bonusActive = answer.bonusActive;
            }
            if (self)
                self->UpdateQuestView();
            // Counted once the answer is accepted, even if the screen has gone or the board lacks
            // the quest.
            Game::Quest::QuestManager::Instance().UpdateQuestProgress(
                Server::Enum::QuestType::StartBountyQuest, 1);
            if (self)
                if (Engine::GameObject* panel = self->dispatchHeroPanel.Get())
                    panel->SetActive(false);
        });
    co_await started;
}

// Claims a quest, writes the reward and the new board, and then shows the reward popup. The popup
// data is made before the request so that the handler can fill it in and the code after the wait
// can show it; both are reached by reference while this coroutine is suspended.
Engine::Task<void> BountyScene::ClaimQuestAsync(int id) {
    Server::ServerManager* server = Server::ServerManager::Instance();
    if (!server)
        co_return;
    Server::RequestModel::ClaimBountyQuestRequest request;
    request.bountyQuestId = id;
    Engine::Ref<BountyScene> self(this);
    auto popup = std::make_shared<InGame::PopupReward::PopupRewardData>();
    Engine::Task<bool> claimed = InGame::ServerFlow::Run(
        "the bounty claim", server->ClaimBountyQuest(request),
        [&self, &popup](const Server::ResponseModel::ClaimBountyQuestResponse& response) {
            Server::ServerManager& manager = *Server::ServerManager::Instance();
            Server::SaveModel::User& user = *manager.SaveData;
            // Taken before the inventory update below, so the gain is worked out against the
            // document as it stood before this reward was written.
            const int gain = InGame::ServerFlow::Gain(user, response.rewardId, response.itemCount);
            manager.UpdateInventoryItem(response.rewardId, response.itemCount);
            if (response.bounty) {
                user.bounty = *response.bounty;
            } else {
                Engine::Log::Error("Bounty: the claim answer holds no board; only the claimed quest goes");
                // The answer brought no board to replace the old one, so the claimed quest is
                // removed by hand; otherwise its row would come back in the rebuild with the claim
                // still on offer.
                user.bounty.quests.erase(response.questId);
            }
            if (self) {
                self->SetLevelText(user.bounty.level);
                // Must follow the board write, since the rebuild draws from the player document.
                // When the screen has gone, the document is still up to date.
                self->ReInitView();
            }
            popup->DictRewardItems.Set(response.rewardId, gain);
        });
    // A claim that did not succeed ends here, so no popup shows a reward that was not recorded.
    if (!co_await claimed)
        co_return;
    // The popup goes through the scene manager and uses nothing of this screen, so self is not
    // tested again.
    if (Screens* screens = Screens::Instance()) {
        Engine::Task<void> shown = screens->Popup(Global::SceneName::PopupReward, popup);
        co_await shown;
    }
}

}  // namespace Brennic::Ui
