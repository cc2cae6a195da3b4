"""The gameplay scene's what the window draws: city, heroes, enemies, rides."""


def extend(scene):
    """Adds this subsystem's objects and settings to `scene` (a base.Scene)."""
