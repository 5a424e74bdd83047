"""Quest, tutorial, unlock and client tables: daily, weekly and campaign quests, the intro and
feature tutorials, feature unlocks, the leaderboard progressions and the client's small settings."""

from common import reward, rows
from store import HIGHEST_VIP

# Area-stage id (area x 1000 + stage) from which each feature is open. The features with a stage
# tutorial (gacha, dungeon, bounty, totem, generalTower, raceTower, godspeed) need distinct stages.
UNLOCKS = [
    ("battleSpeedx2", 1002),
    ("godspeed", 1002),
    ("mode", 1003),
    ("gacha", 1004),
    ("blacksmith", 1005),
    ("totem", 1006),
    ("camp", 1007),
    ("starUpgrade", 1007),
    ("dungeon", 1008),
    ("bounty", 1009),
    ("dungeonStore", 1009),
    ("generalTower", 2002),
    ("heroStore", 2003),
    ("raceTower", 2004),
    ("wallOfHonor", 2005),
    ("arena", 2006),
]

# Steps of the feature tutorials (and of the currency tutorial "dungeonCoin"); every step
# highlights a control.
FEATURE_STEPS = [("gacha", 4), ("dungeon", 4), ("bounty", 4), ("totem", 4), ("generalTower", 5),
                 ("raceTower", 5), ("godspeed", 2), ("dungeonCoin", 4)]

# The intro: part x 1000 + step. Steps that highlight a control wait for it (buttonFocus).
GUIDE = "Guide"
COMMANDER = "Commander"
INTRO = [
    # partId speaker   position buttonFocus
    (1001, GUIDE, 0, False),
    (1002, GUIDE, 0, False),
    (1003, COMMANDER, 1, False),
    (1004, COMMANDER, 1, False),
    (1005, GUIDE, 0, False),    # the greeting; always pauses
    (2001, GUIDE, 0, False),
    (2002, GUIDE, 0, False),
    (2003, COMMANDER, 1, False),
    (3001, GUIDE, 0, True),     # idle tab
    (3002, GUIDE, 0, True),     # first hero card of the lobby
    (3003, GUIDE, 0, True),     # second hero card
    (3004, GUIDE, 0, True),     # battle button
    (3005, COMMANDER, 1, True), # close the boss result
    (4001, GUIDE, 0, True),     # idle loot button
    (4002, GUIDE, 0, True),     # collect button
    (5001, GUIDE, 0, True),     # formation tab
    (5002, GUIDE, 0, True),     # the main character's card
    (5003, GUIDE, 0, True),     # level-up button
    (5004, GUIDE, 0, True),     # back button
    (5005, GUIDE, 0, True),     # idle tab
    (6001, COMMANDER, 1, True), # idle tab
    (6002, COMMANDER, 1, True), # battle button
    (6003, COMMANDER, 1, True), # skill button
]

DAILY_QUESTS = [
    (1, "CollectLoot", 1, 20),
    (2, "ChallengeBoss", 1, 20),
    (3, "LevelUpHero", 1, 20),
    (4, "UseFastReward", 1, 20),
    (5, "SummonHero", 1, 20),
    (6, "StartBountyQuest", 1, 20),
    (7, "PurchaseFromStore", 1, 20),
    (8, "EndDungeonBattle", 1, 20),
]
WEEKLY_QUESTS = [
    (1, "CollectLoot", 20, 20),
    (2, "ChallengeBoss", 10, 20),
    (3, "SummonHero", 10, 20),
    (4, "StartTowerBattle", 5, 20),
    (5, "WinTowerBattle", 3, 20),
    (6, "ForgeEquipment", 3, 20),
]

TABLES = {
    "DailyQuestConfig": rows("id type requireNumber point", *DAILY_QUESTS, enums={"type": "QuestType"}),
    "WeeklyQuestConfig": rows("id type requireNumber point", *WEEKLY_QUESTS, enums={"type": "QuestType"}),

    # Row n is chest n.
    "DailyQuestReward": rows(
        "requirePoint reward",
        (20, reward(("CUR1", 3000))),
        (40, reward(("CUR12", 1))),
        (60, reward(("CUR6", 500))),
        (80, reward(("CUR2", 50))),
        (100, reward(("CARD_COMMON", 1), ("CUR2", 50)))),
    "WeeklyQuestReward": rows(
        "requirePoint reward",
        (20, reward(("CUR1", 20000))),
        (40, reward(("CUR12", 3))),
        (60, reward(("CUR2", 150))),
        (80, reward(("IDLE_ESSENCE_8H", 2))),
        (100, reward(("CARD_ELITE", 1), ("CUR2", 200)))),

    # Each campaign type is a chain in document order; ReachVIPLevel has one row per VIP level.
    "CampaignQuestConfig": rows(
        "campaignQuestId typeCampaign requireNumber reward",
        ("CS01", "CompleteStage", 1003, reward(("CUR1", 2000))),
        ("CS02", "CompleteStage", 1005, reward(("CUR2", 50))),
        ("CS03", "CompleteStage", 1010, reward(("CUR12", 2))),
        ("CS04", "CompleteStage", 2005, reward(("CUR2", 100))),
        ("CS05", "CompleteStage", 2010, reward(("CARD_ELITE", 1))),
        ("CA01", "CompleteArena", 1001, reward(("CUR2", 30))),
        ("CA02", "CompleteArena", 1002, reward(("CUR2", 60))),
        ("RH01", "ReachHeroLevel", 10, reward(("CUR1", 5000))),
        ("RH02", "ReachHeroLevel", 20, reward(("CUR6", 1000))),
        ("RH03", "ReachHeroLevel", 40, reward(("CUR2", 100))),
        ("RP01", "ReachPlayerLevel", 5, reward(("CUR1", 3000))),
        ("RP02", "ReachPlayerLevel", 10, reward(("CUR12", 1))),
        ("RP03", "ReachPlayerLevel", 20, reward(("CUR2", 150))),
        *[(f"RV{v:02d}", "ReachVIPLevel", v, reward(("CUR2", 100 * v))) for v in range(1, HIGHEST_VIP + 1)],
        enums={"typeCampaign": "CampaignQuestType"}),

    "IntroTutorialConfig": rows(
        "partId characterId avatarPosition message buttonFocus",
        *[(part, speaker, side, f"TUTORIAL_INTRO_{part}", focus) for part, speaker, side, focus in INTRO]),

    "StageTriggerTutorialConfig": rows(
        "featurePartId characterId avatarPosition message buttonFocus",
        *[(f"{feature}-{step}", GUIDE, 0, f"TUTORIAL_{feature.upper()}_{step}", True)
          for feature, steps in FEATURE_STEPS for step in range(steps)]),

    "UnlockConfig": rows("feature require", *UNLOCKS),

    # Row n is reward step n of each leaderboard progression.
    "StageProgression": rows(
        "stage reward",
        (1005, reward(("CUR2", 50))),
        (1010, reward(("CUR2", 100))),
        (2005, reward(("CUR2", 150))),
        (2010, reward(("CUR2", 200)))),
    "HumanProgression": rows(
        "score reward", (10, reward(("CUR2", 20))), (50, reward(("CUR2", 50))), (200, reward(("CARD_ELITE", 1)))),
    "BeastProgression": rows(
        "score reward", (10, reward(("CUR2", 20))), (50, reward(("CUR2", 50))), (200, reward(("CARD_ELITE", 1)))),
    "MachineProgression": rows(
        "score reward", (10, reward(("CUR2", 20))), (50, reward(("CUR2", 50))), (200, reward(("CARD_ELITE", 1)))),

    "NotificationConfig": rows(
        "id afterAppCloseSecond text",
        (1, 7200, "Your heroes have gathered loot. Come back and collect it!"),
        (2, 43200, "Your idle chest is full."),
        (3, 86400, "The dungeon boss is waiting for you.")),

    "MailboxConfig": rows("displayLimit autoReload readUpdate deleteUpdate claimUpdate", (30, 60.0, 10.0, 1.0, 1.0)),

    "HyperLink": rows(
        "platform link",
        ("facebook", "https://example.com/emberlode/facebook"),
        ("discord", "https://example.com/emberlode/discord"),
        ("instagram", "https://example.com/emberlode/instagram"),
        ("twitter", "https://example.com/emberlode/twitter"),
        ("youtube", "https://example.com/emberlode/youtube"),
        ("termofservice", "https://example.com/emberlode/terms")),

    "BanWords": rows("word", ("admin",), ("moderator",), ("gamemaster",), ("Admin",)),
}
