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
# Each environment: its ground groups and their stretch length, its colour groups (fog, sky, decoration,
# ground).
ENVIRONMENTS = {
    "ENV_FOREST": {"length": 30.0, "groups": ["G1", "G2", "G3"], "colors": [
        ([0.55, 0.7, 0.6, 1], [0.5, 0.75, 0.95, 1], [0.8, 1, 0.8, 1], [0.6, 0.8, 0.5, 1]),
        ([0.7, 0.55, 0.45, 1], [0.95, 0.6, 0.4, 1], [1, 0.85, 0.7, 1], [0.8, 0.65, 0.45, 1]),
        ([0.2, 0.25, 0.35, 1], [0.1, 0.15, 0.3, 1], [0.5, 0.55, 0.7, 1], [0.3, 0.35, 0.45, 1]),
    ]},
    "ENV_DESERT": {"length": 40.0, "groups": ["G1", "G2", "G3", "G4"], "colors": [
        ([0.9, 0.8, 0.6, 1], [0.95, 0.85, 0.6, 1], [1, 0.9, 0.75, 1], [0.95, 0.8, 0.55, 1]),
        ([0.8, 0.5, 0.35, 1], [0.9, 0.45, 0.3, 1], [1, 0.7, 0.55, 1], [0.85, 0.55, 0.35, 1]),
    ]},
}
# The main character's parts: looks 1 to 7, the starting classes' armour, head gear and weapons.
LOOKS = [str(n) for n in range(1, 8)]
ARMOURS = ["A0101", "A0201", "A0301"]
HEAD_GEAR = ["H0101", "H0201", "H0301"]
# Weapon id: (the hand that holds it, whether a second piece goes to the other hand, whether it shoots).
MAIN_WEAPONS = {"W0101": ("RightHand", False, False), "W0102": ("RightHand", False, False),
                "W0201": ("LeftHand", True, True), "W0501": ("RightHand", False, True)}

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


LOCATORS = ("LocatorTopPoint", "LocatorHitPoint", "LocatorLeftHand", "LocatorRightHand", "LocatorExtraPoint")


def locators():
    return [{"name": name} for name in LOCATORS]


def wired_locators():
    """The hero-model fields naming the locators and the animator of the model's own tree."""
    fields = {name: name for name in LOCATORS}
    fields["BaseAnimator"] = ""
    return fields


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
            dict({"type": "Character3DModel",
                  "CurrentNormalAttackConfig": {"HitFxGroups": [attack_stage]},
                  "CurrentSkillViewConfig": {
                      "BeginFxGroups": [{"ParticlePlay": [{"ParticlePrefab": skill_begin}]}],
                      "HitFxGroups": [{"ParticlePlay": {"ParticlePrefab": skill_hit}}]}},
                 **wired_locators()),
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
    hero_cards = HEROES + ["Main_W01", "Main_W02", "Main_W03", "Main_W04", "Main_H01", "Main_H02", "Main_H03"]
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


def part(name, material):
    """A body, face, hair or head-gear part: one skinned mesh on its root."""
    return {"name": name, "components": [{"type": "SkinnedMeshRenderer", "materials": [material]}]}


def main_weapon(sex, weapon):
    hand, off_hand, shoots = MAIN_WEAPONS[weapon]
    prefix = f"FX_{sex}_{weapon}"
    objects = [effect(prefix + "_Hit", 0.5), effect(prefix + "_Cast", 0.8)]
    stage = {"ParticlePlay": {"TypeLocator": "HitPoint", "ParticlePrefab": prefix + "_Hit"}}
    if shoots:
        arrow = f"PJ_{sex}_{weapon}"
        objects.append(projectile(arrow))
        stage = {"ProjectileConfigs": [{"StartPoint": "WeaponRight" if hand == "RightHand" else "WeaponLeft",
                                        "ProjectilePrefab": arrow,
                                        "ParticlePlay": {"ParticlePrefab": prefix + "_Hit"}}]}
    component = {
        "type": "Weapon3DModel", "UsingLocator": hand, "BaseMeshRenderers": [""],
        ("LocatorRightWeaponPoint" if hand == "RightHand" else "LocatorLeftWeaponPoint"): "WeaponPoint",
        "CurrentNormalAttackConfig": {"HitAffectTo": "Target", "HitFxGroups": [stage]},
        "CurrentSkillViewConfig": {"BeginFxGroups": [{"ParticlePlay": [{"ParticlePrefab": prefix + "_Cast"}]}],
                                   "HitAffectTo": "Target", "HitFxGroups": [stage]},
    }
    children = [{"name": "WeaponPoint", "position": [0, 0.8, 0]}]
    if off_hand:
        component["OffHand"] = "OffHand"
        children.append({"name": "OffHand", "position": [0.1, 0, 0],
                         "components": [{"type": "MeshRenderer", "materials": ["MC_Weapon"]}]})
    weapon_object = {"name": f"PRB_{sex}_{weapon}",
                     "components": [{"type": "MeshRenderer", "materials": ["MC_Weapon"]}, component],
                     "children": children}
    return [weapon_object] + objects


def main_character_controller():
    controller = hero_controller("MainCharacter")
    controller["parameters"].append({"name": "AttackTimeScale", "type": "Float", "defaultValue": 1})
    controller["parameters"].append({"name": "Pose", "type": "Int"})
    return controller


def main_character_bundles():
    """The main character's base model and its parts, one bundle each, as the model cache counts and
    releases them one by one."""
    bundles = {}

    def add(name, objects, **assets):
        bundle = {"name": "maincharacter/" + name.lower()}
        bundle.update(assets)
        bundle["objects"] = objects
        bundles["maincharacter/" + name.lower()] = bundle

    def with_materials(objects):
        used = sorted({m for o in objects for c in o.get("components", []) + [
            c for child in o.get("children", []) for c in child.get("components", [])]
            for m in c.get("materials", [])})
        return [{"name": name, "shader": "Character"} for name in used]

    base = dict({"type": "Character3DModel"}, **wired_locators())
    add("PRB_base", [{"name": "PRB_base",
                      "components": [base, {"type": "Animator", "controller": "MainCharacter"}],
                      "children": locators()}],
        clips=HERO_CLIPS, controllers=[main_character_controller()])
    for sex in ("M", "F"):
        parts = ([part(f"PRB_{sex}_F{look}", "MC_Face") for look in LOOKS]
                 + [part(f"PRB_{sex}_HR{look}", "MC_Hair") for look in LOOKS]
                 + [part(f"PRB_{sex}_{armour}", "MC_Body") for armour in ARMOURS]
                 + [part(f"PRB_{sex}_{head_gear}", "MC_HeadGear") for head_gear in HEAD_GEAR])
        for one in parts:
            add(one["name"], [one], materials=with_materials([one]))
        for weapon in MAIN_WEAPONS:
            objects = main_weapon(sex, weapon)
            add(f"PRB_{sex}_{weapon}", objects, materials=with_materials(objects))
        for kind in sorted({weapon[:3] for weapon in MAIN_WEAPONS}):
            add(f"PRB_{sex}_anim_{kind}",
                [{"name": f"PRB_{sex}_anim_{kind}",
                  "components": [{"type": "AnimatorData", "AnimatorOverride": f"Override_{sex}_{kind}"}]}],
                clips=HERO_CLIPS + [{"name": f"attack_{kind}", "length": 0.9},
                                    {"name": f"skill_{kind}", "length": 1.8}],
                controllers=[main_character_controller()],
                overrides=[{"name": f"Override_{sex}_{kind}", "controller": "MainCharacter",
                            "clips": {"attack": f"attack_{kind}", "skill": f"skill_{kind}"}}])
    for tattoo in LOOKS:
        add(f"PRB_TT{tattoo}",
            [{"name": f"PRB_TT{tattoo}", "components": [{"type": "TattooTexture", "Texture": f"tattoo_{tattoo}"}]}],
            textures=[{"name": f"tattoo_{tattoo}", "width": 512, "height": 512}])
    return bundles


def world_map_stages():
    """The (area-stage id, boss) pairs of the sample configuration's world map, in table order."""
    path = Path(__file__).resolve().parents[2] / "data" / "config" / "config.json"
    rows = json.loads(path.read_text(encoding="utf-8"))["WorldMapConfig"]
    return [(row["id"], row["typeCinematic"] != 0) for row in rows]


def world_map_bundle():
    """The world map scene: the areas along the world z axis (10 units each), the authored node of
    every stage of the sample configuration (stages 1 unit apart along z), the camera looking down
    on the strip, and the canvas with the drag surface, the back and marker buttons and the area
    label; the node template and the five node sprites."""
    areas = [{"name": f"Area_{area}", "position": [0, 0, (area - 1) * 10.0],
              "children": [{"name": "Flag"}, {"name": "Label", "ui": True,
                                              "components": [{"type": "Text", "text": f"Area {area}"}]}]}
             for area in (1, 2, 3)]
    nodes = [{"AreaStage": stage, "X": 0.0, "Y": 0.1, "Z": (stage // 1000 - 1) * 10.0 + stage % 1000 - 0.5}
             for stage, _ in world_map_stages()]
    looks = ["normalCurrent", "normalNotPass", "bossPass", "bossCurrent", "bossNotPass"]
    canvas = {"name": "WorldMapCanvas", "ui": True,
              "components": [{"type": "Canvas", "sortingOrder": 5}, {"type": "GraphicRaycaster"}],
              "children": [
                  {"name": "DragSurface", "ui": True,
                   "components": [{"type": "Image", "color": [1, 1, 1, 0]}, {"type": "EventTrigger"}]},
                  {"name": "Back", "ui": True, "components": [{"type": "Image"}, {"type": "Button"}]},
                  {"name": "Marker", "ui": True, "components": [{"type": "Image"}, {"type": "Button"}]},
                  {"name": "AreaName", "ui": True, "components": [{"type": "Text"}]},
              ]}
    scene = {"type": "WorldMap3dScene", "nodeTemplate": "WorldMapNode", "nodeParent": "Nodes",
             "listNodeSaveDatas": nodes, "eventTrigger": "WorldMapCanvas/DragSurface",
             "mainCamera": "Camera", "backButton": "WorldMapCanvas/Back",
             "markerButton": "WorldMapCanvas/Marker", "areaNameText": "WorldMapCanvas/AreaName"}
    scene.update({look: "worldmap_" + look for look in looks})
    return {
        "name": "worldmap",
        "textures": [{"name": "atlas_worldmap", "width": 640, "height": 128}],
        "sprites": [{"name": "worldmap_" + look, "texture": "atlas_worldmap", "rect": [i * 128, 0, 128, 128]}
                    for i, look in enumerate(looks)],
        "objects": [{"name": "WorldMapNode",
                     "components": [{"type": "NodeConfig", "spriteData": "Sprite", "areaStageText": "Label"}],
                     "children": [{"name": "Sprite", "ui": True, "components": [{"type": "Image"}]},
                                  {"name": "Label", "ui": True, "components": [{"type": "Text"}]}]}],
        "scenes": [{"path": "s_worldMap", "roots": [
            {"name": "WorldMap", "components": [scene], "children": areas + [
                {"name": "Nodes"},
                {"name": "Camera", "position": [0, 20, 5], "rotation": [60, 0, 0],
                 "components": [{"type": "Camera"}]},
                canvas,
            ]},
        ]}],
    }


def stretch(environment, lightmap, under=""):
    """One stretch of ground: its terrain and two decorations, tinted through the bundle's shared
    materials. `under` is the stretch's path in the tree it is built in ("" for its own template)."""
    path = lambda name: (under + "/" + name) if under else name
    return {
        "name": "Stretch" if under else environment + "_Stretch",
        "components": [{"type": "EnvironmentParentModel", "TerrainMeshRenderer": path("Terrain"),
                        "UniqueObjectMeshRenderer": [path("Tree"), path("Rock")]}],
        "children": [
            {"name": "Terrain", "components": [{"type": "MeshRenderer", "materials": ["Ground"],
                                                "lightmapIndex": lightmap,
                                                "lightmapScaleOffset": [0.5, 0.5, 0.25, 0]}]},
            {"name": "Tree", "position": [-4, 0, 6], "components": [{"type": "MeshRenderer", "materials": ["Props"]}]},
            {"name": "Rock", "position": [5, 0, 12], "components": [{"type": "MeshRenderer", "materials": ["Props"]}]},
        ],
    }


def environment_bundle(environment):
    """An environment: its content group (the resource named by the id, which releases the whole
    bundle), its base scene with the sky and the colour groups, one scene per ground group whose root
    begins with "[BaseGroup]", and each group's stretch as a template for the copies."""
    setting = ENVIRONMENTS[environment]
    groups = [f"{environment}_{group}" for group in setting["groups"]]
    colors = [{"FogColor": fog, "SkyboxColor": sky, "ObjectColor": obj, "TerrainColor": terrain}
              for fog, sky, obj, terrain in setting["colors"]]
    objects = [{"name": environment}]
    scenes = [{"path": f"s_{environment}_base", "roots": [{
        "name": environment + "_Base",
        "components": [{"type": "EnvironmentConfig", "SkyboxObject": "Sky", "RandomGroupName": groups,
                        "ColorGroupConfig": colors}],
        "children": [{"name": "Sky", "position": [0, 0, 200],
                      "components": [{"type": "MeshRenderer", "materials": ["Sky"]}]},
                     {"name": "Sun"}],
    }]}]
    for index, group in enumerate(groups):
        template = dict(stretch(group, -1), name=group + "_Stretch")
        objects.append(template)
        scenes.append({"path": group, "roots": [{
            "name": "[BaseGroup] " + group,
            "components": [{"type": "EnvironmentObject", "Length": setting["length"], "parentModel": "Stretch",
                            "parentModelTemplate": group + "_Stretch"}],
            "children": [stretch(group, index + 1, "Stretch")],
        }]})
    return {
        "name": "environments/" + environment.lower(),
        "materials": [{"name": "Ground", "shader": "Terrain"}, {"name": "Props", "shader": "Terrain"},
                      {"name": "Sky", "shader": "Skybox"}],
        "objects": objects,
        "scenes": scenes,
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
    out = {"icons": icons_bundle(), "worldmap": world_map_bundle(), "statusmanager": status_bundle()}
    out.update(main_character_bundles())
    for hero in HEROES:
        out["heroes/" + hero.lower()] = hero_bundle(hero)
    for environment in ENVIRONMENTS:
        out["environments/" + environment.lower()] = environment_bundle(environment)
    return out
