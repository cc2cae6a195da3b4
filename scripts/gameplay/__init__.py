"""Modules of the gameplay scene generator, one per subsystem."""
