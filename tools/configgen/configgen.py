#!/usr/bin/env python3
"""Writes the sample configuration document, data/config/config.json, from the tables of this
folder, the list of skill ids that the document makes the client look up,
data/config/skill-ids.json, and the sample localisation document with a text for every key the
configuration makes the client look up, data/texts/LocalizationConfig.json (texts.py).

The tables live in one module per group (heroes, equipment, campaign, summon, store, quests). Edit
them there and run this script; commit both the tables and the written files. The test
model_config_tests reads the written document and checks that every id it names exists;
test_model_texts checks that every key it makes the client look up has a text.

Usage: tools/configgen/configgen.py [--check]
  --check  write nothing; fail when the committed files differ from what the tables give.
"""

import json
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source folder free of caches

import campaign  # noqa: E402
import equipment
import heroes
import quests
import store
import summon
import texts

# The 67 tables in the document's order.
ORDER = [
    "EquipmentConfig", "TypeWeaponConfig", "EquipmentLvlUpCostConfig", "EquipmentMaxLvlConfig",
    "DailyQuestConfig", "WeeklyQuestConfig", "DailyQuestReward", "WeeklyQuestReward",
    "CampaignQuestConfig", "WorldMapConfig", "EnvironmentConfig", "AccountConfig", "GameplayConfig",
    "ItemConfig", "FollowerCharacter", "LevelUpCost", "LevelLimit", "StarLimit", "TeamBuff",
    "StarWeight", "GachaConstant", "GachaReward", "NormalDropRate", "GachaCost", "GachaRewardLoop",
    "CustomizeColor", "TattooColor", "MainCharacter", "FastRewardConfig", "ConsumableItemConfig",
    "FriendDropRate", "TotemSlotCost", "TowerConfig", "OpenTowerConfig", "BountyConfig",
    "FeatureConstant", "DungeonDateConfig", "DungeonBossConfig", "DungeonRewardConfig",
    "DungeonConstant", "BlackMarketConfig", "DungeonStoreConfig", "GuildStoreConfig",
    "HeroStoreConfig", "StoreRefreshConfig", "UnlockConfig", "StarUpgradeConfig",
    "SpecialStarUpgradeConfig", "BountyBoardLevel", "StageProgression", "HumanProgression",
    "BeastProgression", "MachineProgression", "RacePoint", "SevenDaysLoginConfig",
    "IntroTutorialConfig", "BanWords", "WishlistDefault", "StageTriggerTutorialConfig", "IAPConfig",
    "BattlePassConfig", "VipConfig", "RewardedAdsConfig", "MailboxConfig", "HyperLink",
    "TriggerOfferConfig", "NotificationConfig",
]

GROUPS = [heroes, equipment, campaign, summon, store, quests]


def collect_tables():
    tables = {}
    for group in GROUPS:
        for name, table in group.TABLES.items():
            if name in tables:
                raise SystemExit(f"configgen: table {name} is defined twice")
            tables[name] = table
    missing = [name for name in ORDER if name not in tables]
    extra = [name for name in tables if name not in ORDER]
    if missing or extra:
        raise SystemExit(f"configgen: missing tables {missing}, unknown tables {extra}")
    return tables


def document_text(tables):
    """One table per member, one row per line, so that a change shows as a small diff."""
    lines = ["{"]
    for t, name in enumerate(ORDER):
        rows = tables[name]
        tail = "," if t + 1 < len(ORDER) else ""
        if not rows:
            lines.append(f'  "{name}": []{tail}')
            continue
        lines.append(f'  "{name}": [')
        for r, row in enumerate(rows):
            comma = "," if r + 1 < len(rows) else ""
            lines.append("    " + json.dumps(row, ensure_ascii=False, separators=(", ", ": ")) + comma)
        lines.append(f"  ]{tail}")
    lines.append("}")
    return "\n".join(lines) + "\n"


def skill_list_text():
    """Skill ids by kind, each with the row that names it. Hero skills of every level are listed;
    the client falls back to level 1 when a higher level is missing."""
    active, passive = {}, {}
    for group in GROUPS:
        for skill_id, kind, owner in getattr(group, "skill_ids", lambda: [])():
            target = active if kind == "active" else passive
            target.setdefault(skill_id, owner)
    return json.dumps({"active": dict(sorted(active.items())), "passive": dict(sorted(passive.items()))},
                      indent=2, ensure_ascii=False) + "\n"


def texts_text(tables):
    """One text row per line, like the configuration document."""
    rows = texts.document(tables)["LocalizationConfigData"]
    lines = ['{', ' "LocalizationConfigData": [']
    for r, row in enumerate(rows):
        comma = "," if r + 1 < len(rows) else ""
        lines.append("  " + json.dumps(row, ensure_ascii=False, separators=(", ", ": ")) + comma)
    lines += [" ]", "}"]
    return "\n".join(lines) + "\n"


def main(argv):
    root = Path(__file__).resolve().parents[2]
    tables = collect_tables()
    outputs = {
        root / "data/config/config.json": document_text(tables),
        root / "data/config/skill-ids.json": skill_list_text(),
        root / "data/texts/LocalizationConfig.json": texts_text(tables),
    }
    if "--check" in argv:
        stale = [str(p.relative_to(root)) for p, text in outputs.items()
                 if not p.exists() or p.read_text(encoding="utf-8") != text]
        if stale:
            print("configgen: out of date, run tools/configgen/configgen.py: " + ", ".join(stale))
            return 1
        return 0
    for path, text in outputs.items():
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")
        print(f"configgen: wrote {path.relative_to(root)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
