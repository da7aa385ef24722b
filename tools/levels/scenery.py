"""Backgrounds, tutorial overlays and their animation controllers."""
from levels.objects import GROUND, shape

def background(name, sky, hill, sun, ground, extras=()):
    return {"name": name, "components": [], "children": [
        shape("Sky", "Rectangle", (40, 14), sky, (0, 1.5), -20, outline=False),
        shape("Sun", "Circle", (1.2, 1.2), sun, (-1.6, 3.4), -19),
        shape("Hill", "Circle", (9, 9), hill, (2.5, -5.4), -18),
        shape("Hill Far", "Circle", (7, 7), hill, (-3.5, -5.0), -18),
        shape("Hill Right", "Circle", (8, 8), hill, (8.5, -5.2), -18),
        shape("Ground", "Rectangle", (40, 6), ground, (0, GROUND - 3.0), -17, outline=False),
        shape("Grass", "Rectangle", (40, 0.5), "#6BA368", (0, GROUND - 0.25), -16, outline=False),
    ] + list(extras)}


def cloud(x, y, s=1.0):
    return shape("Cloud", "RoundedRectangle", (1.4 * s, 0.45 * s), "#FFFFFF", (x, y), -19,
                 outline=False, cornerRadius=0.22 * s)


def window(x, y):
    return shape("Window", "RoundedRectangle", (1.0, 1.3), "#2E3A59", (x, y), -19,
                 cornerRadius=0.5, children=[shape("Moon", "Circle", (0.35, 0.35), "#FFF1B5",
                                                   (0.15, 0.25), -18, outline=False)])


def rect(anchor_min, anchor_max, pos, size):
    return {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max,
            "anchoredPosition": pos, "sizeDelta": size}


def tutorial_draw():
    # The hand of the drawing area sits 190 units below the screen's centre: a finger dot that
    # traces a blade up out of it, again and again (the ready screen says what to do).
    return {"name": "Tutorial_DrawThroughHand", "components": [
        rect([0, 0], [1, 1], [0, 0], [0, 0]),
        {"type": "Animator", "controller": "Anim_TutorialFinger"}],
        "children": [
            {"name": "Trail", "components": [
                rect([0.5, 0.5], [0.5, 0.5], [0, 10], [14, 400]),
                {"type": "Image", "color": "#FFFFFF88", "shape": "RoundedRectangle",
                 "cornerRadius": 7, "raycastTarget": False}]},
            {"name": "Finger", "components": [
                rect([0.5, 0.5], [0.5, 0.5], [0, -190], [64, 64]),
                {"type": "Image", "color": "#FFFFFFDD", "shape": "Circle",
                 "raycastTarget": False}]},
        ]}


def tutorial_fail():
    # On the failure screen: a pulsing ring around the hint button's corner and a word on it.
    return {"name": "Tutorial_FailTips", "components": [
        rect([0, 0], [1, 1], [0, 0], [0, 0]),
        {"type": "Animator", "controller": "Anim_TutorialPulse"}],
        "children": [
            {"name": "Ring", "components": [
                rect([0.5, 0.5], [0.5, 0.5], [0, -60], [560, 150]),
                {"type": "Image", "color": "#FFD60A66", "shape": "RoundedRectangle",
                 "cornerRadius": 40, "raycastTarget": False}]},
            {"name": "Label", "components": [
                rect([0, 0], [1, 0], [0, 150], [-80, 90]),
                {"type": "Text", "text": "", "fontSize": 34, "color": "#FFFFFF", "bold": True,
                 "alignment": "MiddleCenter", "raycastTarget": False},
                {"type": "LocalizedText", "key": "TUTORIAL_HINT"}]},
        ]}


def finger_controller():
    return {"defaultState": "trace", "states": [
        {"name": "trace", "duration": 1.6, "loop": True, "curves": [
            {"target": "Finger", "property": "offset", "keys": [[0, 0, 0], [0.2, 0, 0],
                                                                  [1.2, 0, 380], [1.6, 0, 380]]},
            {"target": "Finger", "property": "alpha", "keys": [[0, 0.0], [0.2, 0.85], [1.2, 0.85],
                                                                 [1.6, 0.0]]}]}],
        "transitions": []}


def pulse_controller():
    return {"defaultState": "pulse", "states": [
        {"name": "pulse", "duration": 1.0, "loop": True, "curves": [
            {"target": "Ring", "property": "scale", "keys": [[0, 1.0], [0.5, 1.06], [1.0, 1.0]]},
            {"target": "Ring", "property": "alpha", "keys": [[0, 0.4], [0.5, 0.15], [1.0, 0.4]]}]}],
        "transitions": []}
