#pragma once

// The list of the configuration document's 67 tables, declared once: X(Table, Group) for each, in
// the document's order, which is the order of ConfigAll's fields and of PrepareData. The row class
// ConfigModel::<Table> lives in <Group>Tables.h; its first described member is the table's key.
// Everything per table (the lists, the indexes, reading, indexing) is generated from this list.
// It comes in two halves because Boost.Describe takes at most 52 members per line.
#define BRENNIC_CONFIG_TABLES_FIRST(X)     \
    X(EquipmentConfig, Equipment)          \
    X(TypeWeaponConfig, Equipment)         \
    X(EquipmentLvlUpCostConfig, Equipment) \
    X(EquipmentMaxLvlConfig, Equipment)    \
    X(DailyQuestConfig, Quest)             \
    X(WeeklyQuestConfig, Quest)            \
    X(DailyQuestReward, Quest)             \
    X(WeeklyQuestReward, Quest)            \
    X(CampaignQuestConfig, Quest)          \
    X(WorldMapConfig, Campaign)            \
    X(EnvironmentConfig, Campaign)         \
    X(AccountConfig, Hero)                 \
    X(GameplayConfig, Hero)                \
    X(ItemConfig, Equipment)               \
    X(FollowerCharacter, Hero)             \
    X(LevelUpCost, Hero)                   \
    X(LevelLimit, Hero)                    \
    X(StarLimit, Hero)                     \
    X(TeamBuff, Hero)                      \
    X(StarWeight, Summon)                  \
    X(GachaConstant, Summon)               \
    X(GachaReward, Summon)                 \
    X(NormalDropRate, Summon)              \
    X(GachaCost, Summon)                   \
    X(GachaRewardLoop, Summon)             \
    X(CustomizeColor, Hero)                \
    X(TattooColor, Hero)                   \
    X(MainCharacter, Hero)                 \
    X(FastRewardConfig, Campaign)          \
    X(ConsumableItemConfig, Equipment)     \
    X(FriendDropRate, Summon)              \
    X(TotemSlotCost, Hero)                 \
    X(TowerConfig, Campaign)               \
    X(OpenTowerConfig, Campaign)

#define BRENNIC_CONFIG_TABLES_SECOND(X)  \
    X(BountyConfig, Summon)              \
    X(FeatureConstant, Summon)           \
    X(DungeonDateConfig, Campaign)       \
    X(DungeonBossConfig, Campaign)       \
    X(DungeonRewardConfig, Campaign)     \
    X(DungeonConstant, Campaign)         \
    X(BlackMarketConfig, Store)          \
    X(DungeonStoreConfig, Store)         \
    X(GuildStoreConfig, Store)           \
    X(HeroStoreConfig, Store)            \
    X(StoreRefreshConfig, Store)         \
    X(UnlockConfig, Quest)               \
    X(StarUpgradeConfig, Hero)           \
    X(SpecialStarUpgradeConfig, Hero)    \
    X(BountyBoardLevel, Summon)          \
    X(StageProgression, Quest)           \
    X(HumanProgression, Quest)           \
    X(BeastProgression, Quest)           \
    X(MachineProgression, Quest)         \
    X(RacePoint, Hero)                   \
    X(SevenDaysLoginConfig, Campaign)    \
    X(IntroTutorialConfig, Quest)        \
    X(BanWords, Quest)                   \
    X(WishlistDefault, Summon)           \
    X(StageTriggerTutorialConfig, Quest) \
    X(IAPConfig, Store)                  \
    X(BattlePassConfig, Store)           \
    X(VipConfig, Store)                  \
    X(RewardedAdsConfig, Store)          \
    X(MailboxConfig, Quest)              \
    X(HyperLink, Quest)                  \
    X(TriggerOfferConfig, Store)         \
    X(NotificationConfig, Quest)

#define BRENNIC_CONFIG_TABLES(X) BRENNIC_CONFIG_TABLES_FIRST(X) BRENNIC_CONFIG_TABLES_SECOND(X)
