"""Building blocks of the generated gameplay scene: components, objects, buttons,
labels, canvases, and the Scene wrapper the subsystem modules extend; and what
every content generator shares: its command line and how it writes a file."""
import argparse
import json
import os

CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content"))

# One row per level: (enemy count, clock, cut-scene).
# The clock is what Continue starts in that level: "bonus", "bomb" or None.
BONUS = {4, 11, 25, 31}
BOMB = {2, 14, 24, 33}
COUNTS = [3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 4, 8, 9, 6, 9, 10, 10, 11, 11, 12,
          4, 5, 6, 6, 5, 7, 7, 8, 8, 9, 6, 9, 7, 10, 10, 11, 11, 12, 12, 12]
LEVELS = [(COUNTS[i], "bonus" if i + 1 in BONUS else "bomb" if i + 1 in BOMB else None,
           "Cutscene%d" % (i + 1)) for i in range(40)]

CHARACTERS = 6
CARS = 2
# Enemies stand this far from the spawn point: beyond the attack (15) and sight
# (30) radii of their AI, so a hero who does not move is neither chased nor shot.
ENEMY_DISTANCE = 40.0


def comp(kind, **fields):
    c = {"type": kind}
    if fields:
        c["fields"] = fields
    return c


def obj(name, *components, active=True, tag=None, children=(), position=None, rotation=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if position is not None:
        o["position"] = position
    if rotation is not None:
        o["rotation"] = rotation
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def button(name, op, target="GameController", kind="NewGameController", active=True):
    return obj(name, comp("Image"),
               comp("Button", interactable=True, onClick=[{"target": target, "type": kind, "op": op}]),
               active=active)


def label(name, text=""):
    return obj(name, comp("Text", text=text))


def ui_canvas(name, *children, tag=None, active=True, order=0):
    return obj(name, comp("Canvas", sortingOrder=order), tag=tag, active=active, children=children)


def merge(into, extra):
    """Merges object `extra` into object `into`: a component of a class `into`
    has gets its fields updated, others are added; children merge by name; the
    other keys (active, tag, position...) take `extra`'s values."""
    for key, value in extra.items():
        if key == "components":
            comps = into.setdefault("components", [])
            for c in value:
                same = next((k for k in comps if k["type"] == c["type"]), None)
                if same is None:
                    comps.append(c)
                else:
                    same.setdefault("fields", {}).update(c.get("fields", {}))
        elif key == "children":
            kids = into.setdefault("children", [])
            for child in value:
                same = next((o for o in kids if "name" in child and o.get("name") == child["name"]), None)
                if same is None:
                    kids.append(child)
                else:
                    merge(same, child)
        else:
            into[key] = value


class Scene:
    """The scene being generated. Subsystem modules add to it through these
    calls, so each keeps its own content in its own file."""

    def __init__(self, objects, controller):
        self.objects = objects
        self.controller = controller

    def find(self, path):
        """The object at a path of names from a root ("PlayerCanvas/Hud")."""
        items = self.objects
        found = None
        for name in path.split("/"):
            found = next((o for o in items if o.get("name") == name), None)
            if found is None:
                raise KeyError("no object %r in the gameplay scene" % path)
            items = found.setdefault("children", [])
        return found

    def level(self, n):
        """The object of level n (1 to 40)."""
        return self.find("Levels/Level%d" % n)

    def add_children(self, path, *children):
        """Adds children under the object at `path`. A child named like one
        already there is merged into it (see merge), so two subsystems that
        both need, say, a canvas's fire button share one object."""
        existing = self.find(path).setdefault("children", [])
        for child in children:
            same = next((o for o in existing if "name" in child and o.get("name") == child["name"]), None)
            if same is None:
                existing.append(child)
            else:
                merge(same, child)

    def add_components(self, path, *components):
        self.find(path).setdefault("components", []).extend(components)

    def add_roots(self, *objects):
        self.objects.extend(objects)


def enemy_template(n):
    """Mode 1 (levels 1-20) fights character-kit enemies, mode 2 action-RPG ones."""
    return "templates/combat/rpg_enemy.json" if n > 20 else "templates/gameplay/enemy.json"


def enemy_group(scene, n, name, positions, facing=180):
    """An inactive group of enemies in level n that something wakes later. They
    count among the level's enemies, so the level is won only once they are
    awake and defeated."""
    scene.add_children("Levels/Level%d" % n, obj(name, active=False, children=[
        {"template": enemy_template(n), "name": "%s%d" % (name, i + 1), "position": p,
         "rotation": [0, facing, 0]} for i, p in enumerate(positions)]))
    handler = next(c for c in scene.level(n)["components"] if c["type"] == "Level_Handler")
    handler["fields"]["NoOfEnemies"] += len(positions)
    return "Levels/Level%d/%s" % (n, name)


def content_folder(script, description):
    """The content folder a generator writes into, from its command line:
    --content DIR, by default the repository's content/. Anything else is refused
    (exit 2) and --help writes nothing."""
    parser = argparse.ArgumentParser(prog=script, description=description)
    parser.add_argument("--content", default=CONTENT, metavar="DIR",
                        help="content folder to write into (default: the repository's content/)")
    return parser.parse_args().content


def write_generated(content, rel, data, script):
    """Writes `data` (a scene or a template) to content/`rel`, first saying which
    script wrote it, so a change goes into the script instead of being lost."""
    path = os.path.join(content, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    note = {"generated": "by %s: change and run the script, not this file" % script}
    with open(path, "w") as f:
        json.dump({**note, **data}, f, indent=1)
        f.write("\n")
