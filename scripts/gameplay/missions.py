"""The gameplay scene's checkpoints, clocks, bomb and story."""
from .base import BOMB, CARS, CHARACTERS, LEVELS, button, comp, enemy_group, label, obj

HEROES = ["Heroes/Hero%d" % i for i in range(CHARACTERS)]
RIDE_CANVASES = {"BatRedCanvas": "FormCanvases/BatRedCanvas", "wheelchairCanvas": "FormCanvases/wheelchairCanvas",
                 "FlyCarCanvas": "FormCanvases/FlyCarCanvas", "BatYellowCanvas": "FormCanvases/BatYellowCanvas",
                 "FlyChairCanvas": "FormCanvases/FlyChairCanvas"}
STORY_LEVEL = 12
STORY_AFTER_KILLS = 4


def statement(scene, n):
    _, clock, _ = LEVELS[n - 1]
    count = next(c for c in scene.level(n)["components"] if c["type"] == "Level_Handler")["fields"]["NoOfEnemies"]
    if clock == "bomb":
        return "Defuse the bomb in time!"
    if clock == "bonus":
        return "Last until the clock ends!"
    if n == 8:
        return "Take the suitcase!"
    return "Defeat %d enemies." % count


def clock_canvas(path):
    """The clock's own display, shown while its clock object is active; and its path."""
    canvas = obj("ClockCanvas", comp("Canvas", sortingOrder=1),
                 children=[obj("Image", comp("Image")), label("Text", "00:00")])
    return canvas, path + "/ClockCanvas"


def add_clocks(scene):
    bomb_canvas, bomb_ui = clock_canvas("Clocks/BombTimer")
    bonus_canvas, bonus_ui = clock_canvas("Clocks/BonusTimer")
    common = dict(PlayerCanvas="PlayerCanvas/MobileControls", Healthshowing="PlayerCanvas/Hud/HealthBar",
                  cars=["Forms/Car%d" % i for i in range(CARS)], **RIDE_CANVASES)
    scene.add_components("Clocks/BombTimer", comp(
        "BombMissionCoinsTimer", timevalue=30, timertext=bomb_ui + "/Text", MFPanel="Panels/FailedPanel",
        Timer_Image=bomb_ui + "/Image", minimapoff="PlayerCanvas/Map", BlastSound="Sounds/Blast",
        Players=HEROES, **common))
    scene.add_children("Clocks/BombTimer", bomb_canvas)
    scene.add_components("Clocks/BonusTimer", comp(
        "BonusMissionTimer", timevalue=120, timertext=bonus_ui + "/Text", MCPanel="Panels/BonusCompletePanel",
        Mini_Map="PlayerCanvas/Map", **common))
    scene.add_children("Clocks/BonusTimer", bonus_canvas)
    # The bonus level is won when its clock ends: the panel completes the level.
    scene.add_children("Panels", obj("BonusCompletePanel", comp("Image"), comp("missionComplete"), active=False, children=[
        label("Title", "Bonus level complete!"),
        button("Continue", "LevelComplete", target="Panels/BonusCompletePanel", kind="missionComplete")]),
        obj("BombDefused", comp("Image"), active=False, children=[label("Text", "Bomb defused!")]))
    scene.add_children("Sounds", obj("Blast", comp("AudioSource", playOnAwake=False)))


def add_bombs(scene):
    """Each bomb level: the bomb away from the spawn and a group that wakes when it is defused."""
    for n in sorted(BOMB):
        path = "Levels/Level%d" % n
        scene.add_children(
            path,
            obj("Bomb", comp("BoxCollider", isTrigger=True, size=[2, 2, 2]), comp(
                "BombDiffused", Manwithbomb=path + "/Manwithbomb",
                Mananimations=["%s/Defusers/Defuser%d" % (path, i) for i in range(CHARACTERS)],
                Enemies=path + "/BombEnemies", Bombdiffusepanel="Panels/BombDefused", Timer="Clocks/BombTimer"),
                position=[-20, 1, 15]),
            obj("Manwithbomb", comp("MeshRenderer", shape="box"), active=False, position=[-20, 0, 17]),
            obj("Defusers", children=[obj("Defuser%d" % i, comp("Animator", state="Idle"), active=False,
                                          position=[-20, 0, 14]) for i in range(CHARACTERS)]))
        enemy_group(scene, n, "BombEnemies", [[-28, 0, 50], [-12, 0, 50]])


def add_story(scene):
    path = "Levels/Level%d" % STORY_LEVEL
    scene.find("Panels/StoryCanvas/ContinueButton")["active"] = False
    scene.add_children("PlayerCanvas/Hud", label("EnemiesText", "Enemies"))
    enemy_group(scene, STORY_LEVEL, "Wave2", [[-12, 0, 45], [12, 0, 45]])
    scene.add_components(path, comp(
        "Story", story_canvas="Panels/StoryCanvas", story_statement_text="Panels/StoryCanvas/Story",
        tik="Sounds/Tick", missionStatements="More of them are coming. Hold on!",
        story_start_on_enemies=STORY_AFTER_KILLS, new_enemies_on=path + "/Wave2",
        continuebtn="Panels/StoryCanvas/ContinueButton", Enemiestextoff="PlayerCanvas/Hud/EnemiesText"))


def add_level_27(scene):
    """A group woken by reaching its zone, and an enemy put down by a spawner."""
    path = "Levels/Level27"
    group = enemy_group(scene, 27, "ZoneEnemies", [[-40, 0, -60], [-30, 0, -60]])
    scene.add_children(
        path,
        obj("EnemyZone", comp("BoxCollider", isTrigger=True, size=[10, 4, 10]), comp("OnTriggerOn", Enemies=group),
            position=[-35, 1, -30]),
        obj("Spawner", comp("Enemy_Spawn_Script", Enemy="templates/combat/rpg_enemy.json"), position=[40, 0, -60]))


def add_briefing(scene):
    # The statement is typed into the panel's first text.
    scene.find("Panels/InstructionPanel/Mission")["components"][0]["fields"]["text"] = ""
    scene.add_components("Panels/InstructionPanel", comp(
        "MissonStatements", missionStatements=[statement(scene, n) for n in range(1, len(LEVELS) + 1)],
        tik="Sounds/Tick", Play_btn="Panels/InstructionPanel/ContinueButton"))
    scene.add_children("Sounds", obj("Tick", comp("AudioSource", playOnAwake=False)))


def extend(scene):
    """Adds this subsystem's objects and settings to `scene` (a base.Scene)."""
    add_clocks(scene)
    add_bombs(scene)
    add_story(scene)
    add_level_27(scene)
    add_briefing(scene)  # after the groups: the statements give the whole count
