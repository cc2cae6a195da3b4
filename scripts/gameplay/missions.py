"""The gameplay scene's checkpoints, clocks, bomb and story."""


def extend(scene):
    """Adds this subsystem's objects and settings to `scene` (a base.Scene)."""
