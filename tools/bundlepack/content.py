"""The sample content: one function per bundle, each returning the bundle's description.

A description is the JSON body of a bundle file (its layout is documented in
platform/assets/AssetBundle.h): textures, sprites, atlases, clips, sounds, controllers, overrides,
object templates and scenes. Component entries name their kind ("type") and their authored fields;
fields that hold assets name assets of the same bundle.
"""

import json
from pathlib import Path

# The heroes of the sample configuration (data/config/config.json, FollowerCharacter).
HEROES = ["CH01", "CH02", "CB01", "CB02", "CM01", "CM02", "CI01", "CT01", "EH01", "EB01", "EM01",
          "EI01", "ET01", "LH01", "LB01", "LM01", "LI01", "LT01"]
# Heroes that shoot: their normal attack flies a projectile.
SHOOTERS = {"CH02", "CM02", "EM01", "LM01"}
CURRENCIES = ["CUR1", "CUR2", "CUR3", "CUR5", "CUR6", "CUR8", "CUR9", "CUR10", "CUR11", "CUR12"]
ITEMS = ["CARD_COMMON", "CARD_ELITE", "CARD_LH01", "CARD_LB01", "IDLE_GOLD_2H", "IDLE_EXP_2H",
         "IDLE_ESSENCE_8H", "CHEST_EQUIP"]
WEAPONS = ["W0101", "W0102", "W0103", "W0201", "W0202", "W0203", "W0301", "W0302", "W0303", "W0401",
           "W0402", "W0403"]
RACES = ["Human", "Beast", "Machine", "Immortal", "Transcended"]
ENVIRONMENTS = ["ENV_FOREST", "ENV_DESERT"]

CARD_W, CARD_H = 256, 306  # a hero card picture
ICON = 128                 # an item or skill icon


def grid(names, texture, width, height, columns, prefix=""):
    """Sprites laid out on a texture in rows, from its lower-left corner."""
    sprites = []
    for i, name in enumerate(names):
        x = (i % columns) * width
        y = (i // columns) * height
        sprites.append({"name": prefix + name, "texture": texture, "rect": [x, y, width, height]})
    return sprites


def hero_controller(name):
    return {
        "name": name,
        "parameters": [
            {"name": "IsRun", "type": "Bool"},
            {"name": "TriggerAttack", "type": "Trigger"},
            {"name": "TriggerSkill", "type": "Trigger"},
            {"name": "TriggerDie", "type": "Trigger"},
        ],
        "states": [
            {"name": "idle", "clip": "idle"},
            {"name": "run", "clip": "run"},
            {"name": "attack", "clip": "attack"},
            {"name": "skill", "clip": "skill"},
            {"name": "die", "clip": "die"},
        ],
        "defaultState": "idle",
        "transitions": [
            {"from": "idle", "to": "run", "conditions": [{"mode": "If", "parameter": "IsRun"}]},
            {"from": "run", "to": "idle", "conditions": [{"mode": "IfNot", "parameter": "IsRun"}]},
            {"to": "attack", "conditions": [{"mode": "If", "parameter": "TriggerAttack"}]},
            {"to": "skill", "conditions": [{"mode": "If", "parameter": "TriggerSkill"}]},
            {"to": "die", "conditions": [{"mode": "If", "parameter": "TriggerDie"}]},
            {"from": "attack", "to": "idle", "exitTime": 1},
            {"from": "skill", "to": "idle", "exitTime": 1},
        ],
    }


HERO_CLIPS = [
    {"name": "idle", "length": 1.6, "loop": True},
    {"name": "run", "length": 0.8, "loop": True},
    {"name": "attack", "length": 0.9},
    {"name": "skill", "length": 1.8},
    {"name": "die", "length": 1.2},
]


def effect(name, duration, lifetime=None):
    """An effect template: ends by itself after `duration` seconds, or runs until stopped (None)."""
    ending = ({"DestroyObjectFunction": "CustomDuration", "CustomDuration": duration}
              if duration is not None else {"DestroyObjectFunction": "Dev"})
    return {
        "name": name,
        "active": False,
        "components": [
            dict({"type": "EffectObject"}, **ending),
            {"type": "ParticleSystem", "duration": duration if duration is not None else 1.0,
             "loop": duration is None, "startLifetime": lifetime if lifetime is not None else 0.5},
        ],
    }


def projectile(name):
    return {
        "name": name,
        "active": False,
        "children": [
            {"name": "Model"},
            {"name": "Trail", "components": [{"type": "ParticleSystem", "duration": 0.4, "loop": True}]},
        ],
    }


def locators():
    return [{"name": name} for name in ("LocatorTopPoint", "LocatorHitPoint", "LocatorLeftHand",
                                        "LocatorRightHand", "LocatorExtraPoint")]


def hero_bundle(hero):
    prefix = "FX_" + hero
    attack_hit = prefix + "_Hit"
    skill_begin = prefix + "_SkillStart"
    skill_hit = prefix + "_SkillHit"
    objects = [effect(attack_hit, 0.5), effect(skill_begin, 0.8), effect(skill_hit, 1.0, 0.8)]
    if hero in SHOOTERS:
        arrow = "PJ_" + hero + "_Shot"
        objects.append(projectile(arrow))
        attack_stage = {"ProjectileConfigs": [{"ProjectilePrefab": arrow,
                                               "ParticlePlay": {"ParticlePrefab": attack_hit}}]}
    else:
        attack_stage = {"ParticlePlay": {"ParticlePrefab": attack_hit}}
    model = {
        "name": "PRB_" + hero,
        "scale": [1, 1, 1],
        "components": [
            {"type": "Character3DModel",
             "CurrentNormalAttackConfig": {"HitFxGroups": [attack_stage]},
             "CurrentSkillViewConfig": {
                 "BeginFxGroups": [{"ParticlePlay": [{"ParticlePrefab": skill_begin}]}],
                 "HitFxGroups": [{"ParticlePlay": {"ParticlePrefab": skill_hit}}]}},
            {"type": "Animator", "controller": "Hero"},
        ],
        "children": locators(),
    }
    return {
        "name": "heroes/" + hero.lower(),
        "clips": HERO_CLIPS,
        "controllers": [hero_controller("Hero")],
        "objects": [model] + objects,
    }


def icons_bundle():
    hero_cards = HEROES + ["Main_W01", "Main_W02", "Main_W03", "Main_W04"]
    skills = sorted({hero + "-A" for hero in HEROES} | {"B01-1", "B02-1"})
    sprites = (grid(hero_cards, "atlas_character", CARD_W, CARD_H, 8)
               + grid(hero_cards, "atlas_character_big", 512, 612, 4, "char_big_")
               + grid(CURRENCIES + ITEMS + WEAPONS + ["Race_" + race for race in RACES], "atlas_item",
                      ICON, ICON, 16)
               + grid(skills, "atlas_skill", ICON, ICON, 16))
    atlas = lambda name, texture: {"name": name, "sprites": [s["name"] for s in sprites
                                                              if s["texture"] == texture]}
    return {
        "name": "icons",
        "textures": [
            {"name": "atlas_character", "width": 2048, "height": 1024},
            {"name": "atlas_character_big", "width": 2048, "height": 4096},
            {"name": "atlas_item", "width": 2048, "height": 512},
            {"name": "atlas_skill", "width": 2048, "height": 256},
        ],
        "sprites": sprites,
        "atlases": [atlas("characterAtlas", "atlas_character"),
                    atlas("characterAtlasBig", "atlas_character_big"),
                    atlas("itemAtlas", "atlas_item"),
                    atlas("skillAtlas", "atlas_skill")],
        "objects": [{
            "name": "IconManager",
            "components": [{"type": "IconManager", "characterAtlas": "characterAtlas",
                            "characterAtlasBig": "characterAtlasBig", "itemAtlas": "itemAtlas",
                            "skillAtlas": "skillAtlas"}],
        }],
    }


def main_character_bundle():
    objects = [{
        "name": "PRB_base",
        "components": [{"type": "Character3DModel"}, {"type": "Animator", "controller": "MainCharacter"}],
        "children": locators(),
    }]
    overrides = []
    textures = []
    for sex in ("M", "F"):
        for hair in ("01", "02"):
            objects.append({"name": f"PRB_{sex}_HR{hair}"})
        objects.append({"name": f"PRB_{sex}_F01"})
        for weapon in ("W0101", "W0201", "W0301", "W0401"):
            hit = f"FX_{sex}_{weapon}_Hit"
            objects.append(effect(hit, 0.5))
            objects.append({"name": f"PRB_{sex}_{weapon}",
                            "components": [{"type": "Weapon3DModel"}],
                            "children": [{"name": "LocatorWeaponPoint"}]})
        for kind in ("W01", "W02", "W03", "W04"):
            overrides.append({"name": f"Override_{sex}_{kind}", "controller": "MainCharacter",
                              "clips": {"attack": f"attack_{kind}", "skill": f"skill_{kind}"}})
            objects.append({"name": f"PRB_{sex}_anim_{kind}",
                            "components": [{"type": "AnimatorData",
                                            "AnimatorOverride": f"Override_{sex}_{kind}"}]})
    for tattoo in ("01", "02", "03"):
        textures.append({"name": f"tattoo_{tattoo}", "width": 512, "height": 512})
        objects.append({"name": f"PRB_TT{tattoo}",
                        "components": [{"type": "TattooTexture", "Texture": f"tattoo_{tattoo}"}]})
    clips = list(HERO_CLIPS)
    for kind in ("W01", "W02", "W03", "W04"):
        clips += [{"name": f"attack_{kind}", "length": 0.9}, {"name": f"skill_{kind}", "length": 1.8}]
    return {
        "name": "maincharacter",
        "textures": textures,
        "clips": clips,
        "controllers": [hero_controller("MainCharacter")],
        "overrides": overrides,
        "objects": objects,
    }


def world_map_bundle():
    areas = [{"name": f"Area_{area}", "position": [area * 40.0, 0, 0],
              "children": [{"name": "Flag"}, {"name": "Label", "ui": True,
                                              "components": [{"type": "Text", "text": f"Area {area}"}]}]}
             for area in (1, 2, 3)]
    return {
        "name": "worldmap",
        "scenes": [{"path": "s_worldMap", "roots": [
            {"name": "WorldMap", "children": areas},
            {"name": "WorldMapCanvas", "ui": True,
             "components": [{"type": "Canvas", "sortingOrder": 5}, {"type": "GraphicRaycaster"}]},
        ]}],
    }


def environment_bundle(environment):
    return {
        "name": "environments/" + environment.lower(),
        "scenes": [{"path": environment, "roots": [
            {"name": environment, "children": [{"name": "Ground"}, {"name": "Road"},
                                               {"name": "Props", "children": [{"name": "Tree"}]}]},
        ]}],
    }


def skill_document_statuses():
    """The statuses of the sample skill document (data/skills/SkillManager.json), in its order."""
    path = Path(__file__).resolve().parents[2] / "data" / "skills" / "SkillManager.json"
    return list(json.loads(path.read_text(encoding="utf-8"))["DictStatus"].values())


def status_bundle():
    """The status effect registry: per status of the skill document a looping effect and an icon,
    and the one-shot effects of healing and dying."""
    statuses = skill_document_statuses()
    objects = []
    entries = []
    sprites = []
    for i, status in enumerate(statuses):
        negative = status.get("StatusBehavior", 0) != 0
        loop = "FX_Status_" + status["Id"]
        objects.append(effect(loop, None))
        sprites.append({"name": "status_" + status["Id"], "texture": "atlas_status",
                        "rect": [(i % 16) * 64, (i // 16) * 64, 64, 64]})
        entries.append({"Id": status["Id"], "LoopPrefab": loop,
                        "LoopPrefabLocator": "HitPoint" if negative else "TopPoint",
                        "IconData": "status_" + status["Id"], "IsNegative": negative, "ShowText": True})
    objects += [effect("FX_Action_Heal", 0.8), effect("FX_Action_Die", 1.2)]
    registry = {
        "name": "StatusManager",
        "components": [{"type": "StatusManager", "CurrentStatus": entries, "CurrentActions": [
            {"Id": "HealHp", "ActionPrefab": "FX_Action_Heal", "ActionPrefabLocator": "TopPoint"},
            {"Id": "Die", "ActionPrefab": "FX_Action_Die", "ActionPrefabLocator": "Base"},
        ]}],
    }
    return {
        "name": "statusmanager",
        "textures": [{"name": "atlas_status", "width": 1024, "height": 64 * (len(statuses) // 16 + 1)}],
        "sprites": sprites,
        "objects": [registry] + objects,
    }


def bundles():
    """Every sample bundle by its name in the manifest (a '/' names a sub-folder)."""
    out = {"icons": icons_bundle(), "maincharacter": main_character_bundle(),
           "worldmap": world_map_bundle(), "statusmanager": status_bundle()}
    for hero in HEROES:
        out["heroes/" + hero.lower()] = hero_bundle(hero)
    for environment in ENVIRONMENTS:
        out["environments/" + environment.lower()] = environment_bundle(environment)
    return out
