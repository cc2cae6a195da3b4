"""The gameplay scene's the surprise box, boosts, shield, health station and coins."""


def extend(scene):
    """Adds this subsystem's objects and settings to `scene` (a base.Scene)."""
