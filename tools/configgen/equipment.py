"""Equipment and item tables: equipment kinds, weapon timings, level costs and caps, items and
consumables."""

from common import rows

GRADE_RARITY = {1: "Common", 2: "Uncommon", 3: "Rare"}
GRADES = (1, 2, 3)

# Weapon families: prefix, weapon kind. A weapon's skill is the main character's active skill
# "<prefix>-A<grade>". The creation screen's classes start with W0101 (warrior), W0201 (ranger)
# and W0501 (mage).
WEAPONS = [("W01", "GreatSword"), ("W02", "Bow"), ("W03", "Shield"), ("W04", "TwinBlades"),
           ("W05", "Staff"), ("W06", "Voodoo")]
# Armour families; an armour lists the main character's passive skills "<prefix>-P<n>".
ARMOURS = ["A01", "A02", "A03"]
# Headgear families and the race the main character takes while wearing one.
HEADGEAR = [("H01", "Human"), ("H02", "Beast"), ("H03", "Machine")]
TRINKETS = ["T01", "T02"]


def armour_skills(prefix, grade):
    # The best armour of a family carries two passives.
    if grade == 3:
        return f"{prefix}-P3;{prefix}-P1"
    return f"{prefix}-P{grade}"


# Every stat value is a fraction: the growth rule multiplies the stat by (1 + value), so 0.2 is +20 %.
def equipment_rows():
    out = []
    for prefix, kind in WEAPONS:
        for g in GRADES:
            out.append((f"{prefix}{g:02d}", "Weapon", kind, GRADE_RARITY[g],
                        f"Attack-{0.2 * g:.1f};Critical-{0.02 * g:.2f}", f"{prefix}-A{g}",
                        f"Attack-{0.02 * g:.2f}", "Human"))
    for prefix in ARMOURS:
        for g in GRADES:
            out.append((f"{prefix}{g:02d}", "Armor", "GreatSword", GRADE_RARITY[g],
                        f"Defense-{0.15 * g:.2f};Hp-{0.05 * g:.2f}", armour_skills(prefix, g),
                        f"Defense-{0.02 * g:.2f};Hp-{0.005 * g:.3f}", "Human"))
    for prefix, race in HEADGEAR:
        for g in GRADES:
            out.append((f"{prefix}{g:02d}", "Headgear", "GreatSword", GRADE_RARITY[g],
                        f"Hp-{0.04 * g:.2f};Defense-{0.05 * g:.2f}", "", f"Defense-{0.01 * g:.2f}", race))
    for prefix in TRINKETS:
        for g in GRADES:
            out.append((f"{prefix}{g:02d}", "Trinket", "GreatSword", GRADE_RARITY[g],
                        f"Critical-{0.01 * g:.2f};CriticalDamage-{0.1 * g:.1f}", "",
                        f"CriticalDamage-{0.01 * g:.2f}", "Human"))
    return out


MAX_LEVELS = [("Common", 10), ("Uncommon", 15), ("Rare", 20), ("Epic", 25), ("Legendary", 30),
              ("Relic", 35), ("Ascendant", 40)]
HIGHEST_EQUIPMENT_LEVEL = max(level for _, level in MAX_LEVELS)

# Currencies. CUR3 is the account experience, CUR11 the VIP points, CUR2 the premium currency.
CURRENCIES = [
    ("CUR1", "White"),    # metal shards, the common coin
    ("CUR2", "Purple"),   # shiny ore, the premium currency
    ("CUR3", "Blue"),     # account experience
    ("CUR5", "Green"),    # totem points
    ("CUR6", "Blue"),     # power essence
    ("CUR8", "Yellow"),   # hero coins (hero store, retire)
    ("CUR9", "Purple"),   # dungeon coins (dungeon store)
    ("CUR10", "Green"),   # guild coins (guild store)
    ("CUR11", "Red"),     # VIP points
    ("CUR12", "Yellow"),  # summon scrolls
]

#              item id           rarity     kind              uses  detail
CONSUMABLES = [
    ("CARD_COMMON", "Green", "HeroCard", 1, None),          # a random common hero
    ("CARD_ELITE", "Purple", "HeroCard", 1, None),          # a random elite hero
    ("CARD_LH01", "Legendary", "UniqueHeroCard", 30, "LH01"),  # shards of one legendary hero
    ("CARD_LB01", "Legendary", "UniqueHeroCard", 30, "LB01"),
    ("IDLE_GOLD_2H", "Blue", "IdleReward", 1, "CUR1-2"),      # two hours of idle coins
    ("IDLE_EXP_2H", "Blue", "IdleReward", 1, "CUR3-2"),
    ("IDLE_ESSENCE_8H", "Purple", "IdleReward", 1, "CUR6-8"),
    ("CHEST_EQUIP", "Blue", "EquipmentChest", 1, None),     # a random piece of equipment
]

TABLES = {
    "EquipmentConfig": rows(
        "equipmentId typeEquip typeWeapon rarity listStats skillId statPerLevel race",
        *equipment_rows(),
        enums={"typeEquip": "EquipType", "typeWeapon": "WeaponType", "rarity": "RarityEquipment",
               "race": "RaceCharacterType"}),

    "TypeWeaponConfig": rows(
        "typeWeapon projectileSpeed delayAttack attackTime attackDealDmgTime skillAnimTime attackType "
        "skillType",
        ("GreatSword", -1.0, 1.3, 0.9, 0.5, 1.6, "Slash", "Physic"),
        ("Bow", 15.0, 1.1, 0.8, 0.45, 1.4, "Pierce", "Physic"),
        ("Shield", -1.0, 1.5, 1.0, 0.55, 1.5, "Blunt", "Physic"),
        ("TwinBlades", -1.0, 0.9, 0.6, 0.3, 1.3, "Slash", "Physic"),
        ("Staff", 12.0, 1.4, 0.9, 0.5, 1.7, "Magic", "Magic"),
        ("Voodoo", 10.0, 1.4, 0.9, 0.5, 1.8, "Magic", "Effect"),
        enums={"typeWeapon": "WeaponType", "attackType": "TypeAttack", "skillType": "TypeAttack"}),

    # Row n is level n, from level 0.
    "EquipmentLvlUpCostConfig": rows(
        "level cost",
        *[(level, f"CUR1-{100 + 50 * level}") for level in range(0, HIGHEST_EQUIPMENT_LEVEL + 1)]),

    "EquipmentMaxLvlConfig": rows(
        "rarity maxLevel", *MAX_LEVELS, enums={"rarity": "RarityEquipment"}),

    "ItemConfig": rows(
        "itemId typeItem rarity",
        *[(item, "Currency", rarity) for item, rarity in CURRENCIES],
        *[(item, "Consumable", rarity) for item, rarity, _, _, _ in CONSUMABLES],
        enums={"typeItem": "ItemType", "rarity": "RarityItem"}),

    "ConsumableItemConfig": rows(
        "itemId requireQuantity typeConsumableItem rewardDetail",
        *[(item, uses, kind, detail) for item, _, kind, uses, detail in CONSUMABLES],
        enums={"typeConsumableItem": "ConsumableItemType"}),
}


def skill_ids():
    for prefix, _ in WEAPONS:
        for g in GRADES:
            yield f"{prefix}-A{g}", "active", f"main character with weapon {prefix}{g:02d}"
    for prefix in ARMOURS:
        for g in GRADES:
            yield f"{prefix}-P{g}", "passive", f"main character with armour {prefix}{g:02d}"
