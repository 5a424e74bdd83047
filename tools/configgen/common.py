"""Helpers shared by the table modules: readable row tables and the enumerations of the columns.

A table is written as a header line of column names and one tuple per row, in the order the
client sees the rows. Enumeration columns hold member names here; the writer turns them into the
members' numbers, which is the document's usual form.
"""

ENUMS = {
    "RaceCharacterType": ["Human", "Beast", "Machine", "Immortal", "Transcended"],
    "RarityCharacter": ["Common", "Elite", "Legendary"],
    "RarityEquipment": ["Common", "Uncommon", "Rare", "Epic", "Legendary", "Relic", "Ascendant"],
    "RarityItem": ["White", "Green", "Blue", "Purple", "Yellow", "Red", "Colorful", "Elite", "Legendary"],
    "EquipType": ["Weapon", "Armor", "Headgear", "Trinket"],
    "WeaponType": ["GreatSword", "Bow", "Shield", "TwinBlades", "Staff", "Voodoo"],
    "TypeAttack": ["Slash", "Blunt", "Pierce", "Magic", "Physic", "Effect", "Special"],
    "Sex": ["Male", "Female"],
    "ItemType": ["Currency", "Consumable"],
    "ConsumableItemType": ["HeroCard", "IdleReward", "UniqueHeroCard", "EquipmentChest"],
    "TypeCustomizeColor": ["SkinColor", "EyeColor", "HairColor"],
    "TeamBuffCondition": ["SameRace", "Transcended", "FullHouse"],
    "StarUpgradeRequireType": ["SameId", "SameRace"],
    "QuestType": ["CollectLoot", "ChallengeBoss", "LevelUpHero", "LevelUpEquipment", "UseFastReward",
                  "SummonHero", "AscendHero", "StartTowerBattle", "EndDungeonBattle", "StartBountyQuest",
                  "PurchaseFromStore", "PurchaseFromDungeonStore", "WinTowerBattle", "ForgeEquipment",
                  "StartArenaBattle"],
    "CampaignQuestType": ["CompleteStage", "CompleteArena", "ReachHeroLevel", "ReachPlayerLevel",
                          "ReachVIPLevel"],
    "ShopType": ["ShinyOre", "DailyDeal", "WeeklyDeal", "MonthlyDeal", "MonthlyCard", "Subscription",
                 "BattlePass", "TriggerOffer"],
    "ConditionBonusType": ["None", "FirstTimeDouble", "DailyBonus", "DaysFree"],
    "TriggerOfferType": ["FinishTutorial"],
}


def rows(header, *data, enums=None):
    """Rows of one table: `header` names the columns in document order, each tuple gives one row.
    `enums` maps an enumeration column to its enumeration; its names become numbers. A value of
    None leaves the column out of the row (the reader keeps the column's zero value)."""
    columns = header.split()
    enums = enums or {}
    for column in enums:
        if column not in columns:
            raise ValueError(f"enumeration column {column!r} is not in the header {header!r}")
    out = []
    for values in data:
        if len(values) != len(columns):
            raise ValueError(f"row {values!r} has {len(values)} values for the columns {columns}")
        row = {}
        for column, value in zip(columns, values):
            if value is None:
                continue
            if column in enums:
                members = ENUMS[enums[column]]
                if value not in members:
                    raise ValueError(f"{value!r} is no member of {enums[column]}")
                value = members.index(value)
            row[column] = value
        out.append(row)
    return out


def reward(*entries):
    """A reward string: pairs of item id and amount, "CUR1-500;CUR2-10"."""
    return ";".join(f"{item}-{amount}" for item, amount in entries)
