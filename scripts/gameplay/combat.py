"""The gameplay scene's weapons, projectiles, powers, enemies' hit zones and the
combat objects of the levels that hold them."""
import math

from gameplay.base import CHARACTERS, comp, label, obj, ui_canvas

T = "templates/combat/"
HEROES = ["Heroes/Hero%d" % i for i in range(CHARACTERS)]
CONTROLS = "PlayerCanvas/MobileControls"
POWER_CHARACTERS = 4  # characters 0 to 3 have arm and foot powers


def per_character(template):
    return [T + template] * CHARACTERS


def bound(target, kind, op, arg=None):
    b = {"target": target, "type": kind, "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def control(name, *bindings, active=True, extra=()):
    return obj(name, comp("Image"), comp("Button", interactable=True, onClick=list(bindings)), *extra,
               active=active)


def point(name, tag, position, rotation=None):
    return obj(name, tag=tag, position=position, rotation=rotation)


def trigger_box(size, center=(0, 0, 0)):
    return comp("BoxCollider", isTrigger=True, center=list(center), size=list(size))


def sound(name, length=1):
    return obj(name, comp("AudioSource", playOnAwake=False, length=length))


# ---- everywhere ----

def hero_parts(scene):
    ctl = scene.controller
    for i, path in enumerate(HEROES):
        hero = scene.find(path)
        zone = path + "/LockOnZone"
        hero.setdefault("components", []).extend([
            comp("SwimmingAction"),
            comp("SwimCheck", MobileControls=ctl["MobileControls"], SwimControls=ctl["SwimControls"]),
            comp("Bullet_Damage"),
            comp("ClimbingAction", MobileControlsOff=ctl["MobileControls"], pausebtn=ctl["Pausebtn"],
                 Firebtn=ctl["player_fire_btn"], JumpClimb="PlayerCanvas/JumpClimb"),
        ])
        hero.setdefault("children", []).extend([
            obj("LockOnZone", comp("SphereCollider", isTrigger=True, radius=20),
                comp("LockOnTargetOnOff", focusOnTarget=zone + "/Indicator", gun1=path + "/GunL",
                     gun2=path + "/GunR"),
                children=[obj("Indicator", active=False, position=[0, 2.5, 0])]),
            obj("GunL", position=[-0.5, 1.2, 0.2]),
            obj("GunR", position=[0.5, 1.2, 0.2]),
            point("ArmPower", "ArmPower", [0.5, 1.3, 0.6]),
            point("FootPower", "FootPower", [0, 0.3, 0.6]),
            point("MissileLocation", "mloc1", [0, 1.8, 0.8]),
            point("BulletLocation1", "BulletLocation1", [-0.4, 1.5, 0.6]),
            point("BulletLocation2", "BulletLocation2", [0.4, 1.5, 0.6]),
            point("ShoulderBulletLocation", "ShoulderBulletLocation", [0, 1.5, 0.6]),
        ])


def controls(scene):
    """The robot's fire button, the power buttons and the climb-jump button."""
    fire = scene.find(scene.controller["player_fire_btn"])
    for c in fire["components"]:
        if c["type"] == "Button":
            c.setdefault("fields", {})["onClick"] = [
                bound("Powers/ShoulderFire", "ShoulderFire", "FireShoulderBullet"),
                bound(scene.controller["player_fire_btn"], "FireBtn_delay", "use_delay")]
    fire["components"].append(comp("FireBtn_delay"))
    powers = "Powers/SpecialPowers"
    scene.add_children(CONTROLS, *(
        [control("ArmPower%d" % i, bound(powers, "Special_Powers", "ArmPower", i), active=False)
         for i in range(POWER_CHARACTERS)] +
        [control("FootPower%d" % i, bound(powers, "Special_Powers", "FootPower", i), active=False)
         for i in range(POWER_CHARACTERS)] +
        [control("MizzileButton", bound("Powers/MissilePower", "Missile_Power", "MissileShoot"),
                 extra=[comp("Animation", playOnAwake=False, clips=["ClockWise_anim"], lengths=[1])]),
         label("No_Text", "3")]))
    scene.add_children("PlayerCanvas", control(
        "JumpClimb", *[bound(h, "ClimbingAction", "ClimbJump") for h in HEROES], active=False))


def powers(scene):
    arm = ["ArmPower%d" % i for i in range(POWER_CHARACTERS)]
    foot = ["FootPower%d" % i for i in range(POWER_CHARACTERS)]
    scene.add_roots(obj("Powers", children=[
        obj("SpecialPowers",
            comp("Special_Powers", Player=HEROES,
                 ArmPower_btns=[CONTROLS + "/" + n for n in arm],
                 Arm_particle_prefabs=[T + "arm_power_fx.json"] * POWER_CHARACTERS,
                 Arm_special_attack_names=["ArmAttack%d" % i for i in range(POWER_CHARACTERS)],
                 ArmPower_delay_time=[0.7, 0.8, 0.6, 0.9],
                 ArmPower_destroy_time=[3, 3, 3, 3],
                 ArmPower_power_sounds=["Powers/SpecialPowers/" + n for n in arm],
                 FootPower_btns=[CONTROLS + "/" + n for n in foot],
                 Foot_particle_prefabs=[T + "foot_power_fx.json"] * POWER_CHARACTERS,
                 Foot_special_attack_names=["FootAttack%d" % i for i in range(POWER_CHARACTERS)],
                 FootPower_delay_time=[0.5, 0.6, 0.5, 0.7],
                 FootPower_destroy_time=[2.5, 2.5, 2.5, 2.5],
                 FootPower_power_sounds=["Powers/SpecialPowers/" + n for n in foot]),
            children=[sound(n) for n in arm + foot]),
        obj("MissilePower", comp("Missile_Power", Missiles=per_character("missile.json"), playertransformer=HEROES,
                                 MizzileButton=CONTROLS + "/MizzileButton", No_Text=CONTROLS + "/No_Text", count=3)),
        obj("ShoulderFire", comp("ShoulderFire", ShootParticles=per_character("shoulder_bullet.json"),
                                 fire_sound="Powers/ShoulderFire"),
            comp("AudioSource", playOnAwake=False, length=0.3)),
    ]))


def rpg_enemies(scene):
    """Mode 2 (levels 21-40) fights action-RPG enemies, same names and places."""
    for n in range(21, 41):
        for child in scene.level(n).get("children", []):
            if child.get("template") == "templates/gameplay/enemy.json":
                child["template"] = T + "rpg_enemy.json"


# ---- the forms' weapons ----

def form_points(form, points):
    form.setdefault("children", []).extend(points)


def car_weapons(scene):
    ctl = scene.controller
    car0, car1 = scene.find(ctl["Cars"][0]), scene.find(ctl["Cars"][1])
    canvas0, canvas1 = ctl["car_canvases"][0], ctl["car_canvases"][1]
    for car in (car0, car1):
        form_points(car, [point("GunAim", "LocationGoliCar", [0, 1, 2])])
    # Cars[0]: the gun and the missile salvo, points found by tag.
    form_points(car0, [point("Fire1", "CarFire1", [-0.8, 1, 2.2]), point("Fire2", "CarFire2", [0.8, 1, 2.2]),
                       point("Missile1", "Car_Missile1", [-1, 1.5, 1]),
                       point("Missile2", "Car_Missile2", [1, 1.5, 1])])
    car0.setdefault("components", []).append(comp(
        "Car_Fire_Script", particle_Prefabs=per_character("car_bullet.json"), Missiles=per_character("missile.json"),
        shoot_sound=ctl["Cars"][0] + "/GunSound", MissileCarbtn=canvas0 + "/MissileCarbtn",
        counttext=canvas0 + "/counttext", count=3))
    form_points(car0, [sound("GunSound")])
    scene.add_children(canvas0, label("counttext", "3"),
                       control("MissileCarbtn", bound(ctl["Cars"][0], "Car_Fire_Script", "MissileCarShoot"),
                               extra=[comp("Animation", playOnAwake=False, clips=["ClockWise_anim"], lengths=[1])]),
)
    fire_button(scene, canvas0, comp("fire_delay_btn"), bound(ctl["Cars"][0], "Car_Fire_Script", "CarShoot"),
                bound(canvas0 + "/FireButton", "fire_delay_btn", "use_delay"))
    # Cars[1]: the variant whose missile button locks for 2.5 s.
    form_points(car1, [point("Fire1", "CarFire1", [-0.8, 1, 2.2]), point("Fire2", "CarFire2", [0.8, 1, 2.2]),
                       point("Missile1", "CarMissile1", [-1, 1.5, 1]), point("Missile2", "CarMissile2", [1, 1.5, 1])])
    car1.setdefault("components", []).extend([
        comp("Vehicle_Fire_Script", particle_Prefabs=per_character("car_bullet.json"),
             Missile=per_character("missile.json"), shoot_sound=ctl["Cars"][1] + "/GunSound", Missilebtn=canvas1 + "/Missilebtn",
             countdown=canvas1 + "/countdown", count=3)])
    form_points(car1, [sound("GunSound")])
    scene.add_children(canvas1, label("countdown", "3"),
                       control("Missilebtn", bound(ctl["Cars"][1], "Vehicle_Fire_Script", "MissileCarShoot")))
    fire_button(scene, canvas1, None, bound(ctl["Cars"][1], "Vehicle_Fire_Script", "Shoot"))


def fire_button(scene, canvas, limiter, *bindings):
    """Binds the gun of a car canvas's fire button (the forms' own, when they made one)."""
    found = next((c for c in scene.find(canvas).get("children", []) if c.get("name") == "FireButton"), None)
    if found is None:
        scene.add_children(canvas, control("FireButton", *bindings, active=False))
        found = scene.find(canvas + "/FireButton")
    for c in found["components"]:
        if c["type"] == "Button":
            c.setdefault("fields", {})["onClick"] = list(bindings)
    if limiter:
        found["components"].append(limiter)


def form_canvas(name, *children):
    return ui_canvas(name, *children, order=1)


def jet(scene):
    lvl = "Levels/Level7/"
    jet_path = lvl + "Jet"
    scene.add_children("Levels/Level7", obj(
        "Jet",
        comp("FlyOn", shoot_3=jet_path + "/Missile", Shoot_prefabs=per_character("jet_bullet.json"),
             Mizzile_prefab=T + "missile.json", Mizzilebutton=lvl + "JetCanvas/Mizzilebutton",
             counting=lvl + "JetCanvas/counting", Jet=[jet_path + "/Model%d" % i for i in range(CHARACTERS)],
             fire_sound=jet_path, count=3),
        comp("AudioSource", playOnAwake=False, length=0.2),
        position=[0, 6, -5],
        children=[obj("Model%d" % i, active=False) for i in range(CHARACTERS)] + [
            point("Fire1", "FlyFire1", [-1.5, 0, 2]), point("Fire2", "FlyFire2", [1.5, 0, 2]),
            point("Missile", "mloc1", [0, -0.5, 2]), point("Aim", "LocationGoliFly", [0, 0, 3])]),
        form_canvas("JetCanvas", label("counting", "3"),
                    control("Mizzilebutton", bound(jet_path, "FlyOn", "mizzile_shoot"),
                            extra=[comp("Animation", playOnAwake=False, clips=["ClockWise_anim"], lengths=[1])]),
                    control("FireButton", bound(jet_path, "FlyOn", "jet_shooting"))))


def bike(scene):
    lvl = "Levels/Level15/"
    bike_path = lvl + "Bike"
    scene.add_children("Levels/Level15", obj(
        "Bike",
        comp("Bike_Fire_Script", particle_Prefabs=per_character("bike_bullet.json"),
             Missiles=per_character("missile.json"), shoot_sound=bike_path, MissileBikebtn=lvl + "BikeCanvas/MissileBikebtn",
             counttext=lvl + "BikeCanvas/counttext", count=3),
        comp("AudioSource", playOnAwake=False, length=0.2),
        position=[3, 0, -3],
        children=[point("Fire1", "BikeFire1", [-0.3, 1, 1]), point("Fire2", "BikeFire2", [0.3, 1, 1]),
                  point("Missile1", "Bike_Missile1", [-0.4, 1.2, 0.5]),
                  point("Missile2", "Bike_Missile2", [0.4, 1.2, 0.5]),
                  point("Aim", "LocationGoliBike", [0, 1, 2])]),
        form_canvas("BikeCanvas", label("counttext", "3"),
                    control("MissileBikebtn", bound(bike_path, "Bike_Fire_Script", "BikeMissileShoot"),
                            extra=[comp("Animation", playOnAwake=False, clips=["ClockWise_anim"], lengths=[1])]),
                    control("FireButton", bound(bike_path, "Bike_Fire_Script", "BikeShoot"))))


def dragon(scene):
    lvl = "Levels/Level20/"
    dragon_path = lvl + "DragonRide"
    scene.add_children("Levels/Level20", obj(
        "DragonRide",
        comp("DragonShooting", Shoot_prefab=T + "dragon_bullet.json", Fire_prefab=T + "flame.json",
             Fire_button=lvl + "DragonCanvas/Fire_button", counting=lvl + "DragonCanvas/counting",
             Dragon=dragon_path + "/Dragon", fire_sound=dragon_path + "/Dragon",
             Flame_sound=dragon_path + "/Flamethrown", count=3),
        position=[0, 5, -5],
        children=[obj("Dragon", comp("Animator", state="Fly"), comp("AudioSource", playOnAwake=False, length=0.2),
                      active=False),
                  point("Bullet1", "DragonBullet1", [-1, 0, 2]), point("Bullet2", "DragonBullet2", [1, 0, 2]),
                  obj("Flamethrown", comp("AudioSource", playOnAwake=False, length=1), tag="Flamethrown",
                      position=[0, 0, 3]),
                  point("Aim", "DragonDirection", [0, 0, 3])]),
        form_canvas("DragonCanvas", label("counting", "3"),
                    control("Fire_button", bound(dragon_path, "DragonShooting", "Fire_shoot"),
                            extra=[comp("Animation", playOnAwake=False, clips=["ClockWise_anim"], lengths=[1])]),
                    control("FireButton", bound(dragon_path, "DragonShooting", "Dragon_shooting"))))


# ---- level content ----

def targets_level6(scene):
    """Two enemies in sight, a tank and an aircraft each hiding a group of two,
    and two destructible objects."""
    level = scene.level(6)
    kids = level["children"]
    enemies = {c["name"]: c for c in kids if c.get("name", "").startswith("Enemy")}
    groups = [("TankEnemies", ["Enemy3", "Enemy4"]), ("AircraftEnemies", ["Enemy5", "Enemy6"])]
    for group, names in groups:
        for n in names:
            kids.remove(enemies[n])
        kids.append(obj(group, active=False, children=[enemies[n] for n in names]))
    lvl = "Levels/Level6/"
    kids.extend([
        obj("Tank", trigger_box([3, 2, 5], [0, 1, 0]), comp("AudioSource", playOnAwake=False, length=1),
            comp("TankDestroy", Boom=T + "explosion.json", Awaz=lvl + "Tank", Enemies=lvl + "TankEnemies"),
            position=[-12, 0, 25]),
        obj("Aircraft", trigger_box([6, 2, 6]), comp("AudioSource", playOnAwake=False, length=1),
            comp("AirCraft_Destroy", Boom=T + "explosion.json", Enemies=lvl + "AircraftEnemies",
                 Awaz=lvl + "Aircraft"),
            position=[12, 8, 25]),
        obj("ParkedCar", comp("BoxCollider", size=[2, 1.5, 4], center=[0, 0.75, 0]), position=[-8, 0, 12],
            children=[obj("Hitbox", trigger_box([2.2, 1.7, 4.2], [0, 0.75, 0]),
                          comp("Fire_Reaction_Coins", spawnCar=T + "wreck.json", boomparticle=T + "explosion.json",
                               coins="templates/gameplay/coins.json"))]),
        obj("Barrel", comp("BoxCollider", size=[1, 1.5, 1], center=[0, 0.75, 0]), position=[8, 0, 12],
            children=[obj("Hitbox", trigger_box([1.2, 1.7, 1.2], [0, 0.75, 0]),
                          comp("Fire_Reaction", spawnCar=T + "wreck.json", blastparticle=T + "explosion.json"))]),
    ])


def cage_level13(scene):
    lvl = "Levels/Level13/"
    scene.add_children("Levels/Level13",
                       obj("KeyPoint", trigger_box([2, 2, 2], [0, 1, 0]),
                           comp("KilPlusPlus", cagefalse=lvl + "CageMarker",
                                playerskeypick=[h + "/KeyPick" for h in HEROES]),
                           position=[15, 0, 15]),
                       obj("CageMarker", position=[20, 0, 20]),
                       obj("CageArea", comp("CageDestroy", Cage=lvl + "CageArea/Cage", anim=lvl + "CageArea/Prisoner"),
                           position=[20, 0, 22],
                           children=[obj("Cage", comp("BoxCollider", size=[3, 3, 3], center=[0, 1.5, 0])),
                                     obj("Prisoner", comp("Animator", state="Idle"))]),
                       obj("EnemyCoin", comp("SphereCollider", isTrigger=True, radius=0.6), comp("coin_Enemy"),
                           position=[-15, 0.5, 15]))
    for h in HEROES:
        scene.add_children(h, obj("KeyPick", comp("Animator", state="Idle")))


def triggers_level16(scene):
    ctl = scene.controller
    lvl = "Levels/Level16/"
    scene.add_children("Levels/Level16",
                       obj("Goal", trigger_box([4, 4, 4], [0, 2, 0]),
                           comp("CubeScript", MissionSucces=lvl + "GoalCanvas/MissionSucces",
                                Mobilecntrls=ctl["MobileControls"], Swimcntrls=ctl["SwimControls"]),
                           position=[0, 0, 60]),
                       ui_canvas("GoalCanvas", obj("MissionSucces", comp("Image"), active=False),
                                 obj("R_Panel", comp("Image"), active=False), order=3),
                       obj("Stop", trigger_box([4, 4, 4], [0, 2, 0]),
                           comp("for_Check", R_Panel=lvl + "GoalCanvas/R_Panel", Pausebtn=ctl["Pausebtn"]),
                           position=[-30, 0, 30]),
                       obj("Crusher", trigger_box([3, 3, 3], [0, 1.5, 0]), comp("Kill_Enemy"), position=[25, 0, 30]),
                       obj("EnemyTrap", trigger_box([3, 3, 3], [0, 1.5, 0]), comp("enemy_trig"),
                           position=[-25, 0, 30]))


def water_level17(scene):
    scene.add_children("Levels/Level17",
                       obj("Lake", position=[-30, 0, 0], children=[
                           obj("Water%d" % i, trigger_box([10, 3, 10], [0, -1, 0]), tag="Water",
                               position=[0, 0, i * 10]) for i in range(2)]),
                       obj("Wall", comp("BoxCollider", size=[6, 6, 1], center=[0, 3, 0]), tag="Wall",
                           position=[0, 0, 10]),
                       obj("PoisonPool", trigger_box([4, 1, 4]), tag="Poison", position=[20, 0, -10]),
                       obj("ClimbBuilding", comp("BoxCollider", size=[6, 20, 6], center=[0, 10, 0]), tag="FreeClimb",
                           position=[45, 0, -20]))


def pickups_level18(scene):
    scene.add_children("Levels/Level18",
                       obj("HealthItem", comp("SphereCollider", isTrigger=True, radius=0.8),
                           comp("HealthDisappear", Players=HEROES), position=[10, 0.5, 10]),
                       obj("ArmPowerPickup", comp("SphereCollider", isTrigger=True, radius=0.8),
                           comp("Hand_PowerOn", ArmPower_btns=[CONTROLS + "/ArmPower%d" % i
                                                               for i in range(POWER_CHARACTERS)]),
                           position=[-10, 0.5, 10]))


def traffic(scene):
    """Levels 3 and 10: traffic around an anchor that follows the camera in use."""
    for n in (3, 10):
        lvl = "Levels/Level%d/" % n
        lane = [obj("P%d" % i, position=[round(35 * math.cos(i * math.pi / 6), 2), 0,
                                         round(35 * math.sin(i * math.pi / 6), 2)])
                for i in range(12)]
        parts = [obj("TrafficAnchor", comp("Target_ITS", Robot_cam="RobotCamera")),
                 obj("Lane", children=lane)]
        if n == 10:
            parts.append(obj("Traffic", comp("TrafficSystem", anchor=lvl + "TrafficAnchor",
                                             vehicles=[T + "traffic_taxi.json"], lanes=[lvl + "Lane"], radius=60,
                                             maxVehicles=4, speed=6, minSpawnDistance=20, spacing=8,
                                             spawnInterval=0.25)))
        scene.add_children("Levels/Level%d" % n, *parts)


def extend(scene):
    """Adds this subsystem's objects and settings to `scene` (a base.Scene)."""
    hero_parts(scene)
    controls(scene)
    powers(scene)
    rpg_enemies(scene)
    car_weapons(scene)
    jet(scene)
    bike(scene)
    dragon(scene)
    targets_level6(scene)
    cage_level13(scene)
    triggers_level16(scene)
    water_level17(scene)
    pickups_level18(scene)
    traffic(scene)
    scene.add_children("Levels/Level22", obj("Crusher", trigger_box([3, 3, 3], [0, 1.5, 0]), comp("Kill_Enemy"),
                                             position=[0, 0, 20]))
