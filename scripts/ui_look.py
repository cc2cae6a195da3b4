"""How the UI looks: rectangles and the default colours of panels, buttons and
texts, for the scene generators and for laying out hand-written scenes.

Canvas units are those of the 1280 x 720 reference, origin bottom-left; a
rectangle given here is placed by its centre relative to the parent's centre
unless an anchor says otherwise.
"""

PANEL = [0.04, 0.06, 0.12, 0.88]
BUTTON = [0.13, 0.42, 0.82, 1.0]
ACCENT = [0.95, 0.55, 0.1, 1.0]
DANGER = [0.8, 0.2, 0.2, 1.0]
FIELD = [0.95, 0.95, 0.97, 1.0]
DARK_TEXT = [0.08, 0.08, 0.12, 1.0]


def rect(x=0, y=0, w=100, h=100, anchor=(0.5, 0.5)):
    """A RectTransform of size w x h whose centre sits (x, y) from the anchor point."""
    return {"type": "RectTransform", "fields": {
        "anchorMin": [anchor[0], anchor[1], 0], "anchorMax": [anchor[0], anchor[1], 0],
        "pivot": [0.5, 0.5, 0], "position": [x, y, 0], "size": [w, h, 0]}}


def comps(o):
    return o.setdefault("components", [])


def find_comp(o, kind):
    return next((c for c in o.get("components", []) if c.get("type") == kind), None)


def place(o, x, y, w, h, anchor=(0.5, 0.5)):
    """Gives `o` its rectangle, unless it has one."""
    if not find_comp(o, "RectTransform"):
        comps(o).append(rect(x, y, w, h, anchor))


def child(o, name):
    return next((c for c in o.get("children", []) if c.get("name") == name), None)


def at(root, path):
    o = root
    for name in path.split("/"):
        o = child(o, name)
        if o is None:
            raise KeyError(path)
    return o


def set_default(c, field, value):
    """Sets a field of component `c` that the scene leaves at its default."""
    c.setdefault("fields", {}).setdefault(field, value)


def row(parent, names, y, w, h, gap=20, x=0):
    """Places the named children of `parent` side by side, centred on x."""
    total = len(names) * w + (len(names) - 1) * gap
    for i, name in enumerate(names):
        c = child(parent, name)
        if c is not None:
            place(c, x - total / 2 + w / 2 + i * (w + gap), y, w, h)


def column(parent, names, x, y, w, h, gap=16):
    """Places the named children of `parent` one under the other, the first at y."""
    for i, name in enumerate(names):
        c = child(parent, name)
        if c is not None:
            place(c, x, y - i * (h + gap), w, h)


def caption(name):
    """A readable caption from an object name: "ResumeButton" -> "Resume"."""
    for cut in ("Button", "btn", "Btn"):
        if name.endswith(cut) and len(name) > len(cut):
            name = name[: -len(cut)]
    out = ""
    for i, ch in enumerate(name):
        if i and ch.isupper() and not name[i - 1].isupper():
            out += " "
        out += ch
    return out.replace("_", " ").strip()


def style(o, top=True):
    """Default looks below a canvas: dark panels (an image directly under the
    canvas without a button or picture), blue buttons with a centred white
    label (one is added when the button has no text), centred texts, white
    input fields with dark text. Values the scene sets stay."""
    for c in o.get("children", []):
        image, button, text = find_comp(c, "Image"), find_comp(c, "Button"), find_comp(c, "Text")
        field = find_comp(c, "InputField")
        has_picture = image is not None and "sprite" in image.get("fields", {})
        if field is not None:
            if image is not None:
                set_default(image, "color", FIELD)
            if text is not None:
                set_default(text, "color", DARK_TEXT)
                set_default(text, "alignment", "Center")
                set_default(text, "fontSize", 26)
        elif button is not None:
            if image is not None and not has_picture:
                set_default(image, "color", BUTTON)
            if not any(find_comp(g, "Text") for g in c.get("children", [])) and text is None:
                c.setdefault("children", []).append(
                    {"name": "Label", "components": [{"type": "Text", "fields": {
                        "text": caption(c["name"]), "fontSize": 24, "alignment": "Center"}}]})
        elif image is not None and top and not has_picture and not find_comp(c, "Canvas"):
            set_default(image, "color", PANEL)
        if text is not None and field is None:
            set_default(text, "alignment", "Center")
            set_default(text, "fontSize", 24)
        style(c, top=False)
