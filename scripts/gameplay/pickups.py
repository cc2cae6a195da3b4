"""The gameplay scene's surprise box, boosts, shield, health station and coins."""
from .base import CHARACTERS, button, comp, enemy_group, label, obj

HEROES = ["Heroes/Hero%d" % i for i in range(CHARACTERS)]
PLAY_CAMERA = "EnvCamera"


def trigger_box(size=(2, 2, 2)):
    return comp("BoxCollider", isTrigger=True, size=list(size))


def pickup(name, tag, position):
    """A coin or dollar lying in the world: a trigger centred on its own object."""
    return obj(name, comp("SphereCollider", isTrigger=True, radius=0.5), tag=tag, position=position)


def prompt(name, accept, decline, target, kind):
    """A hidden panel offering something, with its accept and decline buttons."""
    return obj(name, comp("Image"), active=False, children=[
        label("Question", ""),
        button("Yes", accept, target=target, kind=kind),
        button("No", decline, target=target, kind=kind)])


def notice(name, text):
    return obj(name, comp("Image"), active=False, children=[label("Text", text)])


def health_station(path, name, position):
    """A health station with its own cut-scene set; its prompts live on the Panels canvas."""
    panel = "Panels/" + name
    station = obj(name, trigger_box((3, 3, 3)), comp(
        "HealthRefillContainer", Players=HEROES,
        Standingplayers=["%s/%s/Cutscene/Standing%d" % (path, name, i) for i in range(CHARACTERS)],
        EnoughHealth=panel + "EnoughHealth", HealthEnergizer=panel + "Energizer",
        MobileControls="PlayerCanvas/MobileControls", PlayerCam=PLAY_CAMERA,
        CutsceneCam="%s/%s/Cutscene/Camera" % (path, name), Cutscenetrue="%s/%s/Cutscene" % (path, name),
        Map="PlayerCanvas/Map"),
        position=position, children=[
            obj("Cutscene", active=False, children=[obj("Camera", comp("Camera"), position=[0, 3, -8])] +
                [obj("Standing%d" % i, active=False) for i in range(CHARACTERS)])])
    panels = [notice(name + "EnoughHealth", "Your health is high enough."),
              prompt(name + "Energizer", "HealthEnergizerfunction", "SkipHealthEnergizer",
                     "%s/%s" % (path, name), "HealthRefillContainer")]
    return station, panels


def speed_pad(name, position, effects):
    return obj(name, trigger_box(), comp("Speedboostkrao", GCScript="GameController", BurnEffects=effects),
               position=position)


def shield_pickup(name, position):
    return obj(name, trigger_box(), comp("Shield_Protection", Players=HEROES,
                                         Shields=[h + "/Shield" for h in HEROES]), position=position)


def burn_effects(path):
    return obj("BurnEffects", children=[obj("Burn%d" % i, comp("ParticleSystem"), active=False)
                                        for i in range(CHARACTERS)]), \
        ["%s/BurnEffects/Burn%d" % (path, i) for i in range(CHARACTERS)]


def add_heroes(scene):
    """Every hero collects coins with his own collider and carries his shield."""
    for h in HEROES:
        scene.add_components(h, comp("Get_coins", coin_image="PlayerCanvas/Hud/CoinIcon",
                                     Dollar_image="PlayerCanvas/Hud/DollarIcon"))
        scene.add_children(h, obj("Shield", comp("SphereCollider", isTrigger=True, radius=2, center=[0, 1, 0]),
                                  comp("Shield_Stop"), active=False))
    scene.add_children("PlayerCanvas/Hud", obj("CoinIcon", comp("Image"), active=False),
                       obj("DollarIcon", comp("Image"), active=False),
                       obj("Balance", comp("Text", text="0"), comp("Check_Rewrded", Reward_Text="PlayerCanvas/Hud/Balance")))


def add_surprise_box(scene):
    """The surprise button, its cut-scene, the dropped box and the five surprises."""
    scene.add_children("PlayerCanvas", obj(
        "SurpriseButton", comp("Image"),
        comp("Button", interactable=True, onClick=[{"target": "PlayerCanvas/SurpriseButton",
                                                    "type": "Surprise_Box", "op": "SurpriseBox"}]),
        comp("Surprise_Box", CutsceneCamera="SurpriseCutscene/Camera", Env_Camera=PLAY_CAMERA,
             CutSceneSurpriseBox="SurpriseCutscene",
             SuprizeBox1="SurpriseCutscene/Box1", SuprizeBox2="SurpriseCutscene/Box2",
             SuprizeBox3="SurpriseCutscene/Box3", SuprizeBox4="SurpriseCutscene/Box4",
             SurpriseBOxDown="SurpriseBOxDown", Players=HEROES)))
    instructions = ["HealthInstPanel", "SpeedBoosterInstruction", "coingoldinstructions",
                    "SurpriseCarinstructions", "ShieldInstructions"]
    texts = ["A health station: step in to refill.", "A speed pad: run over it.", "Gold coins: collect them.",
             "A car: take it for a ride.", "A shield: pick it up."]
    effects_obj, effects = burn_effects("Surprises/SpeedBooster")
    station, station_panels = health_station("Surprises", "HealthFull", [0, 0, 0])
    scene.add_roots(
        obj("SurpriseCutscene", active=False, position=[0, 0, 900], children=[
            obj("Camera", comp("Camera"), active=False, position=[0, 3, -6])] +
            [obj("Box%d" % i, comp("MeshRenderer", shape="box"), active=False) for i in range(1, 5)]),
        obj("SurpriseBOxDown", trigger_box((1.5, 1.5, 1.5)), comp(
            "Surprise_things", HealthFull="Surprises/HealthFull", SpeedBooster="Surprises/SpeedBooster",
            CoinGold="Surprises/CoinGold", SurpriseCar="Surprises/SurpriseCar", Shield="Surprises/Shield",
            Surprisenikalnykiawaz="Sounds/Surprise", SurpriseButton="PlayerCanvas/SurpriseButton",
            SurpriseBoxPanel="Panels/SurpriseBoxPanel",
            **{n: "Panels/" + n for n in instructions}), active=False),
        obj("Surprises", children=[
            dict(station, active=False),
            dict(speed_pad("SpeedBooster", [0, 0, 0], effects), active=False, children=[effects_obj]),
            obj("CoinGold", comp("Coin_Surprise"), active=False,
                children=[pickup("Gold%d" % i, "coin", [i - 1, 1, 0]) for i in range(3)]),
            obj("SurpriseCar", comp("MeshRenderer", shape="box"), active=False),
            dict(shield_pickup("Shield", [0, 0, 0]), active=False)]))
    scene.add_children("Panels", prompt("SurpriseBoxPanel", "surpriseboxcome", "SkipSurprise",
                                        "SurpriseBOxDown", "Surprise_things"),
                       *[notice(n, t) for n, t in zip(instructions, texts)], *station_panels)
    scene.add_children("Sounds", obj("Surprise", comp("AudioSource", playOnAwake=False)))


def add_level_9(scene):
    """One of each power-up, the car arrow, and two coins and two dollars, all
    10 to 100 units from the spawn and away from the enemies in front of it."""
    path = "Levels/Level9"
    effects_obj, effects = burn_effects(path)
    station, station_panels = health_station(path, "HealthStation", [-25, 0, 0])
    scene.add_children(
        path, effects_obj,
        obj("SpeedBoost", trigger_box(), comp("SpeedboostSurprise", GCScript="GameController", BurnEffects=effects,
                                              BoostSpeedPanel="Panels/BoostSpeedPanel"), position=[15, 0, -15]),
        speed_pad("SpeedPad", [-15, 0, -15], effects),
        shield_pickup("ShieldPickup", [25, 0, 0]),
        station,
        obj("ParkedCar", comp("MeshRenderer", shape="box"), position=[0, 0, -60]),
        obj("CarArrow", comp("Find_Distance", Players=HEROES, car=path + "/ParkedCar", Arrow_Model=path + "/CarArrow/Arrow"),
            children=[obj("Arrow", comp("MeshRenderer", shape="box"), active=False, position=[0, 3, -60])]),
        pickup("Coin1", "coin", [10, 1, -10]),
        pickup("Coin2", "coin", [-10, 1, -10]),
        pickup("Dollar1", "Dollar", [12, 1, 12]),
        pickup("Dollar2", "Dollar", [-12, 1, 12]))
    scene.add_children("Panels", prompt("BoostSpeedPanel", "BoostSpeed", "skipboost", path + "/SpeedBoost",
                                        "SpeedboostSurprise"), *station_panels)


def add_level_8(scene):
    """The suitcase mission: the bag in a poison area that switches on and off."""
    path = "Levels/Level8"
    scene.add_children(
        path,
        obj("Suitcase", comp("MeshRenderer", shape="box"), position=[0, 0.5, -30]),
        obj("SuitcaseTrigger", trigger_box((2, 2, 2)), comp(
            "Suitcaseget", poison=path + "/Poison", suitcasebag=path + "/Suitcase", Enemies=path + "/SuitcaseEnemies",
            PoisonIcon=path + "/PoisonIcon"), position=[0, 1, -30]),
        obj("Poison", comp("BoxCollider", isTrigger=True, size=[12, 4, 12]), tag="Poison", position=[0, 1, -30]),
        obj("PoisonSwitch", comp("PoisonOnOff", PoisonLevel=path + "/Poison")),
        obj("PoisonIcon", comp("MiniMapMarker", target=path + "/Poison")))
    enemy_group(scene, 8, "SuitcaseEnemies", [[-10, 0, -45], [10, 0, -45]], facing=0)


def add_level_27(scene):
    """A sweeper that clears the coins rolling into it, paying nothing."""
    scene.add_children("Levels/Level27", obj("CoinSweeper", comp("BoxCollider", isTrigger=True, size=[4, 2, 4]),
                                             comp("HazanaPickDemo"), position=[35, 1, -30]),
                       pickup("StrayCoin", "coin", [35, 1, -27]))


def extend(scene):
    """Adds this subsystem's objects and settings to `scene` (a base.Scene)."""
    add_heroes(scene)
    add_surprise_box(scene)
    add_level_8(scene)
    add_level_9(scene)
    add_level_27(scene)
