#!/usr/bin/env python3
"""Writes the sample skill document, data/skills/SkillManager.json, for the sample configuration.

    python3 tools/skillgen/skillgen.py [--config data/config/config.json] [--out data/skills/SkillManager.json]

Every skill id the configuration names gets a skill: each hero's "<id>-A<level>" and "<id>-P<level>"
for every skill level that GameplayConfig's levelActiveSkill and levelPassiveSkill give, the
heroes' skillId and passiveSkillId, each weapon's skillId (active), each armour's skillId list
(passive), and each dungeon boss's skillId and passiveSkillId list. Which design an owner gets is
the table below; an owner missing from it gets a design in turn. The designs are in designs.py.
The status table is built from the statuses the skills use. The run fails when a class of the
skill model is left unused, so that the document keeps covering all of them.
"""

import argparse
import json
import os
import re
import sys

sys.dont_write_bytecode = True  # keep the tool folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import designs  # noqa: E402
from model import (COMPONENTS, CONDITIONS, INSTANCES, PREFIX, STATUS_KINDS, TRIGGERS, Behavior,  # noqa: E402
                   tag)

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# Owner (hero id, weapon or armour family, boss id) -> (active design, passive design).
DESIGNS = {
    "CH01": ("cleave", "bloodlust"),
    "CH02": ("volley", "precision"),
    "CB01": ("stun_slam", "combo"),
    "CB02": ("poison_cloud", "exploit"),
    "CM01": ("shield_wall", "thorns"),
    "CM02": ("chain_bolt", "second_wind"),
    "CI01": ("healing_light", "inspired"),
    "CT01": ("war_cry", "endurance"),
    "EH01": ("soul_link", "opening_guard"),
    "EB01": ("execute", "finisher"),
    "EM01": ("overload", "pain_to_power"),
    "EI01": ("curse", "martyr"),
    "ET01": ("time_warp", "rally"),
    "LH01": ("enthrall", "avenger"),
    "LB01": ("titan_smash", "outnumbered"),
    "LM01": ("hex", "unbreakable"),
    "LI01": ("spirit_form", "last_stand"),
    "LT01": ("execute", "lone_survivor"),
    # Weapons: the main character's active skill, by family.
    "W01": ("cleave", None),
    "W02": ("volley", None),
    "W03": ("shield_wall", None),
    "W04": ("stun_slam", None),
    "W05": ("chain_bolt", None),
    "W06": ("hex", None),
    # Dungeon bosses fight with their designs at the highest level.
    "DB01": ("titan_smash", "retaliate"),
    "DB02": ("poison_cloud", "bloodlust"),
    "DB03": ("overload", "endurance"),
}
# Armour families list one passive per grade: "<family>-P<grade>".
ARMOUR_DESIGNS = {
    "A01": {1: "opening_guard", 2: "thorns", 3: "last_stand"},
    "A02": {1: "cleanse", 2: "second_wind", 3: "outnumbered"},
    "A03": {1: "precision", 2: "avenger", 3: "lone_survivor"},
}
BOSS_LEVEL = 3
# Races by their configuration number, for the hex design.
RACE_NAMES = ["Human", "Beast", "Machine", "Immortal", "Transcended"]

SKILL_ID = re.compile(r"^(?P<owner>.+)-(?P<kind>[AP])(?P<level>\d+)$")


def split_ids(text):
    return [part for part in (text or "").split(";") if part]


def enum_number(value, names):
    return names.index(value) if isinstance(value, str) else value


def collect_ids(config):
    """The ids the configuration names: (active ids, passive ids), each in first-seen order, with
    what names them."""
    active, passive = {}, {}
    gameplay = (config.get("GameplayConfig") or [{}])[0]
    active_levels = len(split_ids(gameplay.get("levelActiveSkill")))
    passive_levels = len(split_ids(gameplay.get("levelPassiveSkill")))
    for hero in config.get("FollowerCharacter", []):
        hero_id = hero["followerId"]
        for level in range(1, max(active_levels, 1) + 1):
            active.setdefault(f"{hero_id}-A{level}", f"hero {hero_id}")
        for level in range(1, passive_levels + 1):
            passive.setdefault(f"{hero_id}-P{level}", f"hero {hero_id}")
        if hero.get("skillId"):
            active.setdefault(hero["skillId"], f"hero {hero_id}")
        if hero.get("passiveSkillId"):
            passive.setdefault(hero["passiveSkillId"], f"hero {hero_id}")
    for item in config.get("EquipmentConfig", []):
        slot = enum_number(item.get("typeEquip", 0), ["Weapon", "Armor", "Headgear", "Trinket"])
        if slot == 0 and item.get("skillId"):
            active.setdefault(item["skillId"], f"weapon {item['equipmentId']}")
        elif slot == 1:
            for skill_id in split_ids(item.get("skillId")):
                passive.setdefault(skill_id, f"armour {item['equipmentId']}")
    for boss in config.get("DungeonBossConfig", []):
        if boss.get("skillId"):
            active.setdefault(boss["skillId"], f"dungeon boss {boss['bossId']}")
        for skill_id in split_ids(boss.get("passiveSkillId")):
            passive.setdefault(skill_id, f"dungeon boss {boss['bossId']}")
    return active, passive


def hero_races(config):
    races = {}
    for row in config.get("FollowerCharacter", []) + config.get("DungeonBossConfig", []):
        owner = row.get("followerId") or row.get("bossId")
        races[owner] = enum_number(row.get("race", 0), RACE_NAMES)
    return races


def choose(skill_id, is_active, turn):
    """The design and level of one skill id."""
    match = SKILL_ID.match(skill_id)
    owner, level = (match["owner"], int(match["level"])) if match else (skill_id, 1)
    if owner.startswith("DB"):
        level = BOSS_LEVEL
    if not is_active and owner in ARMOUR_DESIGNS and level in ARMOUR_DESIGNS[owner]:
        return ARMOUR_DESIGNS[owner][level], level, owner
    chosen = DESIGNS.get(owner, (None, None))[0 if is_active else 1]
    if chosen is None:
        table = designs.ACTIVE if is_active else designs.PASSIVE
        chosen = list(table)[turn % len(table)]
    return chosen, level, owner


def build(config):
    active_ids, passive_ids = collect_ids(config)
    races = hero_races(config)
    document = {"DictActiveSkill": {}, "DictPassiveSkill": {}, "DictStatus": {}}
    for is_active, ids, table, member in ((True, active_ids, designs.ACTIVE, "DictActiveSkill"),
                                          (False, passive_ids, designs.PASSIVE, "DictPassiveSkill")):
        for turn, skill_id in enumerate(ids):
            name, level, owner = choose(skill_id, is_active, turn)
            design = table[name]
            skill = design(level, race=races.get(owner, 0)) if name == "hex" else design(level)
            document[member][skill_id] = {"Id": skill_id, **skill}
    document["DictStatus"] = status_table(document)
    return document


def walk(node):
    if isinstance(node, dict):
        yield node
        for value in node.values():
            yield from walk(value)
    elif isinstance(node, list):
        for value in node:
            yield from walk(value)


def class_of(node):
    return node["$type"][len(PREFIX):-len(", GameAssembly")]


def status_table(document):
    """One entry per status id the skills use; fails when one id is used for different statuses."""
    table = {}
    for node in walk({k: document[k] for k in ("DictActiveSkill", "DictPassiveSkill")}):
        if "IdStatus" not in node:
            continue
        cls = class_of(node)
        components = [c["$type"] for c in node.get("ListComponentStatus", [])]
        entry = {"Id": node["IdStatus"], "Status": STATUS_KINDS.index(cls),
                 "StatusBehavior": node.get("StatusBehavior", Behavior.Positive)}
        if components:
            entry["ListComponent"] = [{"$type": c} for c in components]
        known = table.setdefault(node["IdStatus"], entry)
        if known != entry:
            raise SystemExit(f"status id {node['IdStatus']!r} is used for different statuses: {known} and {entry}")
    return dict(sorted(table.items()))


def check_coverage(document):
    used = {class_of(node) for node in walk(document) if "$type" in node}
    missing = [cls for cls in CONDITIONS + INSTANCES + TRIGGERS + STATUS_KINDS + COMPONENTS if cls not in used]
    if missing:
        raise SystemExit("the sample document leaves these classes unused: " + ", ".join(missing))


def dump(value, indent=0, lead=0, width=110):
    """JSON with small objects and lists on one line, larger ones spread one member per line.
    `lead` is the width of what precedes the value on its first line."""
    one_line = json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
    if indent + lead + len(one_line) <= width or not isinstance(value, (dict, list)) or not value:
        return one_line
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + dump(v, indent + 2, 0, width) for v in value]
    else:
        items = []
        for k, v in value.items():
            key = json.dumps(k, ensure_ascii=False) + ": "
            items.append(pad + key + dump(v, indent + 2, len(key), width))
    opening, closing = ("[", "]") if isinstance(value, list) else ("{", "}")
    return opening + "\n" + ",\n".join(items) + "\n" + " " * indent + closing


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--config", default=os.path.join(ROOT, "data", "config", "config.json"))
    parser.add_argument("--out", default=os.path.join(ROOT, "data", "skills", "SkillManager.json"))
    args = parser.parse_args()
    with open(args.config, encoding="utf-8") as f:
        config = json.load(f)
    document = build(config)
    check_coverage(document)
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(dump(document) + "\n")
    print(f"{args.out}: {len(document['DictActiveSkill'])} active skills, "
          f"{len(document['DictPassiveSkill'])} passive skills, {len(document['DictStatus'])} statuses")


if __name__ == "__main__":
    main()
