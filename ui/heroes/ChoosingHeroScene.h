#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/scenes/Controller.h"
#include "model/save/User.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"

namespace Engine {
class Transform;
namespace UI {
class Button;
class ScrollRect;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::InGame {

class FilterCharacterBar;

// The hero picker popup ("s_popupChoosingHero"): the heroes of its opening's list, sorted, with a
// race filter; a tap gives the hero back (Result 1), the none entry gives none (Result 1), closing
// without a choice gives Result -1. Hero buttons are made once per card and kept for later
// openings. Main thread only.
class ChoosingHeroScene final : public Rpg::SceneManager::Controller {
public:
    using Card = Server::SaveModel::InventoryCharacterCard;

    class ChoosingHeroData : public Rpg::SceneManager::Data {
    public:
        // An entry without a card stands for the none choice.
        std::vector<std::optional<Card>> HeroList;
        std::optional<Card> CurrentActiveHero;
    };

    class ChoosingHeroReturnedData : public Rpg::SceneManager::ReturnedData {
    public:
        std::optional<Card> ChosenHero;
    };

    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Button> noneHeroButton;
    // A button whose child 0 holds a CharacterCardViewItem.
    Engine::TemplatePtr heroButtonTemplate;
    Engine::Ref<Engine::Transform> heroButtonParent;
    Engine::Ref<FilterCharacterBar> filterCharacterBar;
    Engine::Ref<Engine::UI::ScrollRect> scrollView;

    // --- State ------------------------------------------------------------------------------------
    std::map<std::string, Card> dicAvailableHeroes;
    std::map<std::string, Engine::Ref<Engine::UI::Button>> choosableButtonDic;
    std::string currentSelectedId;
    std::shared_ptr<ChoosingHeroReturnedData> returnedData = std::make_shared<ChoosingHeroReturnedData>();

    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnKeyBack() override;
    Engine::Task<std::shared_ptr<Rpg::SceneManager::ReturnedData>> OnDataReturned() override;

    void Show(ChoosingHeroData& data);
    void Filter(const std::string& race);
    void OnChoosingButtonClicked();

protected:
    void OnDisable() override;
};

}  // namespace Brennic::Ui::InGame
