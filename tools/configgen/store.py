"""Store, purchase and VIP tables: the four item stores, in-app offers, the battle pass, VIP levels,
rewarded ads and triggered offers."""

from common import reward, rows

# Goods of the stores: (slot id, item, price). Store index: 0 black market, 1 dungeon store,
# 2 hero store, 3 guild store.
BLACK_MARKET = [
    (1, "CUR12-1", "CUR2-250"),
    (2, "IDLE_GOLD_2H-1", "CUR1-5000"),
    (3, "CARD_COMMON-1", "CUR1-8000"),
    (4, "CUR6-500", "CUR1-10000"),
    (5, "CHEST_EQUIP-1", "CUR2-100"),
    (6, "CUR5-20", "CUR1-3000"),
]
DUNGEON_STORE = [
    (1, "CUR12-1", "CUR9-50"),
    (2, "CARD_ELITE-1", "CUR9-200"),
    (3, "IDLE_ESSENCE_8H-1", "CUR9-80"),
    (4, "CHEST_EQUIP-2", "CUR9-120"),
]
HERO_STORE = [
    (1, "CARD_LH01-10", "CUR8-300"),
    (2, "CARD_LB01-10", "CUR8-300"),
    (3, "CARD_ELITE-1", "CUR8-150"),
    (4, "CUR6-1000", "CUR8-60"),
]
GUILD_STORE = [
    (1, "CUR12-1", "CUR10-100"),
    (2, "IDLE_EXP_2H-2", "CUR10-60"),
    (3, "CUR5-50", "CUR10-80"),
]

VIP_LEVELS = [
    # vip point  metal  exp   essence godSpeed arena heroSlots maxIdle bounty dungeon
    (0, 0, 1.0, 1.0, 1.0, 2, 5, 0, 43200, 5, 2),
    (1, 100, 1.1, 1.1, 1.05, 3, 6, 5, 43200, 6, 2),
    (2, 500, 1.2, 1.2, 1.1, 4, 7, 10, 57600, 6, 3),
    (3, 1500, 1.3, 1.3, 1.2, 5, 8, 15, 86400, 7, 3),
    (4, 4000, 1.5, 1.5, 1.3, 5, 9, 20, 86400, 8, 4),
    (5, 10000, 1.8, 1.8, 1.5, 6, 10, 30, 172800, 10, 5),
]
HIGHEST_VIP = VIP_LEVELS[-1][0]

TABLES = {
    "BlackMarketConfig": rows("id item price", *BLACK_MARKET),
    "DungeonStoreConfig": rows("id item price", *DUNGEON_STORE),
    "GuildStoreConfig": rows("id item price", *GUILD_STORE),
    "HeroStoreConfig": rows("id item price", *HERO_STORE),

    # Row n is store index n; each paid refresh of a period takes the next price, the last repeats.
    "StoreRefreshConfig": rows(
        "store refreshTime refreshPrice",
        ("blackMarket", "daily", "CUR2-20|CUR2-50|CUR2-100"),
        ("dungeonStore", "weekly", "CUR2-50|CUR2-100"),
        ("heroStore", "weekly", "CUR2-50|CUR2-100"),
        ("guildStore", "weekly", "CUR2-30")),

    # An empty bundleId is an offer sold without the store (posted with an empty receipt).
    "IAPConfig": rows(
        "id bundleId price item timesPurchase conditionBonus bonusReward shop saleOffTag",
        ("ore_small", "emberlode.ore.small", "$0.99", "CUR2-60", 999, "FirstTimeDouble", "CUR2-60", "ShinyOre", 0),
        ("ore_medium", "emberlode.ore.medium", "$4.99", "CUR2-330", 999, "FirstTimeDouble", "CUR2-330", "ShinyOre", 10),
        ("ore_large", "emberlode.ore.large", "$19.99", "CUR2-1400", 999, "FirstTimeDouble", "CUR2-1400", "ShinyOre", 20),
        ("daily_free", "", "Free", "CUR1-5000;CUR12-1", 1, "None", "", "DailyDeal", 0),
        ("daily_pack", "emberlode.deal.daily", "$0.99", "CUR2-100;CUR12-2", 1, "None", "", "DailyDeal", 200),
        ("weekly_pack", "emberlode.deal.weekly", "$4.99", "CUR2-500;CARD_ELITE-1", 1, "None", "", "WeeklyDeal", 300),
        ("monthly_pack", "emberlode.deal.monthly", "$9.99", "CUR2-1200;CARD_LH01-10", 1, "None", "", "MonthlyDeal", 400),
        ("monthly_card", "emberlode.card.monthly", "$4.99", "CUR2-300", 1, "DailyBonus", "CUR2-100", "MonthlyCard", 0),
        ("subscription", "emberlode.subscription", "$9.99", "CUR2-500;CUR11-100", 1, "DaysFree", "CUR2-50", "Subscription", 0),
        ("battle_pass", "emberlode.battlepass", "$9.99", "CUR2-200", 1, "None", "", "BattlePass", 0),
        ("offer_tutorial", "emberlode.offer.tutorial", "$1.99", "CUR2-500;CARD_ELITE-1", 1, "None", "", "TriggerOffer", 500),
        enums={"conditionBonus": "ConditionBonusType", "shop": "ShopType"}),

    "BattlePassConfig": rows(
        "point normalReward premiumReward",
        *[(100 * n, reward(("CUR1", 2000 * n)), reward(("CUR2", 50 + 10 * n), ("CUR12", 1 if n % 3 else 2)))
          for n in range(1, 11)]),

    # Row n is VIP level n.
    "VipConfig": rows(
        "vip point idleMetalShard idleExp idlePowerEssence godSpeed arenaTicket bonusHeroInventory "
        "maxIdleTime totalBountyDaily dungeonTicket",
        *VIP_LEVELS),

    "RewardedAdsConfig": rows("maxPerDay reward adUnitId", (5, "CUR2-20", "sample-rewarded-ad-unit")),

    # A positive duration makes the offer time-limited (seconds).
    "TriggerOfferConfig": rows(
        "id duration trigger conditionValue",
        ("offer_tutorial", 86400.0, "FinishTutorial", 1),
        enums={"trigger": "TriggerOfferType"}),
}
