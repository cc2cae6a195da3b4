"""The gameplay scene's rides, cars and the wheelchair."""


def extend(scene):
    """Adds this subsystem's objects and settings to `scene` (a base.Scene)."""
