/*
 * Checks that a sprite lookup by enum value returns the entry at that index of its own array, and
 * a null sprite where the array has no entry. The single test fills ten arrays with sprites named
 * after array and index, then runs a table of lookups over them, so reading a wrong array or slot
 * shows up as a wrong name. It ends by adding a second manager to see which one Instance()
 * returns.
 */
#include "framework/widgets/FrameBorderManager.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "tests/support/WorldTest.h"

namespace Brennic::Ui {
namespace {

using namespace Server::Enum;

class FrameBorderManagerTest : public Engine::Testing::WorldTest {
protected:
    // `count` sprites named "<array><index>".
    static std::vector<Engine::SpritePtr> Sprites(const std::string& array, int count) {
        // With "ib" and 9 this gives "ib0" to "ib8", so a name tells both the array and the slot
        // it came from.
        std::vector<Engine::SpritePtr> out;
        for (int i = 0; i < count; ++i)
            out.push_back(std::make_shared<const Engine::Sprite>(array + std::to_string(i), nullptr,
                                                                 Engine::UI::Rect(), Engine::Vector2()));
        return out;
    }
    // A null sprite reads as "none", which no sprite made by Sprites can be called, because those
    // names end in a digit.
    static std::string Name(const Engine::SpritePtr& sprite) { return sprite ? sprite->name() : "none"; }
};

TEST_F(FrameBorderManagerTest, EachLookupGivesItsArraysEntryAndNoneOutsideTheEnumeration) {
    auto& frames = Engine::GameObject::Create("Frames").AddComponent<FrameBorderManager>();
    EXPECT_EQ(FrameBorderManager::Instance(), &frames);
    frames.itemBorderByRarity = Sprites("ib", 9);
    frames.itemBackgroundByRarity = Sprites("ibg", 9);
    frames.itemTagByConsumableType = Sprites("it", 4);
    frames.equipmentBorderByRarity = Sprites("eb", 7);
    frames.equipmentTagBgByRarity = Sprites("etb", 7);
    frames.equipmentBackgroundByRarity = Sprites("ebg", 7);
    frames.equipmentTagIconByType = Sprites("eti", 4);
    frames.characterBorderByRarity = Sprites("cb", 3);
    frames.characterBackgroundByRarity = Sprites("cbg", 3);
    frames.characterTagBgByRace = Sprites("ctb", 2);  // content short of the last three races

    // One lookup with its expected range. The lambdas hold `frames` by reference and cast the
    // plain int to the enum, which lets the loop also pass values outside the enumeration.
    struct Case {
        const char* name;
        std::function<Engine::SpritePtr(int)> lookup;
        int last;  // the enumeration's last value
        const char* prefix;
        // Differs from last + 1 only in the race row: last is 4 and filled is 2, so values 0 and 1
        // expect "ctb0" and "ctb1", and 2 to 4 expect "none".
        int filled;  // entries the content holds
    };
    const std::vector<Case> cases = {
        {"item border", [&](int v) { return frames.GetSpriteItemBorder(RarityItem(v)); }, 8, "ib", 9},
        {"item background", [&](int v) { return frames.GetSpriteItemBackground(RarityItem(v)); }, 8, "ibg",
         9},
        {"item tag", [&](int v) { return frames.GetSpriteItemTag(ConsumableItemType(v)); }, 3, "it", 4},
        {"equipment border", [&](int v) { return frames.GetSpriteEquipmentBorder(RarityEquipment(v)); }, 6,
         "eb", 7},
        {"equipment tag bg", [&](int v) { return frames.GetSpriteEquipmentTagBg(RarityEquipment(v)); }, 6,
         "etb", 7},
        {"equipment background",
         [&](int v) { return frames.GetSpriteEquipmentBackground(RarityEquipment(v)); }, 6, "ebg", 7},
        {"equipment tag icon", [&](int v) { return frames.GetSpriteEquipmentTagIcon(EquipType(v)); }, 3,
         "eti", 4},
        {"hero border", [&](int v) { return frames.GetSpriteCharacterBorder(RarityCharacter(v)); }, 2, "cb",
         3},
        {"hero background", [&](int v) { return frames.GetSpriteCharacterBackground(RarityCharacter(v)); }, 2,
         "cbg", 3},
        {"race tag", [&](int v) { return frames.GetSpriteCharacterTagBg(RaceCharacterType(v)); }, 4, "ctb",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int value = 0; value <= c.last; ++value) {
            const std::string expected = value < c.filled ? c.prefix + std::to_string(value) : "none";
            EXPECT_EQ(Name(c.lookup(value)), expected) << value;
        }
        // One step past either end, for example 9 and -1 for the item border, must give null
        // rather than read outside the array.
        EXPECT_EQ(Name(c.lookup(c.last + 1)), "none");
        EXPECT_EQ(Name(c.lookup(-1)), "none");
    }

    // A later table takes over.
    auto& newer = Engine::GameObject::Create("Frames2").AddComponent<FrameBorderManager>();
    // The first manager still exists here, so the newest one wins even without the older being
    // destroyed.
    EXPECT_EQ(FrameBorderManager::Instance(), &newer);
}

}  // namespace
}  // namespace Brennic::Ui
