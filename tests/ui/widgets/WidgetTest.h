/*
 * Builds the world the widget tests share and offers helpers to read what a widget shows. The
 * constructor registers the resources, opens the idle tab, and then creates the texts, sound,
 * icons, frames and server data that widgets look up by id. Frame sprites have no texture and
 * carry speaking names, so a test can tell from a string which table and value a widget chose. The
 * data has deliberate gaps, such as a card of an unknown hero and a consumable type without a tag,
 * and tests rely on them as much as on the complete rows.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/icons/IconManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/sound/AudioSourcePool.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/FrameworkResources.h"
#include "framework/widgets/FrameBorderManager.h"
#include "model/config/ConfigAll.h"
#include "model/texts/LocalizationConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/media/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputDevice.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "tests/framework/scenes/ScreenTest.h"
#include "tests/support/ScreenWorld.h"
#include "ui/widgets/WidgetResources.h"

namespace Brennic::Ui::InGame::Testing {

// A world with the screen stack (idle tab up), the framework's and the widgets' resources, texts in
// English, a sound manager, icon tables, frame tables whose sprites are named "<array>:<value
// name>", and a server manager holding a small configuration and player:
// - items: CUR1 (currency, Yellow), CUR2 (currency, Purple), ITEM016 and ITEM018 (time skips),
//   ITEM020 (hero card), UHC01 (the unique hero card of LH01, Red), CHEST1 (an equipment chest, whose
//   tag sprite the frame tables lack), LOOSE1 (a consumable without its consumable row);
// - heroes CH01 (Common Human) and LH01 (Legendary Beast); equipment W0101 (Rare weapon);
// - cards: HC_1 (CH01, star 7, level 12), HC_2 (LH01, star 5, level 0), HC_9 (a hero the table
//   lacks), EC_1 (W0101, level 3); counts: CUR2 500.
class WidgetTest : public Brennic::Testing::WithScreenWorld<Screens::Testing::ScreenTest> {
protected:
    // Resources are registered before the steps that may load templates or scenes. The frame at
    // the end lets the new objects settle before a derived constructor or a test goes on.
    WidgetTest() {
        Ui::RegisterFrameworkResources(world());
        RegisterWidgetResources(world());
        StartWithIdleTab();
        LoadTexts();
        MakeSound();
        MakeIcons();
        MakeFrames();
        MakeServer();
        RunFrames(1);
    }

    // The path starts at the cell, and neither the object nor its Image is checked, so both have
    // to exist. The sprite is returned even if the part is hidden; SpriteShown() takes that into
    // account.
    static std::string SpriteOf(Engine::GameObject& cell, const std::string& path) {
        return cell.transform().Find(path)->gameObject().GetComponent<Engine::UI::Image>()->sprite;
    }
    static std::string TextOf(Engine::GameObject& cell, const std::string& path) {
        return cell.transform().Find(path)->gameObject().GetComponent<Engine::UI::Text>()->text;
    }
    // Looks at the part's own flag alone. A part under a hidden parent can still count as shown,
    // so a caller that cares must check the parent too.
    static bool Shown(Engine::GameObject& cell, const std::string& path) {
        return cell.transform().Find(path)->gameObject().activeSelf();
    }
    // The sprite or text a part shows, or "hidden".
    static std::string SpriteShown(Engine::GameObject& cell, const std::string& path) {
        return Shown(cell, path) ? SpriteOf(cell, path) : "hidden";
    }
    // Two paths, because the object that is switched on and off may be a parent of the text:
    // "Special" is hidden as a whole while the words are in "Special/Text".
    static std::string TextShown(Engine::GameObject& cell, const std::string& shownPath,
                                 const std::string& textPath) {
        return Shown(cell, shownPath) ? TextOf(cell, textPath) : "hidden";
    }
    // A cell on a canvas of its own, where a tap reaches it.
    Engine::GameObject& MakeCell(const char* templateName) {
        // The canvas is a new root object, so the cell depends on no open screen.
        Engine::GameObject& screen = Engine::GameObject::CreateUI("Cells");
        screen.AddComponent<Engine::UI::Canvas>();
        return Engine::Instantiate(world().resources().LoadTemplate(templateName), &screen.transform());
    }
    // The two currencies every item table of these worlds opens with: CUR1 (Yellow) and CUR2 (Purple).
    static std::vector<Server::ConfigModel::ItemConfig> Currencies() {
        using namespace Server::Enum;
        // Returned by value, so a caller can append its own items without affecting another
        // world's table.
        return {{"CUR1", ItemType::Currency, RarityItem::Yellow},
                {"CUR2", ItemType::Currency, RarityItem::Purple}};
    }
    // The interface sounds playing now.
    std::vector<std::string> PlayingSounds() {
        std::vector<std::string> out;
        for (const auto& source :
             External::SoundManager::SoundManager::Instance()->audioSourcePool->listAudioSource) {
            // Skips empty slots and sources that are not playing, so a sound that has ended is not
            // listed.
            if (source && source->isPlaying())
                out.push_back(source->clip->name);
        }
        return out;
    }

private:
    void LoadTexts() {
        // Widgets join some of these with numbers: "Lv." and 12 give "Lv.12", 24 and "hours" give
        // "24 hours". The tooltip keys end in the id of the configuration row, CH01 and not HC_1.
        // Tests use the absence of other keys to see how a missing text is shown.
        UseTexts({
            {"STRING_LV", "Lv."},
            {"TIME_HOUR", "hours"},
            {"STRING_TITLE_REWARDS", "Rewards"},
            {"TOOLTIP_NAME_CH01", "Squire"},
            {"TOOLTIP_DESC_CH01", "A young fighter"},
            {"TOOLTIP_NAME_W0101", "Iron blade"},
            {"TOOLTIP_DESC_W0101", "Sharp enough"},
            {"TOOLTIP_NAME_CUR2", "Gems"},
            {"TOOLTIP_DESC_CUR2", "Shiny"},
        });
    }

    void MakeSound() {
        // Must come first, since the next line loads a template by name.
        External::SoundManager::SoundManager::RegisterResources(world());
        Engine::Instantiate(world().resources().LoadTemplate("SoundManager"));
    }

    void MakeIcons() {
        using Brennic::Testing::MakeAtlas;
        // Both atlases cut their sprites from this one texture.
        auto texture = Engine::MakeTexture("atlas", 4096, 4096);
        auto& icons = Engine::GameObject::Create("IconManager").AddComponent<IconManager>();
        // W0101 is listed among the items because the icon of an equipment card is taken from this
        // atlas; without it EC_1 would have no icon here.
        icons.itemAtlas = MakeAtlas(
            "items", texture, {"CUR1", "CUR2", "ITEM016", "ITEM018", "ITEM020", "UHC01", "CHEST1", "W0101"},
            Engine::UI::Rect(0, 0, 128, 128));
        icons.characterAtlas =
            MakeAtlas("cards", texture, {"CH01", "LH01"}, Engine::UI::Rect(0, 0, 256, 306));
    }

    // Names a sprite after its table and value, so "Blue" in "itemBorder" becomes
    // "itemBorder:Blue". A wrong table and a wrong value both show up in a failed comparison.
    static std::vector<Engine::SpritePtr> Sprites(const std::string& array, std::vector<const char*> names) {
        std::vector<Engine::SpritePtr> out;
        for (const char* name : names)
            out.push_back(std::make_shared<const Engine::Sprite>(array + ":" + name, nullptr,
                                                                 Engine::UI::Rect(), Engine::Vector2()));
        return out;
    }

    void MakeFrames() {
        auto& frames = Engine::GameObject::Create("FrameBorderManager").AddComponent<FrameBorderManager>();
        // The lists carry no keys, so a sprite's position is its sole link to an enum value. The
        // names must stay in the order of the enum: one inserted in the middle would shift those
        // after it, and tests would see the wrong name.
        const std::vector<const char*> items = {"White", "Green",    "Blue",  "Purple",   "Yellow",
                                                "Red",   "Colorful", "Elite", "Legendary"};
        const std::vector<const char*> equipment = {"Common",    "Uncommon", "Rare",     "Epic",
                                                    "Legendary", "Relic",    "Ascendant"};
        const std::vector<const char*> heroes = {"Common", "Elite", "Legendary"};
        // Borders and backgrounds share the same list of names, and the prefix keeps them apart.
        frames.itemBorderByRarity = Sprites("itemBorder", items);
        frames.itemBackgroundByRarity = Sprites("itemBackground", items);
        // The three entries cover the hero card, the time skip and the unique hero card. CHEST1
        // has the type EquipmentChest, which finds no sprite here, so its cell hides the tag.
        frames.itemTagByConsumableType =
            Sprites("itemTag", {"HeroCard", "IdleReward", "UniqueHeroCard"});  // no chest tag
        frames.equipmentBorderByRarity = Sprites("equipmentBorder", equipment);
        frames.equipmentBackgroundByRarity = Sprites("equipmentBackground", equipment);
        frames.equipmentTagBgByRarity = Sprites("equipmentTagBg", equipment);
        frames.equipmentTagIconByType =
            Sprites("equipmentTagIcon", {"Weapon", "Armor", "Headgear", "Trinket"});
        frames.characterBorderByRarity = Sprites("characterBorder", heroes);
        frames.characterBackgroundByRarity = Sprites("characterBackground", heroes);
        frames.characterTagBgByRace =
            Sprites("characterTagBg", {"Human", "Beast", "Machine", "Immortal", "Transcended"});
    }

    void MakeServer() {
        using namespace Server::ConfigModel;
        using namespace Server::Enum;
        auto config = std::make_shared<Server::ConfigAll>();
        // The currencies come first and the consumables are appended, so the shared rows stay at
        // the head of the table.
        config->ItemConfig = Currencies();
        config->ItemConfig.insert(config->ItemConfig.end(),
                                  {
                                      {"ITEM016", ItemType::Consumable, RarityItem::Blue},
                                      {"ITEM018", ItemType::Consumable, RarityItem::Green},
                                      {"ITEM020", ItemType::Consumable, RarityItem::White},
                                      {"UHC01", ItemType::Consumable, RarityItem::Red},
                                      {"CHEST1", ItemType::Consumable, RarityItem::Purple},
                                      {"LOOSE1", ItemType::Consumable, RarityItem::Blue},
                                  });
        // The last text of a row depends on its type. For IdleReward the part after the dash is
        // the number of hours shown, so "CUR1-24" gives "24 hours". For UniqueHeroCard it is the
        // hero whose icon the cell borrows. LOOSE1 is left out on purpose, so it is an item with
        // the consumable type but no details.
        config->ConsumableItemConfig = {
            {"ITEM016", 1, ConsumableItemType::IdleReward, "CUR1-24"},
            {"ITEM018", 1, ConsumableItemType::IdleReward, "CUR1-8"},
            {"ITEM020", 10, ConsumableItemType::HeroCard, ""},
            {"UHC01", 1, ConsumableItemType::UniqueHeroCard, "LH01"},
            {"CHEST1", 1, ConsumableItemType::EquipmentChest, ""},
        };
        // Fields not named here keep their defaults; rarity chooses the border and race the tag
        // background.
        config->FollowerCharacter = {
            FollowerCharacter{
                .followerId = "CH01", .rarity = RarityCharacter::Common, .race = RaceCharacterType::Human},
            FollowerCharacter{
                .followerId = "LH01", .rarity = RarityCharacter::Legendary, .race = RaceCharacterType::Beast},
        };
        config->EquipmentConfig = {
            EquipmentConfig{
                .equipmentId = "W0101", .typeEquip = EquipType::Weapon, .rarity = RarityEquipment::Rare},
        };
        // Called after the last table is filled, so that it works on the complete data. A row
        // added below this line would be missed.
        config->PrepareData();
        auto user = std::make_shared<Server::SaveModel::User>();
        // The numbers are star and level. Star 7 lies in the pink range and level 12 is shown, so
        // this card covers both.
        user->inventory.characterCards["HC_1"] = {"HC_1", "CH01", 7, 12};
        // Star 5 is the last yellow value, and level 0 is the case in which no level is shown.
        user->inventory.characterCards["HC_2"] = {"HC_2", "LH01", 5, 0};
        // XX99 has no row in FollowerCharacter, so the card is held but leads to no hero. That
        // differs from an id such as HC_404, which the player does not hold at all.
        user->inventory.characterCards["HC_9"] = {"HC_9", "XX99", 1, 1};
        user->inventory.equipmentCards["EC_1"] = {"EC_1", "W0101", 3};
        // The sole item count the player starts with. CUR1 has no entry, so tests can tell an item
        // not held from one held.
        user->inventory.items["CUR2"] = 500;
        // Both pointers are moved away, so config and user must not be used after this call. Tests
        // reach the player's data through server() instead.
        Brennic::Testing::MakeServerManager(std::move(config), std::move(user));
    }
};

}  // namespace Brennic::Ui::InGame::Testing
