/*
 * Fills a scrolling hero list from a pool of cards that only grows. Show filters the heroes and
 * takes the next card from At for each match, so the visible cards fill the front of the pool
 * without gaps. The struct holds references only, so a temporary one is enough for each call while
 * the pool stays with its tab.
 */
#include "ui/summon/HeroCardList.h"

#include "framework/widgets/ScrollRectUtil.h"
#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/ui/ScrollRect.h"
#include "server/manager/ServerManager.h"
#include "ui/herowidgets/CharacterCardViewItem.h"
#include "ui/summon/SummonRules.h"

namespace Brennic::Ui::Gacha {

InGame::CharacterCardViewItem* HeroCardList::At(size_t index) const {
    while (cards.size() <= index) {
        if (!cardTemplate || !cardParent)
            return nullptr;
        Engine::GameObject& made = Engine::Instantiate(cardTemplate, cardParent.Get());
        made.SetActive(false);
        // A template without the component still adds an empty entry, so the loop ends and the
        // caller gets null.
        cards.emplace_back(made.GetComponent<InGame::CharacterCardViewItem>());
    }
    return cards[index].Get();
}

void HeroCardList::Show(const std::vector<Card>& heroes, const std::string& filterType,
                        const std::function<void(InGame::CharacterCardViewItem&, const Card&)>& bind,
                        const Engine::Ref<Engine::GameObject>& empty,
                        const Engine::Ref<Engine::UI::ScrollRect>& scroll) const {
    const Server::ServerManager* server = Server::ServerManager::Instance();
    const Server::ConfigAll* config = server ? server->DataConfigs.get() : nullptr;
    const std::optional<Server::Enum::RaceCharacterType> race = SummonRules::RaceOfName(filterType);
    size_t shown = 0;
    for (const Card& card : heroes) {
        if (filterType != "All") {
            const Server::ConfigModel::FollowerCharacter* hero =
                config ? config->FollowerCharacterRef.Find(card.characterId) : nullptr;
            // A filter name that stands for no race matches no hero, and so does a hero that the
            // config lacks.
            if (!race || !hero || hero->race != *race)
                continue;
        }
        InGame::CharacterCardViewItem* view = At(shown++);
        if (!view)
            break;
        view->SetOriginData(card);
        view->SetHighlight(false);
        view->gameObject().SetActive(true);
        // Called last, so that the caller can override the defaults set above, such as the
        // highlight.
        bind(*view, card);
    }
    for (size_t i = shown; i < cards.size(); ++i)
        if (InGame::CharacterCardViewItem* view = cards[i].Get())
            view->gameObject().SetActive(false);
    if (Engine::GameObject* marker = empty.Get())
        marker->SetActive(shown == 0);
    if (Engine::UI::ScrollRect* list = scroll.Get())
        ScrollRectUtil::ScrollTo(*list, 1, 1, 0);
}

}  // namespace Brennic::Ui::Gacha
