/*
 * Builds the object trees of the shared hero widgets in code and registers each under a name.
 * Every builder receives or creates a root, adds the children, and stores references to them in
 * the view component's fields, so the view classes never have to search for their parts. The
 * builders run later, when a template or scene is made; RegisterHeroWidgets only hands them over.
 * Parts that start hidden are switched off here, and the views turn them on when they have
 * something to show.
 */
#include "ui/herowidgets/HeroResources.h"

#include <memory>
#include <string>

#include "framework/scenes/Global.h"
#include "framework/ui/ScreenParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/media/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "ui/herowidgets/Character3DViewUI.h"
#include "ui/herowidgets/CharacterBigCardView.h"
#include "ui/herowidgets/CharacterCardViewItem.h"
#include "ui/herowidgets/EquipmentCardView.h"
#include "ui/herowidgets/FilterCharacterBar.h"
#include "ui/herowidgets/PopupSkillToolTip.h"

namespace Brennic::Ui::InGame {

namespace {

using Engine::GameObject;
using Global = Game::Constant::Global;

using Screen::AddImage;
using Screen::AddTappableCell;
using Screen::AddText;
using Screen::AttachController;
using Screen::NamedSprite;

// A hero card's star row, Stars/Star0..Star4, with the yellow and pink star sprites.
template <class Card>
void AddStars(Card& card, Engine::Transform& at) {
    // A template because the two hero card views are separate types that happen to have the same
    // star fields. Images are appended from Star0 to Star4, so an index in starImages is the
    // star's place in the row.
    GameObject& stars = GameObject::CreateUI("Stars", &at);
    for (int i = 0; i < 5; ++i)
        card.starImages.emplace_back(&AddImage("Star" + std::to_string(i), stars.transform()));
    card.yellowStarSprite = NamedSprite("StarYellow");
    card.pinkStarSprite = NamedSprite("StarPink");
}

// The small hero card: a button over Background, Frame, Avatar, RaceTag, Highlight (off), Disable
// (hidden), Level/Text and Stars/Star0..Star4.
void BuildCharacterCard(GameObject& root) {
    auto& card = AddTappableCell(root, &CharacterCardViewItem::OnButtonClicked);
    Engine::Transform& at = root.transform();
    // The raycast image and the button are looked up on the root itself, not on a child, so this
    // has to follow AddTappableCell.
    card.mainRaycastImage = root.GetComponent<Engine::UI::Image>();
    card.button = root.GetComponent<Engine::UI::Button>();
    card.backgroundImage = &AddImage("Background", at);
    card.frameImage = &AddImage("Frame", at);
    card.avatarImage = &AddImage("Avatar", at);
    card.raceImage = &AddImage("RaceTag", at);
    Engine::UI::Image& highlight = AddImage("Highlight", at);
    // Highlight is off through its image component while its object stays active; Disable below is
    // off as a whole object. Code that shows them must use the matching switch: enabling the image
    // for the first, activating the object for the second.
    highlight.SetEnabled(false);
    card.highlightImage = &highlight;
    Engine::UI::Image& disable = AddImage("Disable", at);
    disable.gameObject().SetActive(false);
    card.disableImage = &disable;
    GameObject& level = GameObject::CreateUI("Level", &at);
    // Both the Level object and the text inside it are kept, so the whole level part can be
    // addressed apart from its wording.
    card.lvlObject = &level;
    card.levelText = &AddText("Text", level.transform());
    AddStars(card, at);
}

// The large hero card: a button over Background, Border, Avatar, Race, Name, Notify (hidden) and
// Stars/Star0..Star4.
void BuildBigCard(GameObject& root) {
    auto& card = AddTappableCell(root, &CharacterBigCardView::OnButtonClicked);
    Engine::Transform& at = root.transform();
    card.backgroundImage = &AddImage("Background", at);
    card.borderImage = &AddImage("Border", at);
    card.avatarImage = &AddImage("Avatar", at);
    card.raceIcon = &AddImage("Race", at);
    card.nameText = &AddText("Name", at);
    GameObject& notify = AddImage("Notify", at).gameObject();
    notify.SetActive(false);
    card.notifyIcon = &notify;
    AddStars(card, at);
    // One pass fills both lists, so the same index picks a matching border and background: 0 is
    // Common, 1 Elite, 2 Legendary. A new rarity must be added in the order by which the view
    // indexes these lists.
    for (const char* rarity : {"Common", "Elite", "Legendary"}) {
        card.borderSprites.push_back(NamedSprite(std::string("BigBorder:") + rarity));
        card.backgroundSprites.push_back(NamedSprite(std::string("BigBackground:") + rarity));
    }
}

// The equipment card: Background, Border, TagBg, TagIcon, Icon, Level and CheckMark (hidden).
void BuildEquipmentCard(GameObject& root) {
    Engine::Transform& at = root.transform();
    // Added as a plain component, not through AddTappableCell, so no tap handler is bound to this
    // card here.
    auto& card = root.AddComponent<EquipmentCardView>();
    card.backgroundImage = &AddImage("Background", at);
    card.borderImage = &AddImage("Border", at);
    card.tagBgImage = &AddImage("TagBg", at);
    card.tagIconImage = &AddImage("TagIcon", at);
    card.iconImage = &AddImage("Icon", at);
    card.levelText = &AddText("Level", at);
    GameObject& check = AddImage("CheckMark", at).gameObject();
    check.SetActive(false);
    card.iconCheckMark = &check;
}

// The race filter: toggles All, Human, Beast, Machine, Immortal, Transcended in one group, each race
// toggle with its Icon.
void BuildFilterBar(GameObject& root) {
    auto& group = root.AddComponent<Engine::UI::ToggleGroup>();
    auto& bar = root.AddComponent<FilterCharacterBar>();
    // The listeners below hold this reference instead of a bare pointer and test it first, so a
    // toggle that changes after the bar is gone calls nothing.
    Engine::Ref<FilterCharacterBar> bound(&bar);
    using Handler = void (FilterCharacterBar::*)(bool);
    const std::pair<const char*, Handler> toggles[] = {
        {"All", &FilterCharacterBar::OnToggleAllChanged},
        {"Human", &FilterCharacterBar::OnToggleHumanChanged},
        {"Beast", &FilterCharacterBar::OnToggleBeastChanged},
        {"Machine", &FilterCharacterBar::OnToggleMachineChanged},
        {"Immortal", &FilterCharacterBar::OnToggleImmortalChanged},
        {"Transcended", &FilterCharacterBar::OnToggleTranscendedChanged},
    };
    // Runs parallel to the toggles table: entry i is the field that receives the icon of toggle i.
    // All has no icon, hence the null first entry. Reordering one table without the other would
    // put icons in the wrong fields.
    Engine::Ref<Engine::UI::Image>* icons[] = {nullptr,
                                               &bar.imageHumanRace,
                                               &bar.imageBeastRace,
                                               &bar.imageMachineRace,
                                               &bar.imageImmortalRace,
                                               &bar.imageTranscendedRace};
    for (size_t i = 0; i < std::size(toggles); ++i) {
        GameObject& object = GameObject::CreateUI(toggles[i].first, &root.transform());
        object.AddComponent<Engine::UI::Image>();
        auto& toggle = object.AddComponent<Engine::UI::Toggle>();
        // Only All starts on. The state is set silently and before the listener is added, so
        // building the bar runs no filter handler.
        toggle.SetIsOnWithoutNotify(i == 0);
        toggle.SetGroup(&group);
        // Copied out of the table because the table is local to this function, while the listener
        // lives on with the toggle.
        const Handler handler = toggles[i].second;
        toggle.onValueChanged.AddListener([bound, handler](bool isOn) {
            if (bound)
                (bound.Get()->*handler)(isOn);
        });
        // The first toggle goes to its own field; this branch also keeps the null icon entry from
        // being dereferenced.
        if (i == 0)
            bar.toggleFilterAll = &toggle;
        else
            *icons[i] = &AddImage("Icon", object.transform());
    }
}

// The preview: the component on a root with its own anchor Root3D.
void BuildPreview(GameObject& root) {
    // Made with Create, not CreateUI as the widgets' other children are, since the anchor is a
    // plain transform for a 3D character.
    GameObject& anchor = GameObject::Create("Root3D", &root.transform());
    root.AddComponent<Character3DViewUI>().root3DChar = &anchor.transform();
}

// "s_popupSkillToolTip": Canvas/Box with Name, Passive (hidden), Description and NextLevel/Text.
void BuildSkillToolTip() {
    Screen::PopupFrame frame = Screen::BuildPopupFrame(Global::SceneName::SkillToolTip);
    Engine::Transform& box = frame.box->transform();
    Engine::UI::Text& name = AddText("Name", box);
    GameObject& passive = AddImage("Passive", box).gameObject();
    // Hidden until ShowSkill finds that the skill is passive and turns it on.
    passive.SetActive(false);
    Engine::UI::Text& description = AddText("Description", box);
    // The panel and its text are kept separately, because the popup hides the whole panel for
    // skills that have no list of levels.
    GameObject& next = GameObject::CreateUI("NextLevel", &box);
    Engine::UI::Text& nextText = AddText("Text", next.transform());
    auto& popup = AttachController<PopupSkillToolTip>(frame);
    popup.skillNameText = &name;
    popup.skillDescriptionText = &description;
    popup.nextLevelDescriptionText = &nextText;
    popup.passive = &passive;
    popup.nextLevelPanel = &next;
}

}  // namespace

// Each template is stored under the same name that its root is made with. Code that creates a
// widget by name depends on these strings, so a rename has to be made on both sides.
void RegisterHeroWidgets(Engine::World& world) {
    Engine::Resources& resources = world.resources();
    resources.AddTemplate("CharacterCardViewItem",
                          Engine::MakeUITemplate("CharacterCardViewItem", BuildCharacterCard));
    resources.AddTemplate("CharacterBigCardView",
                          Engine::MakeUITemplate("CharacterBigCardView", BuildBigCard));
    resources.AddTemplate("EquipmentCardView",
                          Engine::MakeUITemplate("EquipmentCardView", BuildEquipmentCard));
    resources.AddTemplate("FilterCharacterBar", Engine::MakeUITemplate("FilterCharacterBar", BuildFilterBar));
    // The preview uses MakeTemplate rather than MakeUITemplate: its root holds a 3D view and not a
    // canvas element.
    resources.AddTemplate("Character3DViewUI", Engine::MakeTemplate("Character3DViewUI", BuildPreview));
    resources.AddTemplate("Character3DViewImage",
                          Engine::MakeUITemplate("Character3DViewImage", [](GameObject& root) {
                              // White with zero alpha: the image draws nothing visible, yet gives
                              // the drag surface a graphic that can receive pointer input.
                              root.AddComponent<Engine::UI::Image>().color = Engine::Color(1, 1, 1, 0);
                              root.AddComponent<Character3DViewImage>();
                          }));
    // The scene is built each time this callback runs, not at registration. The name is the
    // constant that BuildSkillToolTip and PopupSkillToolTip::SceneName also use, which keeps the
    // three in step.
    world.RegisterScene(std::string(Global::SceneName::SkillToolTip), [] { BuildSkillToolTip(); });
}

}  // namespace Brennic::Ui::InGame
