/*
 * Gives integer-coded columns named values and, through Boost.Describe, a list of members that
 * generic code can walk. Each enumeration is therefore written twice, and a member left out of the
 * second list still compiles but is absent from the description. Inserting or reordering members
 * shifts the later numbers, so a document that stores numbers would change meaning. The row
 * structs start these fields with {}, so a missing column reads as the first member, 0.
 */
#pragma once

#include <boost/describe/enum.hpp>

// The enumerations that configuration columns use. Their values are fixed by the document (each
// from 0 in declaration order); a column accepts a member's number or its name.
namespace Brennic::Server::Enum {

enum class RaceCharacterType : int { Human, Beast, Machine, Immortal, Transcended };
// The macro stands in the enumeration's own namespace because Boost.Describe finds the description
// by argument-dependent lookup.
BOOST_DESCRIBE_ENUM(RaceCharacterType, Human, Beast, Machine, Immortal, Transcended)

enum class RarityCharacter : int { Common, Elite, Legendary };
// The numbers double as row positions in the StarLimit table: Legendary is 2, so its star range is
// row 2.
BOOST_DESCRIBE_ENUM(RarityCharacter, Common, Elite, Legendary)

enum class RarityEquipment : int { Common, Uncommon, Rare, Epic, Legendary, Relic, Ascendant };
BOOST_DESCRIBE_ENUM(RarityEquipment, Common, Uncommon, Rare, Epic, Legendary, Relic, Ascendant)

enum class RarityItem : int { White, Green, Blue, Purple, Yellow, Red, Colorful, Elite, Legendary };
// The three rarity scales do not line up: Legendary is 2 for characters, 4 for equipment and 8
// here, so a cast between them changes the rarity.
BOOST_DESCRIBE_ENUM(RarityItem, White, Green, Blue, Purple, Yellow, Red, Colorful, Elite, Legendary)

enum class EquipType : int { Weapon, Armor, Headgear, Trinket };
BOOST_DESCRIBE_ENUM(EquipType, Weapon, Armor, Headgear, Trinket)

enum class WeaponType : int { GreatSword, Bow, Shield, TwinBlades, Staff, Voodoo };
BOOST_DESCRIBE_ENUM(WeaponType, GreatSword, Bow, Shield, TwinBlades, Staff, Voodoo)

// The stat names of the equipment stat texts (`listStats`, `statPerLevel`).
enum class WeaponStatType : int { Attack, Defense, Critical, CriticalDamage, Hp };
BOOST_DESCRIBE_ENUM(WeaponStatType, Attack, Defense, Critical, CriticalDamage, Hp)

enum class TypeAttack : int { Slash, Blunt, Pierce, Magic, Physic, Effect, Special };
BOOST_DESCRIBE_ENUM(TypeAttack, Slash, Blunt, Pierce, Magic, Physic, Effect, Special)

enum class Sex : int { Male, Female };
BOOST_DESCRIBE_ENUM(Sex, Male, Female)

enum class ItemType : int { Currency, Consumable };
BOOST_DESCRIBE_ENUM(ItemType, Currency, Consumable)

enum class ConsumableItemType : int { HeroCard, IdleReward, UniqueHeroCard, EquipmentChest };
BOOST_DESCRIBE_ENUM(ConsumableItemType, HeroCard, IdleReward, UniqueHeroCard, EquipmentChest)

enum class TypeCustomizeColor : int { SkinColor, EyeColor, HairColor };
BOOST_DESCRIBE_ENUM(TypeCustomizeColor, SkinColor, EyeColor, HairColor)

enum class TeamBuffCondition : int { SameRace, Transcended, FullHouse };
// Transcended is 1 here but 4 in RaceCharacterType; scoped enumerations keep the two from mixing
// without a cast.
BOOST_DESCRIBE_ENUM(TeamBuffCondition, SameRace, Transcended, FullHouse)

enum class StarUpgradeRequireType : int { SameId, SameRace };
BOOST_DESCRIBE_ENUM(StarUpgradeRequireType, SameId, SameRace)

enum class QuestType : int {
    CollectLoot,
    ChallengeBoss,
    LevelUpHero,
    LevelUpEquipment,
    UseFastReward,
    SummonHero,
    AscendHero,
    StartTowerBattle,
    EndDungeonBattle,
    StartBountyQuest,
    PurchaseFromStore,
    PurchaseFromDungeonStore,
    WinTowerBattle,
    ForgeEquipment,
    StartArenaBattle,
};
// Daily and weekly quest rows share these numbers, so a renumbering touches both tables; the last,
// StartArenaBattle, is 14.
BOOST_DESCRIBE_ENUM(QuestType, CollectLoot, ChallengeBoss, LevelUpHero, LevelUpEquipment, UseFastReward,
                    SummonHero, AscendHero, StartTowerBattle, EndDungeonBattle, StartBountyQuest,
                    PurchaseFromStore, PurchaseFromDungeonStore, WinTowerBattle, ForgeEquipment,
                    StartArenaBattle)

enum class CampaignQuestType : int {
    CompleteStage,
    CompleteArena,
    ReachHeroLevel,
    ReachPlayerLevel,
    ReachVIPLevel
};
BOOST_DESCRIBE_ENUM(CampaignQuestType, CompleteStage, CompleteArena, ReachHeroLevel, ReachPlayerLevel,
                    ReachVIPLevel)

enum class ShopType : int {
    ShinyOre,
    DailyDeal,
    WeeklyDeal,
    MonthlyDeal,
    MonthlyCard,
    Subscription,
    BattlePass,
    TriggerOffer,
};
BOOST_DESCRIBE_ENUM(ShopType, ShinyOre, DailyDeal, WeeklyDeal, MonthlyDeal, MonthlyCard, Subscription,
                    BattlePass, TriggerOffer)

enum class ConditionBonusType : int { None, FirstTimeDouble, DailyBonus, DaysFree };
// With None at 0, an offer row that lacks the column gets no bonus.
BOOST_DESCRIBE_ENUM(ConditionBonusType, None, FirstTimeDouble, DailyBonus, DaysFree)

enum class TriggerOfferType : int { FinishTutorial };
BOOST_DESCRIBE_ENUM(TriggerOfferType, FinishTutorial)

}  // namespace Brennic::Server::Enum
