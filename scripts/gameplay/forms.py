"""The gameplay scene's rides, cars and the wheelchair: the form objects' parts,
their cameras and the minimap, and in levels 5 and 26 one station of each ride,
one parked city car and one wheelchair place, all behind the spawn point so the
area the hero flies over (x -50..90, z -125..-50) stays clear."""
from gameplay.base import CHARACTERS, CARS, button, comp, label, obj, ui_canvas

# Levels that hold every form's place.
FORM_LEVELS = (5, 26)
HEROES = ["Heroes/Hero%d" % i for i in range(CHARACTERS)]
FIRE_BUTTON = "PlayerCanvas/MobileControls/FireButton"
ROBOT_UI = "PlayerCanvas/MobileControls"
ROBOT_CAMERA = "RobotCamera"

# (class, ride field, ride object, its canvas, its camera, seats a robot, place x)
RIDES = [
    ("Flying_Bat_Button", "RedBat", "BatRed", "BatRedCanvas", "BatRedCam", True, -24),
    ("Flying_YelloBat_Button", "YellowBat", "BatYellow", "BatYellowCanvas", "BatYellowCam", True, -12),
    ("Flying_Car_Button", "RedBat", "FlyCar", "FlyCarCanvas", "FlyCarCam", False, 12),
    ("Flying_Chair_Button", "Chair", "FlyChair", "FlyChairCanvas", "FlyChairCam", True, 24),
]
PLACES_Z = -15
CAR_X = 36
WHEELCHAIR_X = -36


def zone(size=4):
    return comp("BoxCollider", isTrigger=True, size=[size, 3, size], center=[0, 1.5, 0])


def back_buttons(owner, kind, op):
    """One back-to-robot button per character, each bound to its own component."""
    return obj("BackToRobot", comp("Canvas", sortingOrder=3), children=[
        button("Robot%d" % i, op, target=owner, kind=kind, active=False) for i in range(CHARACTERS)])


def seated_robots():
    return obj("SeatedRobots", children=[
        obj("Robot%d" % i, comp("MeshRenderer", shape="capsule"), active=False) for i in range(CHARACTERS)])


def level_groups(n):
    """The level's health and speed-boost groups, which the forms hide while in use."""
    base = "Levels/Level%d/" % n
    return base + "HealthContainer", base + "SpeedBoosters"


def ride_station(n, kind, ride_field, ride, canvas, camera, seated, x):
    name = ride + "Station"
    path = "Levels/Level%d/%s" % (n, name)
    health, boosters = level_groups(n)
    fields = {
        "Bat_Panel": path + "/Prompt",
        "RedBatModel": path + "/ParkedRide",
        "RobotCam": ROBOT_CAMERA,
        "RobotUI": ROBOT_UI,
        "PLayers": HEROES,
        ride_field: "Forms/" + ride,
        "RedBatUI": "FormCanvases/" + canvas,
        "RedBatCam": "FormCameras/" + camera,
        "MiniMap": "MiniMap",
        "RobotProfiles": [path + "/BackToRobot/Robot%d" % i for i in range(CHARACTERS)],
        "BatHeightText": "FormCanvases/%s/HeightWarning" % canvas,
        "HealthContainer": health,
        "SpeedBoosters": boosters,
        "PlayerGoliBtn": FIRE_BUTTON,
    }
    if seated:
        fields["SitonBatRobots"] = ["Forms/%s/SeatedRobots/Robot%d" % (ride, i) for i in range(CHARACTERS)]
    return obj(name, zone(), comp(kind, **fields), position=[x, 0, PLACES_Z], children=[
        obj("ParkedRide", comp("MeshRenderer", shape="box")),
        ui_canvas("Prompt", button("RideIn", "RobottoBat", target=path, kind=kind),
                  button("Close", "SkipRideIn", target=path, kind=kind), active=False, order=3),
        back_buttons(path, kind, "BattoRobot")])


def city_car(n):
    path = "Levels/Level%d/CityCarPlace" % n
    health, boosters = level_groups(n)
    car = {
        "PLayers": HEROES,
        "Car": "Forms/Car0",
        "Car_Active": 0,
        "RobotProfiles": [path + "/BackToRobot/Robot%d" % i for i in range(CHARACTERS)],
        "Robot_Camera": ROBOT_CAMERA,
        "CityCar": path + "/CityCar",
        "CarBtn": path + "/GetIn/CarButton",
        "Player_Canvas": ROBOT_UI,
        "Car_Canvas": "FormCanvases/CarCanvas0",
        "Firebtn": "FormCanvases/CarCanvas0/FireButton",
        "Car_Camera": "Forms/Car0/CarCamera",
        "ArrowModel": path + "/Arrow",
        "MiniMap": "MiniMap",
        "Playerfirebtn": FIRE_BUTTON,
        "HealthContainer": health,
        "SpeedBoosters": boosters,
    }
    # The component's object stays active while the car is driven; the parked car
    # and its get-in zone go and come back together.
    return obj("CityCarPlace", comp("SpidoEnvironmentCars", **car), children=[
        obj("CityCar", comp("MeshRenderer", shape="box"), position=[CAR_X, 0.5, PLACES_Z], children=[
            obj("GetInZone", zone(6), comp("CarButtonON", Car_Button_ON=path + "/GetIn/CarButton"))]),
        obj("Arrow", comp("MeshRenderer", shape="box"), position=[CAR_X, 4, PLACES_Z]),
        ui_canvas("GetIn", button("CarButton", "Robot_to_Car", target=path, kind="SpidoEnvironmentCars",
                                  active=False), order=3),
        back_buttons(path, "SpidoEnvironmentCars", "Car_to_Robot")])


def wheelchair(n):
    path = "Levels/Level%d/WheelChairPlace" % n
    health, boosters = level_groups(n)
    chair = {
        "Car_Button_ON": path + "/Prompt",
        "PLayers": HEROES,
        "Car": "Forms/WheelChair",
        "RobotProfiles": [path + "/BackToRobot/Robot%d" % i for i in range(CHARACTERS)],
        "Robot_Camera": ROBOT_CAMERA,
        "CityCar": path + "/ParkedChair",
        "Player_Canvas": ROBOT_UI,
        "Car_Canvas": "FormCanvases/wheelchairCanvas",
        "Firebtn": "FormCanvases/wheelchairCanvas/FireButton",
        "Car_Camera": "FormCameras/WheelChairCam",
        "MiniMap": "MiniMap",
        "Playerfirebtn": FIRE_BUTTON,
        "HealthContainer": health,
        "SpeedBoosters": boosters,
        "SitonWheelChair": ["Forms/WheelChair/SeatedRobots/Robot%d" % i for i in range(CHARACTERS)],
        "FunSound": path + "/FunSound",
    }
    kind = "WheelChairEnv"
    return obj("WheelChairPlace", zone(), comp(kind, **chair), position=[WHEELCHAIR_X, 0, PLACES_Z], children=[
        obj("ParkedChair", comp("MeshRenderer", shape="box")),
        # Beside the wheelchair, not on it: the sound starts before the wheelchair is shown.
        obj("FunSound", comp("AudioSource", playOnAwake=False, loop=True)),
        ui_canvas("Prompt", button("SitIn", "Robot_to_Car", target=path, kind=kind),
                  button("Close", "SkipWheelChair", target=path, kind=kind), active=False, order=3),
        back_buttons(path, kind, "Car_to_Robot")])


def set_fields(scene, path, kind, **fields):
    for c in scene.find(path).get("components", []):
        if c["type"] == kind:
            c.setdefault("fields", {}).update(fields)


def extend(scene):
    """Adds this subsystem's objects and settings to `scene` (a base.Scene)."""
    scene.add_roots(
        obj(ROBOT_CAMERA, comp("Camera"), position=[0, 3, -6]),
        obj("FormCameras", children=[obj(cam, comp("Camera"), active=False) for *_, cam, _s, _x in RIDES] +
            [obj("WheelChairCam", comp("Camera"), active=False)]),
        obj("MiniMap", comp("MiniMap")))
    # Rides fly and cars are driven by their kits; neither falls through the city.
    for _k, _f, ride, canvas, _c, seated, _x in RIDES:
        set_fields(scene, "Forms/" + ride, "Rigidbody", useGravity=False)
        set_fields(scene, "Forms/" + ride, "ThirdPersonController", flying=True)
        if seated:
            scene.add_children("Forms/" + ride, seated_robots())
        scene.add_children("FormCanvases/" + canvas, label("HeightWarning", "Too high! Fly lower."))
        scene.find("FormCanvases/%s/HeightWarning" % canvas)["active"] = False
    for i in range(CARS):
        set_fields(scene, "Forms/Car%d" % i, "Rigidbody", isKinematic=True)
        set_fields(scene, "Forms/Car%d" % i, "ThirdPersonController", freeMovement=False)
        scene.add_components("Forms/Car%d" % i, comp("CarController"))
        # The car's camera rides behind it; the weapons find it by its tag.
        scene.add_children("Forms/Car%d" % i, obj("CarCamera", comp("Camera"), active=False, tag="CarCam",
                                                   position=[0, 3, -7]))
        scene.add_children("FormCanvases/CarCanvas%d" % i, obj("FireButton", comp("Image"), comp("Button"),
                                                                active=False))
    set_fields(scene, "Forms/WheelChair", "Rigidbody", isKinematic=True)
    scene.add_children("Forms/WheelChair", seated_robots())
    scene.add_children("FormCanvases/wheelchairCanvas", obj("FireButton", comp("Image"), comp("Button"),
                                                             active=False))
    # Level 15's bike (the combat's form there) under the bike switch and the bike camera.
    bike = "Levels/Level15/Bike"
    scene.add_children("Levels/Level15",
                       obj("BikeCamera", comp("BikeCamera", bikes=[bike] * CHARACTERS), position=[3, 2.5, -9]),
                       obj("BikeSwitch", comp("BikeSwitch", Bikes=[bike], MyCamera="Levels/Level15/BikeCamera")))
    for n in FORM_LEVELS:
        base = "Levels/Level%d" % n
        scene.add_children(base, obj("HealthContainer", position=[0, 0, -40]),
                           obj("SpeedBoosters", position=[0, 0, -40]))
        scene.add_children(base, *[ride_station(n, *r) for r in RIDES])
        scene.add_children(base, city_car(n), wheelchair(n))
