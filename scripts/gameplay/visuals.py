"""What the window draws in the gameplay scene: the city (ground, road grid,
buildings, parked cars), the heroes built from primitives (one look per
character), the forms, the play camera rig, and the layout of the play UI.
Everything here is added as new children or components; nothing existing is
renamed or moved. Nothing here has a collider, so play is the same without it."""
import random

from gameplay.base import CHARACTERS, comp, obj
import ui_look

ROAD_EVERY = 40
CITY_HALF = 220
# Blocks around the spawn stay free of buildings: the enemies stand 40 ahead.
PLAZA = (60, 90)
PALETTE = [[0.62, 0.66, 0.72, 1], [0.78, 0.72, 0.6, 1], [0.45, 0.5, 0.6, 1], [0.7, 0.55, 0.5, 1],
           [0.55, 0.62, 0.55, 1], [0.85, 0.85, 0.88, 1], [0.4, 0.45, 0.55, 1]]
CAR_COLOURS = [[0.85, 0.15, 0.15, 1], [0.15, 0.35, 0.85, 1], [0.95, 0.8, 0.1, 1], [0.2, 0.7, 0.3, 1],
               [0.9, 0.9, 0.92, 1], [0.1, 0.1, 0.12, 1]]
# Per character: body, limbs, eyes (in the order of the character-selection list).
HERO_LOOKS = [
    ([0.15, 0.45, 0.9, 1], [0.85, 0.85, 0.9, 1], [1, 0.9, 0.2, 1]),
    ([0.55, 0.58, 0.62, 1], [0.3, 0.32, 0.36, 1], [0.2, 0.9, 1, 1]),
    ([0.75, 0.1, 0.12, 1], [0.12, 0.12, 0.14, 1], [1, 1, 1, 1]),
    ([0.95, 0.45, 0.05, 1], [0.35, 0.2, 0.1, 1], [1, 0.95, 0.6, 1]),
    ([0.92, 0.92, 0.95, 1], [0.2, 0.45, 0.85, 1], [1, 0.3, 0.2, 1]),
    ([0.2, 0.6, 0.25, 1], [0.9, 0.75, 0.15, 1], [1, 0.2, 0.1, 1]),
]


def part(name, shape, colour, position, scale, rotation=None):
    o = obj(name, comp("MeshRenderer", shape=shape, color=colour), position=position, rotation=rotation)
    o["scale"] = scale
    return o


def robot(body, limbs, eyes, name="Look"):
    """A robot about 2 high with its feet at the origin, facing +z."""
    return obj(name, children=[
        part("Torso", "box", body, [0, 1.25, 0], [0.9, 0.8, 0.5]),
        part("Hips", "box", limbs, [0, 0.8, 0], [0.7, 0.2, 0.42]),
        part("Head", "box", body, [0, 1.9, 0], [0.55, 0.45, 0.5]),
        part("EyeL", "sphere", eyes, [-0.13, 1.93, 0.25], [0.12, 0.1, 0.06]),
        part("EyeR", "sphere", eyes, [0.13, 1.93, 0.25], [0.12, 0.1, 0.06]),
        part("Antenna", "capsule", limbs, [0, 2.25, 0], [0.06, 0.12, 0.06]),
        part("ArmL", "capsule", limbs, [-0.6, 1.2, 0], [0.22, 0.38, 0.22]),
        part("ArmR", "capsule", limbs, [0.6, 1.2, 0], [0.22, 0.38, 0.22]),
        part("LegL", "capsule", limbs, [-0.22, 0.38, 0], [0.26, 0.38, 0.26]),
        part("LegR", "capsule", limbs, [0.22, 0.38, 0], [0.26, 0.38, 0.26]),
        part("Chest", "box", eyes, [0, 1.35, 0.26], [0.3, 0.16, 0.02]),
    ])


def car(colour, name="Look"):
    wheel = [0.1, 0.1, 0.1, 1]
    return obj(name, children=[
        part("Body", "box", colour, [0, 0.55, 0], [1.8, 0.6, 4.0]),
        part("Cabin", "box", [0.25, 0.35, 0.45, 1], [0, 1.1, -0.2], [1.6, 0.55, 2.0]),
        part("WheelFL", "sphere", wheel, [-0.9, 0.35, 1.3], [0.3, 0.7, 0.7]),
        part("WheelFR", "sphere", wheel, [0.9, 0.35, 1.3], [0.3, 0.7, 0.7]),
        part("WheelBL", "sphere", wheel, [-0.9, 0.35, -1.3], [0.3, 0.7, 0.7]),
        part("WheelBR", "sphere", wheel, [0.9, 0.35, -1.3], [0.3, 0.7, 0.7]),
        part("LightL", "sphere", [1, 0.95, 0.7, 1], [-0.6, 0.6, 2.0], [0.25, 0.15, 0.05]),
        part("LightR", "sphere", [1, 0.95, 0.7, 1], [0.6, 0.6, 2.0], [0.25, 0.15, 0.05]),
    ])


def flyer(colour, name="Look"):
    """A bat-like ride: a body with two wide wings."""
    return obj(name, children=[
        part("Body", "sphere", colour, [0, 1.2, 0], [1.2, 0.8, 2.2]),
        part("WingL", "box", colour, [-1.8, 1.3, 0], [2.6, 0.1, 1.2], rotation=[0, 0, 12]),
        part("WingR", "box", colour, [1.8, 1.3, 0], [2.6, 0.1, 1.2], rotation=[0, 0, -12]),
        part("Eyes", "box", [1, 0.9, 0.2, 1], [0, 1.35, 1.05], [0.6, 0.12, 0.05]),
    ])


def chair(colour, name="Look"):
    wheel = [0.12, 0.12, 0.12, 1]
    return obj(name, children=[
        part("Seat", "box", colour, [0, 0.7, 0], [0.9, 0.15, 0.9]),
        part("Back", "box", colour, [0, 1.15, -0.42], [0.9, 0.8, 0.1]),
        part("WheelL", "sphere", wheel, [-0.55, 0.5, 0], [0.1, 1.0, 1.0]),
        part("WheelR", "sphere", wheel, [0.55, 0.5, 0], [0.1, 1.0, 1.0]),
    ])


def city():
    rnd = random.Random(7)
    children = [part("Ground", "plane", [0.33, 0.5, 0.3, 1], [0, -0.02, 0], [CITY_HALF / 5, 1, CITY_HALF / 5])]
    lines = range(-CITY_HALF + ROAD_EVERY // 2, CITY_HALF, ROAD_EVERY)
    asphalt, paint = [0.2, 0.2, 0.22, 1], [0.95, 0.9, 0.6, 1]
    for i, c in enumerate(lines):
        children.append(part("RoadX%d" % i, "box", asphalt, [0, 0, c], [2 * CITY_HALF, 0.04, 8]))
        children.append(part("RoadZ%d" % i, "box", asphalt, [c, 0.005, 0], [8, 0.04, 2 * CITY_HALF]))
        children.append(part("LineX%d" % i, "box", paint, [0, 0.03, c], [2 * CITY_HALF, 0.02, 0.2]))
        children.append(part("LineZ%d" % i, "box", paint, [c, 0.035, 0], [0.2, 0.02, 2 * CITY_HALF]))
    n = 0
    for bx in range(-CITY_HALF + ROAD_EVERY, CITY_HALF, ROAD_EVERY):
        for bz in range(-CITY_HALF + ROAD_EVERY, CITY_HALF, ROAD_EVERY):
            if abs(bx) < PLAZA[0] and abs(bz) < PLAZA[1]:
                continue
            for qx in (-1, 1):
                for qz in (-1, 1):
                    h = rnd.choice([8, 12, 16, 20, 28, 36, 48])
                    w = rnd.uniform(10, 14)
                    x, z = bx + qx * 8, bz + qz * 8
                    colour = rnd.choice(PALETTE)
                    n += 1
                    children.append(part("Building%d" % n, "box", colour, [x, h / 2, z], [w, h, w]))
                    children.append(part("Roof%d" % n, "box", [c * 0.7 for c in colour[:3]] + [1],
                                         [x, h + 0.3, z], [w * 0.6, 0.6, w * 0.6]))
    cars = []
    for i in range(28):
        c = rnd.choice(list(lines))
        along = rnd.randrange(-CITY_HALF + 10, CITY_HALF - 10)
        if abs(along) < 30 and abs(c) < 30:
            continue
        on_x = i % 2 == 0
        p = [along, 0, c + 3] if on_x else [c + 3, 0, along]
        parked = car(rnd.choice(CAR_COLOURS), name="ParkedCar%d" % i)
        parked["position"] = p
        parked["rotation"] = [0, 90 if on_x else 0, 0]
        cars.append(parked)
    children.append(obj("ParkedCars", children=cars))
    return obj("City", children=children)


def city_and_heroes(scene):
    """The city, the camera rig that follows the form in use, and a robot per hero."""
    scene.add_roots(city(), obj("PlayCamera", comp("Camera", fieldOfView=60, farClip=400),
                                comp("FollowCamera", offset=[0, 5, -9], lookHeight=1.5), position=[0, 5, -9]))
    for i in range(CHARACTERS):
        scene.add_children("Heroes/Hero%d" % i, robot(*HERO_LOOKS[i % len(HERO_LOOKS)]))


def style_canvases(scene):
    """Places what no layout placed and gives every canvas the game's looks."""
    for canvas in ui_look.canvases(scene.objects):
        ui_look.auto_place(canvas)
        ui_look.style(canvas)


def layout_ui(scene):
    """The play UI both play scenes share: controls, HUD and the panels."""
    pc = scene.find("PlayerCanvas")
    mc = ui_look.at(pc, "MobileControls")
    joy, knob = ui_look.at(mc, "Joystick"), ui_look.at(mc, "JoystickKnob")
    ui_look.place(joy, 180, 170, 220, 220, anchor=(0, 0))
    ui_look.place(knob, 180, 170, 96, 96, anchor=(0, 0))
    joy["components"].append(comp("TouchJoystick", knob="PlayerCanvas/MobileControls/JoystickKnob", radius=90))
    ui_look.find_comp(joy, "Image").setdefault("fields", {}).update(sprite="ui/joystick_base.png")
    ui_look.find_comp(knob, "Image").setdefault("fields", {}).update(sprite="ui/joystick_knob.png")
    for name in ("PunchButton", "FireButton"):
        b = ui_look.at(mc, name)
        ui_look.place(b, -150, 160, 170, 170, anchor=(1, 0))
        ui_look.set_default(ui_look.find_comp(b, "Image"), "color", ui_look.DANGER)
    ui_look.place(ui_look.at(pc, "Pausebtn"), -70, -50, 110, 64, anchor=(1, 1))
    hud = ui_look.at(pc, "Hud")
    for i, name in enumerate(["Score", "Kills", "TotalEnemies"]):
        ui_look.place(ui_look.at(hud, name), 230 + i * 200, -40, 190, 44, anchor=(0, 1))
    bar = ui_look.at(hud, "HealthBar")
    ui_look.place(bar, 0, -40, 360, 26, anchor=(0.5, 1))
    ui_look.set_default(ui_look.find_comp(bar, "Image"), "color", [0.15, 0.05, 0.05, 0.8])
    front = ui_look.at(bar, "Front")
    ui_look.set_default(ui_look.find_comp(front, "Image"), "color", [0.2, 0.85, 0.3, 1])
    ui_look.place(ui_look.at(pc, "cutsceneBtn"), -110, 60, 180, 64, anchor=(1, 0))
    m = ui_look.at(pc, "Map")
    ui_look.place(m, 110, -200, 180, 180, anchor=(0, 1))
    ui_look.set_default(ui_look.find_comp(m, "Image"), "color", [0.1, 0.2, 0.15, 0.6])
    panels = scene.find("Panels")
    ui_look.column(ui_look.at(panels, "PausePanel"),
                   ["ResumeButton", "RestartButton", "HomeButton", "MoreGamesButton"], 0, 150, 320, 70, gap=24)
    ip = ui_look.at(panels, "InstructionPanel")
    ui_look.place(ui_look.at(ip, "Mission"), 0, 80, 1000, 300)
    ui_look.place(ui_look.at(ip, "ContinueButton"), 0, -220, 300, 80)
    sp = ui_look.at(panels, "SuccessPanel")
    result = ui_look.at(sp, "Result")
    ui_look.place(result, 0, 230, 600, 90)
    ui_look.set_default(ui_look.find_comp(result, "Image"), "color", [0.1, 0.55, 0.25, 1])
    result.setdefault("children", []).append(obj("Caption", comp("Text", text="Mission complete!", fontSize=40,
                                                                 alignment="Center")))
    ui_look.row(sp, ["Star1", "Star2", "Star3"], 90, 130, 130, gap=30)
    for s in ("Star1", "Star2", "Star3"):
        ui_look.find_comp(ui_look.at(sp, s), "Image").setdefault("fields", {}).setdefault("sprite", "ui/star.png")
    ui_look.place(ui_look.at(sp, "ScoreBox"), 0, -40, 600, 60)
    ui_look.row(sp, ["HomeButton", "DoubleCoins", "NextButton"], -200, 260, 80, gap=40)
    ui_look.set_default(ui_look.find_comp(ui_look.at(sp, "NextButton"), "Image"), "color", ui_look.ACCENT)
    ui_look.column(ui_look.at(panels, "FailedPanel"),
                   ["RestartButton", "LevelsButton", "HomeButton", "RateButton"], 0, 150, 320, 70, gap=24)
    ui_look.row(ui_look.at(panels, "RestorePanel"), ["ReviveButton", "GiveUpButton"], 0, 300, 90, gap=60)
    style_canvases(scene)


def layout_gameplay_ui(scene):
    """The play UI, with what only the gameplay scene has: the recording notice,
    the sky button, the story panel and the portraits."""
    pc = scene.find("PlayerCanvas")
    ui_look.place(ui_look.at(pc, "RecNotice"), 0, -90, 600, 40, anchor=(0.5, 1))
    ui_look.place(ui_look.at(pc, "SkyButton"), -200, -50, 140, 64, anchor=(1, 1))
    panels = scene.find("Panels")
    st = ui_look.at(panels, "StoryCanvas")
    ui_look.place(ui_look.at(st, "Story"), 0, 80, 1000, 300)
    ui_look.place(ui_look.at(st, "ContinueButton"), 0, -220, 300, 80)
    portraits = ui_look.at(panels, "Portraits")
    for i, p in enumerate(portraits.get("children", [])):
        ui_look.place(p, 60, -55, 90, 90, anchor=(0, 1))
        ui_look.set_default(ui_look.find_comp(p, "Image"), "color", HERO_LOOKS[i % len(HERO_LOOKS)][0])
    layout_ui(scene)


def extend(scene):
    """Adds this subsystem's objects and settings to `scene` (a base.Scene)."""
    city_and_heroes(scene)
    looks = {"Car0": car(CAR_COLOURS[0]), "Car1": car(CAR_COLOURS[1]), "BatRed": flyer([0.7, 0.1, 0.1, 1]),
             "BatYellow": flyer([0.95, 0.8, 0.1, 1]), "FlyCar": car([0.6, 0.2, 0.8, 1]),
             "FlyChair": chair([0.2, 0.7, 0.9, 1]), "WheelChair": chair([0.3, 0.3, 0.35, 1])}
    for name, look in looks.items():
        try:
            scene.add_children("Forms/" + name, look)
        except KeyError:
            pass  # a form this scene does not hold
    layout_gameplay_ui(scene)
