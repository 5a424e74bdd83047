#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/media/Sprite.h"

namespace Engine {
class GameObject;
namespace UI {
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::InGame {

// The reward cell: one received thing with its rarity frame, icon, tag, stars or level for a hero
// card, a time-skip label for time-skip items and the amount. Ids are told apart by prefix: "HC_"
// is a hero card of the player's inventory, "EC_" an equipment card, anything else an item of the
// item table. A tap calls `OnClicked` and opens the item tooltip. Used by the reward popup, the
// item tooltip and feature screens.
class RewardItems final : public Engine::Component {
public:
    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Image> imgBg;
    Engine::Ref<Engine::UI::Image> imgBorder;
    Engine::Ref<Engine::UI::Text> txtValue;
    Engine::Ref<Engine::UI::Image> imgIcon;
    Engine::Ref<Engine::UI::Image> imgTagBg;
    Engine::Ref<Engine::UI::Image> imgTagIcon;
    // The level or time-skip text, shown and hidden through its parent object.
    Engine::Ref<Engine::UI::Text> txtSpecial;
    Engine::Ref<Engine::GameObject> starPanel;
    // Their common parent is the star row.
    std::vector<Engine::Ref<Engine::UI::Image>> starImages;
    Engine::SpritePtr yellowStarSprite;
    Engine::SpritePtr pinkStarSprite;

    // --- State ------------------------------------------------------------------------------------
    std::function<void(const std::string&)> OnClicked;
    std::string itemId;
    // Free in a popup's pool.
    bool IsFree = true;

    // Shows the id with `value` as its amount (none for 0 or less). A card the player document
    // lacks, or an id the tables lack, is logged and the cell hidden; returns whether it shows.
    bool Init(const std::string& id, int value);
    // The star row: 1 to 5 yellow stars, 6 and above `star` - 5 pink ones, none for 0.
    void SetStar(int star);
    // Bound to the cell's button.
    void OnButtonClicked();

private:
    bool ShowHeroCard(const std::string& id);
    bool ShowEquipmentCard(const std::string& id);
    bool ShowItem(const std::string& id);
    bool Skip(const std::string& why);
};

}  // namespace Brennic::Ui::InGame
