#!/usr/bin/env python3
"""Writes content/scenes/GamePlay.json, the gameplay scene of level modes 1 and 2.

The 40 level objects and their cut-scenes repeat, so they come from the table
below; the rest of the scene is spelled out here once. Run from the repository
root after changing the table:  python3 scripts/gen_gameplay_scene.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gameplay.base import (CARS, CHARACTERS, ENEMY_DISTANCE, LEVELS, Scene, button, comp,  # noqa: E402
                           content_folder, label, obj, ui_canvas, write_generated)
from gameplay import combat, forms, missions, pickups, visuals  # noqa: E402

# Each subsystem adds its own content to the scene, in this order.
SUBSYSTEMS = [forms, combat, pickups, missions, visuals]
SCRIPT = "scripts/gen_gameplay_scene.py"



def enemy_positions(count):
    """Spread in a fan in front of the spawn point (along +z), all in view."""
    spread = min(100.0, 12.0 * (count - 1))
    out = []
    for i in range(count):
        a = math.radians(-spread / 2 + (spread / (count - 1) if count > 1 else 0) * i)
        out.append([round(ENEMY_DISTANCE * math.sin(a), 3), 0, round(ENEMY_DISTANCE * math.cos(a), 3)])
    return out


def level_object(n, count, enemy="templates/gameplay/enemy.json"):
    enemies = [{"template": enemy, "name": "Enemy%d" % (i + 1), "position": p,
                "rotation": [0, 180, 0]}
               for i, p in enumerate(enemy_positions(count))]
    return obj("Level%d" % n,
               comp("Level_Handler", NoOfEnemies=count, SpawnPoint="Levels/Level%d/SpawnPoint" % n),
               active=False,
               children=[obj("SpawnPoint", position=[0, 0, 0])] + enemies)


def form(name):
    return obj(name, comp("ThirdPersonController", maxHealth=100, currentHealth=100),
               comp("Rigidbody"), comp("BoxCollider", size=[2, 1.5, 4]), active=False, tag="Player")


# The panels both play scenes have, with the same names and buttons; `press` makes
# a button bound to the scene's own controller.
def pause_panel(press):
    return obj("PausePanel", comp("Image"), active=False, children=[
        press("ResumeButton", "Resume"), press("RestartButton", "Restart"),
        press("HomeButton", "Goto_MainMenu"), press("MoreGamesButton", "MoreGames")])


def success_panel(press, reveal):
    """`reveal`: the class that reveals the panel, reading its controller's win."""
    p = "Panels/SuccessPanel/"
    return obj("SuccessPanel", comp("Image"),
               comp(reveal, Result=p + "Result", score=p + "ScoreBox", B1=p + "NextButton", B2=p + "DoubleCoins",
                    B3=p + "HomeButton", Star1=p + "Star1", Star2=p + "Star2", Star3=p + "Star3"),
               active=False, children=[
                   obj("Result", comp("Image"), active=False),
                   obj("Star1", comp("Image"), active=False),
                   obj("Star2", comp("Image"), active=False),
                   obj("Star3", comp("Image"), active=False),
                   obj("ScoreBox", active=False, children=[label("LevelCoins", "0")]),
                   press("NextButton", "Goto_Level_Selection", active=False),
                   press("DoubleCoins", "WatchVideo", active=False),
                   press("HomeButton", "Goto_MainMenu", active=False)])


def failed_panel(press):
    p = "Panels/FailedPanel/"
    return obj("FailedPanel", comp("Image"),
               comp("Failed_Canvas_Setting", Mainmenu_btn=p + "HomeButton", Restart_btn=p + "RestartButton",
                    Rate_Us_btn=p + "RateButton"),
               active=False, children=[
                   press("RateButton", "Rate_now", active=False),
                   press("HomeButton", "Goto_MainMenu", active=False),
                   press("RestartButton", "Restart", active=False),
                   press("LevelsButton", "Goto_Level_Selection")])


def restore_panel(press):
    return obj("RestorePanel", comp("Image"), active=False, children=[
        press("ReviveButton", "RestoreVideo"), press("GiveUpButton", "SkipRespawnFunc")])


def scene():
    ctl = {
        "PlayerFromIAP": ["Heroes/Hero%d" % i for i in range(CHARACTERS)],
        "Active_Player": None,
        "cutscenes": ["Cutscenes/Cutscene%d" % (i + 1) for i in range(40)],
        "Levels": ["Levels/Level%d" % (i + 1) for i in range(40)],
        "Pause_Panel": "Panels/PausePanel",
        "Instruction_Panel": "Panels/InstructionPanel",
        "Success_Panel": "Panels/SuccessPanel",
        "Failed_Panel": "Panels/FailedPanel",
        "Story_Canvas": "Panels/StoryCanvas",
        "Restore_Panel": "Panels/RestorePanel",
        "MobileControls": "PlayerCanvas/MobileControls",
        "Pausebtn": "PlayerCanvas/Pausebtn",
        "SwimControls": "PlayerCanvas/SwimControls",
        "DisplayScore": "PlayerCanvas/Hud/Score",
        "EnemyLeft": "PlayerCanvas/Hud/Kills",
        "TotalEnemiesInLevel": "PlayerCanvas/Hud/TotalEnemies",
        "MissionSuccessScoreText": "Panels/SuccessPanel/ScoreBox/LevelCoins",
        "cutsceneBtn": "PlayerCanvas/cutsceneBtn",
        "CutsceneCamera": "CutsceneCamera",
        "Env_Camera": "EnvCamera",
        "player_punch_btn": "PlayerCanvas/MobileControls/PunchButton",
        "player_fire_btn": "PlayerCanvas/MobileControls/FireButton",
        "BonusTimer": "Clocks/BonusTimer",
        "BombTimer": "Clocks/BombTimer",
        "Health_Bar_Front": "PlayerCanvas/Hud/HealthBar/Front",
        "Cars": ["Forms/Car%d" % i for i in range(CARS)],
        "car_canvases": ["FormCanvases/CarCanvas%d" % i for i in range(CARS)],
        "Map": "PlayerCanvas/Map",
        "Player_Profile": ["Panels/Portraits/Portrait%d" % i for i in range(CHARACTERS)],
        "CompleteParticle": ["Celebration/Confetti%d" % i for i in range(9)],
        "Sound_Loose": "Sounds/Lose",
        "Sound_Win": "Sounds/Win",
        "Double_coin_btn": "Panels/SuccessPanel/DoubleCoins",
        "REC_Text": "PlayerCanvas/RecNotice",
        "sbhaview": "materials/sky_morning.json",
        "dopharview": "materials/sky_afternoon.json",
        "raatview": "materials/sky_night.json",
        "DirectionalLight": "DirectionalLight",
        "BatRed": "Forms/BatRed",
        "BatRedCanvas": "FormCanvases/BatRedCanvas",
        "BatYellow": "Forms/BatYellow",
        "BatYellowCanvas": "FormCanvases/BatYellowCanvas",
        "FlyCar": "Forms/FlyCar",
        "FlyCarCanvas": "FormCanvases/FlyCarCanvas",
        "FlyChair": "Forms/FlyChair",
        "FlyChairCanvas": "FormCanvases/FlyChairCanvas",
        "WheelChair": "Forms/WheelChair",
        "wheelchairCanvas": "FormCanvases/wheelchairCanvas",
        "RateLink": "market://details?id=com.robotcity.game",
        "MoreGamesLink": "market://search?q=pub:RobotCity%20Studio",
    }
    objects = [
        obj("GameController", comp("NewGameController", **ctl)),
        {"template": "templates/ads/ads_manager.json"},
        {"template": "templates/ads/big_banner_ad.json"},
        {"template": "templates/ads/interstitial.json"},
        obj("DirectionalLight", rotation=[50, -30, 0]),
        obj("CutsceneCamera", comp("Camera"), active=False, position=[0, 8, -12]),
        obj("EnvCamera", comp("Camera"), active=False, position=[0, 3, -6]),
        obj("Heroes", children=[
            {"template": "templates/gameplay/hero.json", "name": "Hero%d" % i, "active": False}
            for i in range(CHARACTERS)]),
        obj("Forms", children=[form("Car%d" % i) for i in range(CARS)] +
            [form(n) for n in ("BatRed", "BatYellow", "FlyCar", "FlyChair", "WheelChair")]),
        obj("FormCanvases", children=[ui_canvas("CarCanvas%d" % i, active=False) for i in range(CARS)] +
            [ui_canvas(n, active=False) for n in
             ("BatRedCanvas", "BatYellowCanvas", "FlyCarCanvas", "FlyChairCanvas", "wheelchairCanvas")]),
        ui_canvas("PlayerCanvas",
                  obj("MobileControls", active=False, children=[
                      obj("Joystick", comp("Image"), tag="JoyStick1"),
                      obj("JoystickKnob", comp("Image"), tag="JoyStick2"),
                      obj("PunchButton", comp("Image"), comp("Button"), active=False),
                      obj("FireButton", comp("Image"), comp("Button"), active=False)]),
                  button("Pausebtn", "Pause", active=False),
                  obj("SwimControls", active=False),
                  obj("Hud", children=[label("Score", "0"), label("Kills", "0"), label("TotalEnemies", "0"),
                                       obj("HealthBar", comp("Image"),
                                           children=[obj("Front", comp("Image", fillAmount=1))])]),
                  button("cutsceneBtn", "cutsceneskip", active=False),
                  label("RecNotice", "Record your best run!"),
                  obj("Map", comp("Image")),
                  button("SkyButton", "SkyboxChange"),
                  tag="PlayerUI"),
        ui_canvas("Panels",
                  # Leaving for level selection or rating keeps the time scale, so those
                  # buttons sit only on panels shown at full speed.
                  pause_panel(button),
                  obj("InstructionPanel", comp("Image"), active=False, children=[
                      label("Mission", "Defeat every enemy of the level."), button("ContinueButton", "Continue")]),
                  success_panel(button, "canvas_setting"),
                  failed_panel(button),
                  obj("StoryCanvas", comp("Image"), active=False, children=[
                      label("Story", ""), button("ContinueButton", "story_continue")]),
                  restore_panel(button),
                  obj("Portraits", children=[obj("Portrait%d" % i, comp("Image"), active=False)
                                             for i in range(CHARACTERS)]),
                  order=2),
        obj("Clocks", children=[obj("BonusTimer", active=False), obj("BombTimer", active=False)]),
        obj("Celebration", children=[obj("Confetti%d" % i, comp("ParticleSystem", looping=False, duration=3),
                                         active=False, position=[(i - 4) * 1.5, 4, 3]) for i in range(9)]),
        obj("Sounds", children=[obj("Win", comp("AudioSource", playOnAwake=False)),
                                obj("Lose", comp("AudioSource", playOnAwake=False))]),
        obj("Levels", children=[level_object(i + 1, count) for i, (count, _, _) in enumerate(LEVELS)]),
        obj("Cutscenes", children=[obj(cut, comp("Animator", state="Intro"), active=False)
                                   for (_, _, cut) in LEVELS]),
    ]
    built = Scene(objects, ctl)
    for subsystem in SUBSYSTEMS:
        subsystem.extend(built)
    return {"objects": built.objects}


def main():
    content = content_folder(SCRIPT, "Writes scenes/GamePlay.json, the gameplay scene of level modes 1 and 2.")
    write_generated(content, os.path.join("scenes", "GamePlay.json"), scene(), SCRIPT)


if __name__ == "__main__":
    main()
