/*
 * Builds the bounty board scene in code, with its level and dispatch panels, and the templates for
 * its quest and star rows. `RegisterBountyScenes` creates and publishes the two templates, then
 * registers a builder that hands them to `BuildBountyScene`. That function creates the header, the
 * board and both hidden panels, attaches the `BountyScene` controller, fills its references and
 * binds the buttons last. `Node`, `Place` and `AddStars` are the shared building steps, and only
 * `Place` can come back empty, so its callers test the result.
 */
#include "ui/bounty/BountyResources.h"

#include <string>

#include "framework/scenes/Global.h"
#include "framework/ui/ScreenParts.h"
#include "framework/widgets/ProgressBarUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/bounty/BountyQuestRow.h"
#include "ui/bounty/BountyScene.h"
#include "ui/herowidgets/CharacterCardViewItem.h"
#include "ui/herowidgets/FilterCharacterBar.h"
#include "ui/widgets/InventoryItem.h"

namespace Brennic::Ui {

namespace {

using Engine::GameObject;
using Global = Game::Constant::Global;
using Screen::AddButton;
using Screen::AddImage;
using Screen::AddText;
using Screen::NamedSprite;

// The largest crew and race requirement a quest may ask for.
constexpr int kDispatchSlots = 5;
// Fits `BountyRules::StarsShown`, which maps levels 1 to 10 onto one to five stars.
constexpr int kStars = 5;

// Makes a plain UI object for grouping. Parts are added in call order, so moving a call moves the
// part among its siblings.
GameObject& Node(const std::string& name, GameObject& parent) {
    return GameObject::CreateUI(name, &parent.transform());
}

// An instance of `source` named `name` under `parent`; none, logged, when the template is missing.
GameObject* Place(const Engine::TemplatePtr& source, GameObject& parent, const std::string& name) {
    // A missing template costs one part and a log entry instead of the whole scene; the caller has
    // to handle the null result.
    if (!source) {
        Engine::Log::Error("BountyScene: no template for " + name + " is registered");
        return nullptr;
    }
    GameObject& made = Engine::Instantiate(source, &parent.transform());
    // Without this the instance would not carry the part name that the layouts described here use.
    made.SetName(name);
    return &made;
}

// Numbers the images from 0, giving Star0 to Star4. The quest row, the star row template and the
// dispatch panel share it, so they have equal star counts.
void AddStars(GameObject& row) {
    for (int i = 0; i < kStars; ++i)
        AddImage("Star" + std::to_string(i), row.transform());
}

// A quest row, its children in this order: Stars/Star0..4, Description, Reward (an item cell),
// Progress (a bar over Fill and Time), Action (a button with its Text), Double (hidden), Duration.
void BuildQuestRow(GameObject& root, const Engine::TemplatePtr& cell) {
    auto& row = root.AddComponent<BountyQuestRow>();
    GameObject& stars = Node("Stars", root);
    AddStars(stars);
    row.stars = &stars.transform();
    row.description = &AddText("Description", root.transform());
    // If the cell is missing, an empty Reward node takes its place. The row's parts have a fixed
    // child order, and without the placeholder Progress would move from index 3 to 2 and the later
    // parts with it; `row.reward` then stays unset.
    if (GameObject* reward = Place(cell, root, "Reward"))
        row.reward = reward->GetComponent<InGame::InventoryItem>();
    else
        Node("Reward", root);
    GameObject& progress = Node("Progress", root);
    auto& bar = progress.AddComponent<ProgressBarUI>();
    // The bar works on the rectangle of Fill, so a bare node without an image is enough here.
    bar.barFill = &Screen::Rect(Node("Fill", progress));
    row.remainingText = &AddText("Time", progress.transform());
    row.progress = &bar;
    // `AddButton` hands the label back through this pointer, which is how the row gets at the text
    // inside its own button.
    Engine::UI::Text* label = nullptr;
    row.action = &AddButton("Action", root.transform(), &label);
    row.actionText = label;
    GameObject& badge = Node("Double", root);
    // Hidden in the template, so a new row shows no badge until it is switched on.
    badge.SetActive(false);
    row.doubleBadge = &badge;
    row.duration = &AddText("Duration", root.transform());
}

// "s_bounty": Canvas/Header (Countdown, Level button with its Text, RefreshButton, Close),
// Canvas/Board/Scroll/Content (the rows), Canvas/LevelPanel (hidden: Title, Current with Text and
// Stars, Next with Text and Stars, Bar, NextRequire, MaxLevel, Close) and Canvas/Dispatch (hidden:
// Stars/Star0..4, Description, Reward, Races/Race0..4 each over its Check, Slots/Slot0..4 each a frame
// over its Card, StarBonus over Star, Matched and Check, Filter, Heroes/Content, DispatchButton, X2,
// Close).
void BuildBountyScene(const Engine::Resources& resources, const Engine::TemplatePtr& rowTemplate,
                      const Engine::TemplatePtr& starRow) {
    Screen::ScreenFrame frame = Screen::BuildScreenFrame(Global::SceneName::Bounty);
    GameObject& canvas = frame.canvas->gameObject();
    // Looked up whenever the scene is built, while the row and star templates arrive ready made
    // from registration.
    const Engine::TemplatePtr cell = resources.LoadTemplate("InventoryItem");
    const Engine::TemplatePtr card = resources.LoadTemplate("CharacterCardViewItem");

    GameObject& header = Node("Header", canvas);
    Engine::UI::Text& countdown = AddText("Countdown", header.transform());
    Engine::UI::Text* levelLabel = nullptr;
    Engine::UI::Button& levelButton = AddButton("Level", header.transform(), &levelLabel);
    Engine::UI::Button& refresh = AddButton("RefreshButton", header.transform());
    Engine::UI::Button& close = AddButton("Close", header.transform());

    GameObject& board = Node("Board", canvas);
    GameObject& scrollObject = Node("Scroll", board);
    auto& boardScroll = scrollObject.AddComponent<Engine::UI::ScrollRect>();
    GameObject& rows = Node("Content", scrollObject);
    // The scroll area moves this node, and the quest rows go under it through `questRowParent`.
    boardScroll.content = &Screen::Rect(rows);

    GameObject& levelPanel = Node("LevelPanel", canvas);
    Engine::UI::Text& title = AddText("Title", levelPanel.transform());
    GameObject& current = Node("Current", levelPanel);
    Engine::UI::Text& currentText = AddText("Text", current.transform());
    // Left empty, as is its counterpart under Next: the controller receives both containers along
    // with `starRowTemplate` to fill them.
    GameObject& currentStars = Node("Stars", current);
    GameObject& next = Node("Next", levelPanel);
    Engine::UI::Text& nextText = AddText("Text", next.transform());
    GameObject& nextStars = Node("Stars", next);
    GameObject& barObject = Node("Bar", levelPanel);
    auto& levelBar = barObject.AddComponent<ProgressBarUI>();
    levelBar.barFill = &Screen::Rect(Node("Fill", barObject));
    levelBar.progressText = &AddText("Text", barObject.transform());
    GameObject& nextRequire = Node("NextRequire", levelPanel);
    GameObject& maxLevel = Node("MaxLevel", levelPanel);
    Engine::UI::Button& closeLevel = AddButton("Close", levelPanel.transform());
    // Hidden only after its children exist; the children stay active themselves, so showing the
    // panel again takes one call.
    levelPanel.SetActive(false);

    GameObject& dispatch = Node("Dispatch", canvas);
    GameObject& dispatchStars = Node("Stars", dispatch);
    // These stars are built in place, unlike those of the level panel, which come from the star
    // row template.
    AddStars(dispatchStars);
    Engine::UI::Text& description = AddText("Description", dispatch.transform());
    // Can be null when no item cell is registered; it is tested again before the controller's
    // reference is set.
    GameObject* reward = Place(cell, dispatch, "Reward");
    GameObject& races = Node("Races", dispatch);
    std::vector<Engine::Ref<Engine::UI::Image>> raceImages;
    for (int i = 0; i < kDispatchSlots; ++i) {
        Engine::UI::Image& race = AddImage("Race" + std::to_string(i), races.transform());
        // Starts hidden. The controller is given the race image but not this mark, so it has to
        // remain a child of that image to be found.
        Node("Check", race.gameObject()).SetActive(false);
        raceImages.emplace_back(&race);
    }
    GameObject& slots = Node("Slots", dispatch);
    std::vector<Engine::Ref<InGame::CharacterCardViewItem>> slotCards;
    for (int i = 0; i < kDispatchSlots; ++i) {
        GameObject& slot = Node("Slot" + std::to_string(i), slots);
        // The slot frame is made in either case. All slots use one template, so `slotCards` ends
        // up with five cards or, without the template, with none; its size must not be assumed to
        // equal the number of frames.
        if (GameObject* view = Place(card, slot, "Card")) {
            // A slot shows just its frame until a card is put on view.
            view->SetActive(false);
            slotCards.emplace_back(view->GetComponent<InGame::CharacterCardViewItem>());
        }
    }
    GameObject& starBonus = Node("StarBonus", dispatch);
    Engine::UI::Text& starText = AddText("Star", starBonus.transform());
    Engine::UI::Text& matchedText = AddText("Matched", starBonus.transform());
    Node("Check", starBonus).SetActive(false);
    GameObject* filter = Place(resources.LoadTemplate("FilterCharacterBar"), dispatch, "Filter");
    GameObject& heroes = Node("Heroes", dispatch);
    auto& heroScroll = heroes.AddComponent<Engine::UI::ScrollRect>();
    // The hero list scrolls vertically only.
    heroScroll.horizontal = false;
    GameObject& heroContent = Node("Content", heroes);
    heroScroll.content = &Screen::Rect(heroContent);
    Engine::UI::Button& dispatchButton = AddButton("DispatchButton", dispatch.transform());
    GameObject& x2 = Node("X2", dispatch);
    x2.SetActive(false);
    Engine::UI::Button& closeDispatch = AddButton("Close", dispatch.transform());
    // Like the level panel, closed at the start, which leaves the board as the first view.
    dispatch.SetActive(false);

    // Attached once all the parts exist, so that every reference below points to a finished
    // object.
    auto& screen = Screen::AttachController<BountyScene>(frame);
    screen.refreshText = &countdown;
    screen.levelText = levelLabel;
    screen.questRowTemplate = rowTemplate;
    screen.questRowParent = &rows.transform();
    // Two colours are needed because stars repeat: `BountyRules::StarsPink` tells levels from 6
    // upwards apart from the lower ones with the same number of stars.
    screen.yellowStarSprite = NamedSprite("StarYellow");
    screen.pinkStarSprite = NamedSprite("StarPink");
    screen.refreshButton = &refresh;
    screen.levelButton = &levelButton;
    screen.closeButton = &close;
    screen.bountyLevelPanel = &levelPanel;
    screen.bountyLevelTitleText = &title;
    screen.currentBountyLevelText = &currentText;
    screen.nextBountyLevelText = &nextText;
    screen.starRowTemplate = starRow;
    screen.currentLevelStarContainer = &currentStars.transform();
    screen.nextLevelStarContainer = &nextStars.transform();
    screen.progressBarLevel = &levelBar;
    screen.nextLevelRequireInfo = &nextRequire;
    screen.maxLevelInfo = &maxLevel;
    screen.dispatchHeroPanel = &dispatch;
    screen.starTransform = &dispatchStars.transform();
    screen.questDescriptionText = &description;
    // Without a reward cell the reference stays unset, and the controller has to cope with that;
    // the same holds for the filter bar below.
    if (reward)
        screen.rewardItem = reward->GetComponent<InGame::InventoryItem>();
    screen.bonusRaceImages = raceImages;
    screen.selectedCardViewItems = slotCards;
    screen.bonusStar = &starBonus;
    screen.bonusStarText = &starText;
    screen.bonusStarMatchedText = &matchedText;
    // The candidates in the hero list and the cards in the slots come from the same template, so a
    // change to it shows in both.
    screen.candidateCardTemplate = card;
    screen.candidateCardParent = &heroContent.transform();
    screen.dispatchButton = &dispatchButton;
    if (filter)
        screen.filterCharacterBar = filter->GetComponent<InGame::FilterCharacterBar>();
    screen.x2Icon = &x2;
    screen.heroeScrollRect = &heroScroll;

    // The bindings read the controller's fields, so they have to follow the assignments above.
    Screen::OnClick(screen.refreshButton, screen, &BountyScene::OnRefreshBountyClicked);
    Screen::OnClick(screen.levelButton, screen, &BountyScene::OnBountyLevelClicked);
    Screen::OnClick(screen.dispatchButton, screen, &BountyScene::OnDispatchButtonClicked);
    // The three close buttons share one handler that is not told which was pressed, so it must
    // work from the state of the panels. Two of them have no field in the controller and are
    // reachable only here.
    for (Engine::UI::Button* back : {&close, &closeLevel, &closeDispatch})
        Screen::OnClick(Engine::Ref<Engine::UI::Button>(back), screen, &BountyScene::OnKeyBack);
}

}  // namespace

void RegisterBountyScenes(Engine::World& world) {
    Engine::Resources& resources = world.resources();
    // Loaded now and kept by the row builder: an item cell registered later would reach the
    // dispatch panel, which looks it up on each build, but not the quest rows.
    const Engine::TemplatePtr cell = resources.LoadTemplate("InventoryItem");
    Engine::TemplatePtr row =
        Engine::MakeUITemplate("BountyQuestRow", [cell](GameObject& root) { BuildQuestRow(root, cell); });
    Engine::TemplatePtr stars =
        Engine::MakeUITemplate("BountyStarRow", [](GameObject& root) { AddStars(root); });
    // Published by name as well as passed on directly, so other code can load the same templates.
    resources.AddTemplate("BountyQuestRow", row);
    resources.AddTemplate("BountyStarRow", stars);
    // A pointer is captured so that the builder reads the world's own resources and not a copy;
    // they must outlive the registered builder.
    const Engine::Resources* shared = &resources;
    // The builder keeps its own copies of both template pointers, as it can run long after this
    // function has returned.
    world.RegisterScene(std::string(Global::SceneName::Bounty),
                        [shared, row, stars] { BuildBountyScene(*shared, row, stars); });
}

}  // namespace Brennic::Ui
