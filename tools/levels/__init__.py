"""The building blocks of the episode levels (see tools/make_levels.py)."""
