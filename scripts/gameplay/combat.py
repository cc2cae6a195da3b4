"""The gameplay scene's weapons, projectiles, powers and enemies hit zones."""


def extend(scene):
    """Adds this subsystem's objects and settings to `scene` (a base.Scene)."""
