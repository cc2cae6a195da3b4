#!/usr/bin/env python3
"""Writes content/scenes/GraveScene.json, the grave-mode scene of level mode 3
(levels 41 to 60), and content/templates/grave/enemy.json, its enemy: the
gameplay scene's enemy with the grave-mode hit zone.

The scene follows the gameplay scene's layout (same object names and paths) for
what the two have in common. Run from the repository root:
    python3 scripts/gen_grave_scene.py
"""
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gameplay.base import (CHARACTERS, CONTENT, Scene, comp, content_folder, label, obj, ui_canvas,  # noqa: E402
                           write_generated)
from gameplay.base import button as gameplay_button  # noqa: E402
from gameplay import visuals  # noqa: E402
from gameplay.combat import HEROES, bound, per_character, point  # noqa: E402
from gen_gameplay_scene import (failed_panel, level_object, pause_panel, restore_panel,  # noqa: E402
                                success_panel)

FIRST, LAST = 41, 60
# Enemies per level: 41 has three, then one more every other level, at most 10.
COUNTS = {n: min(10, 3 + (n - FIRST) // 2) for n in range(FIRST, LAST + 1)}
CUTSCENES = (41, 46, 51)
ENEMY = "templates/grave/enemy.json"
SCRIPT = "scripts/gen_grave_scene.py"


def button(name, op, active=True):
    return gameplay_button(name, op, kind="GraveController", active=active)


def grave_enemy():
    """The gameplay enemy, its hit zone counting for this scene."""
    with open(os.path.join(CONTENT, "templates", "gameplay", "enemy.json")) as f:
        enemy = json.load(f)
    enemy = copy.deepcopy(enemy)
    for child in enemy.get("children", []):
        if child.get("name") != "HitZone":
            continue
        comps = [c for c in child.get("components", []) if c["type"] not in ("dec_heatlh", "dec_heatlhGraveMode")]
        child["components"] = comps + [{"type": "dec_heatlhGraveMode"}]
    return enemy


def hero_parts(scene):
    """The heroes fight on foot: a grave-mode lock-on zone and the shoulder gun's
    points; the fire button shoots the shoulder gun."""
    for path in HEROES:
        zone = path + "/LockOnZone"
        scene.add_children(path,
                           obj("LockOnZone", comp("SphereCollider", isTrigger=True, radius=20),
                               comp("GraveLockOnTarget", focusOnTarget=zone + "/Indicator", gun1=path + "/GunL",
                                    gun2=path + "/GunR"),
                               children=[obj("Indicator", active=False, position=[0, 2.5, 0])]),
                           obj("GunL", position=[-0.5, 1.2, 0.2]),
                           obj("GunR", position=[0.5, 1.2, 0.2]),
                           point("BulletLocation1", "BulletLocation1", [-0.4, 1.5, 0.6]),
                           point("BulletLocation2", "BulletLocation2", [0.4, 1.5, 0.6]),
                           point("ShoulderBulletLocation", "ShoulderBulletLocation", [0, 1.5, 0.6]))
    scene.add_roots(obj("Powers", children=[
        obj("ShoulderFire", comp("ShoulderFire", ShootParticles=per_character("shoulder_bullet.json"),
                                 fire_sound="Powers/ShoulderFire"),
            comp("AudioSource", playOnAwake=False, length=0.3))]))
    fire = scene.controller["player_fire_btn"]
    scene.add_components(fire, comp("FireBtn_delay"))
    for c in scene.find(fire)["components"]:
        if c["type"] == "Button":
            c.setdefault("fields", {})["onClick"] = [bound("Powers/ShoulderFire", "ShoulderFire", "FireShoulderBullet"),
                                                     bound(fire, "FireBtn_delay", "use_delay")]


def scene():
    ctl = {
        "PlayerFromIAP": ["Heroes/Hero%d" % i for i in range(CHARACTERS)],
        "Active_Player": None,
        # Indexed by the level number itself.
        "cutscenes": ["Cutscenes/Cutscene%d" % n if n in CUTSCENES else None for n in range(max(CUTSCENES) + 1)],
        # Indexed by level number - 1, as in the gameplay scene.
        "Levels": [None] * (FIRST - 1) + ["Levels/Level%d" % n for n in range(FIRST, LAST + 1)],
        "Pause_Panel": "Panels/PausePanel",
        "Instruction_Panel": "Panels/InstructionPanel",
        "Success_Panel": "Panels/SuccessPanel",
        "Failed_Panel": "Panels/FailedPanel",
        "Restore_Panel": "Panels/RestorePanel",
        "MobileControls": "PlayerCanvas/MobileControls",
        "Pausebtn": "PlayerCanvas/Pausebtn",
        "DisplayScore": "PlayerCanvas/Hud/Score",
        "EnemyLeft": "PlayerCanvas/Hud/Kills",
        "TotalEnemiesInLevel": "PlayerCanvas/Hud/TotalEnemies",
        "MissionSuccessScoreText": "Panels/SuccessPanel/ScoreBox/LevelCoins",
        "cutsceneBtn": "PlayerCanvas/cutsceneBtn",
        "CutsceneCamera": "CutsceneCamera",
        "Env_Camera": "EnvCamera",
        "player_punch_btn": "PlayerCanvas/MobileControls/PunchButton",
        "player_fire_btn": "PlayerCanvas/MobileControls/FireButton",
        "Health_Bar_Front": "PlayerCanvas/Hud/HealthBar/Front",
        "Map": "PlayerCanvas/Map",
        "CompleteParticle": ["Celebration/Confetti0"],
        "Sound_Loose": "Sounds/Lose",
        "Sound_Win": "Sounds/Win",
        "Double_coin_btn": "Panels/SuccessPanel/DoubleCoins",
        "RateLink": "market://details?id=com.robotcity.game",
        "MoreGamesLink": "market://search?q=pub:RobotCity%20Studio",
    }
    objects = [
        obj("GameController", comp("GraveController", **ctl)),
        {"template": "templates/ads/ads_manager.json"},
        {"template": "templates/ads/big_banner_ad.json"},
        {"template": "templates/ads/interstitial.json"},
        obj("DirectionalLight", rotation=[50, -30, 0]),
        obj("CutsceneCamera", comp("Camera"), active=False, position=[0, 8, -12]),
        obj("EnvCamera", comp("Camera"), position=[0, 3, -6]),
        obj("Heroes", children=[
            {"template": "templates/gameplay/hero.json", "name": "Hero%d" % i, "active": False}
            for i in range(CHARACTERS)]),
        ui_canvas("PlayerCanvas",
                  obj("MobileControls", active=False, children=[
                      obj("Joystick", comp("Image"), tag="JoyStick1"),
                      obj("JoystickKnob", comp("Image"), tag="JoyStick2"),
                      obj("PunchButton", comp("Image"), comp("Button"), active=False),
                      obj("FireButton", comp("Image"), comp("Button"), active=False)]),
                  button("Pausebtn", "Pause", active=False),
                  obj("Hud", children=[label("Score", "0"), label("Kills", "0"), label("TotalEnemies", "0"),
                                       obj("HealthBar", comp("Image"),
                                           children=[obj("Front", comp("Image", fillAmount=1))])]),
                  button("cutsceneBtn", "cutsceneskip", active=False),
                  obj("Map", comp("Image")),
                  tag="PlayerUI"),
        ui_canvas("Panels",
                  pause_panel(button),
                  obj("InstructionPanel", comp("Image"), active=False, children=[
                      label("Mission", "Defeat every enemy of the graveyard."), button("ContinueButton", "Continue")]),
                  success_panel(button, "Grave_Canvas_Setting"),
                  failed_panel(button),
                  restore_panel(button),
                  order=2),
        obj("Celebration", children=[obj("Confetti0", comp("ParticleSystem", looping=False, duration=3),
                                         active=False, position=[0, 4, 3])]),
        obj("Sounds", children=[obj("Win", comp("AudioSource", playOnAwake=False)),
                                obj("Lose", comp("AudioSource", playOnAwake=False))]),
        obj("Levels", children=[level_object(n, COUNTS[n], ENEMY) for n in range(FIRST, LAST + 1)]),
        obj("Cutscenes", children=[obj("Cutscene%d" % n, comp("Animator", state="Intro"), active=False)
                                   for n in CUTSCENES]),
    ]
    built = Scene(objects, ctl)
    hero_parts(built)
    # What the window draws: the gameplay scene's city and robots, the menus' looks.
    visuals.city_and_heroes(built)
    visuals.layout_ui(built)
    return {"objects": built.objects}


def main():
    content = content_folder(SCRIPT, "Writes scenes/GraveScene.json and templates/grave/enemy.json (level mode 3).")
    write_generated(content, os.path.join("templates", "grave", "enemy.json"), grave_enemy(), SCRIPT)
    write_generated(content, os.path.join("scenes", "GraveScene.json"), scene(), SCRIPT)


if __name__ == "__main__":
    main()
