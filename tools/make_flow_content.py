#!/usr/bin/env python3
"""Writes the game-flow content (start scene, minimal popups, overlays, consent form, logo).

The JSON files it writes are committed; run it again after changing the layout here.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

BG = "#1E2233"
PANEL = "#2C3248"
ACCENT = "#FF8A3D"
SOFT = "#3C4566"
WHITE = "#FFFFFF"
MARK = "#FF3B3B"
TAP_SOUND = 0


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min),
            "anchorMax": list(anchor_max or anchor_min), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return rect((0, 0), (1, 1), (0, 0), (0, 0))


def node(name, components=None, children=None, active=True):
    n = {"name": name, "components": components or [], "children": children or []}
    if not active:
        n["active"] = False
    return n


def text(name, value, size, r, color=WHITE, bold=False, align="MiddleCenter", key=None):
    """A text; with `key` it shows that string of the tables (`value` is the English one)."""
    comps = [r, {"type": "Text", "text": value, "fontSize": size, "color": color, "bold": bold,
                 "alignment": align}]
    if key:
        comps.append({"type": "LocalizedText", "key": key})
    return node(name, comps)


def image(r, color, shape="RoundedRectangle", radius=24, raycast=True):
    return [r, {"type": "Image", "color": color, "shape": shape, "cornerRadius": radius,
                "raycastTarget": raycast}]


def button(name, label, r, action=None, argument=0, color=ACCENT, extra=None, children=None,
           key=None):
    # Every button of the screens clicks when tapped (sound effect 0).
    comps = image(r, color) + [{"type": "Button"}, {"type": "ButtonSound", "soundId": TAP_SOUND}]
    if action:
        comps.append({"type": "StateHelperButton", "action": action, "argument": argument})
    comps += extra or []
    kids = [text("Label", label, 40, stretch(), bold=True, key=key)] + (children or [])
    return node(name, comps, kids)


def badge():
    return node("Mark", image(rect((1, 1), None, (-6, -6), (30, 30)), MARK, "Circle", 0, False))


# ---- popups: a dimmed backdrop, a panel with a title and the buttons of the kind ----

def popup(name, title, buttons, extra_components=None, extra_children=None):
    label, key = title
    panel = node("Panel", image(rect(size=(600, 640)), PANEL, radius=36),
                 [text("Title", label, 52, rect((0.5, 1), None, (0, -80), (560, 90)), bold=True,
                       key=key)]
                 + (extra_children or []) + buttons)
    dim = node("Dim", image(stretch(), "#000000A0", "Rectangle", 0))
    return node(name, [stretch()] + (extra_components or []), [dim, panel])


def panel_button(name, label, action, y, argument=0, color=ACCENT):
    text_, key = label
    return button(name, text_, rect((0.5, 0), None, (0, y), (400, 100)), action, argument, color,
                  key=key)


# Texts with their string keys.
HOME = ("HOME", "BTN_HOME")
CLOSE = ("CLOSE", "BTN_CLOSE")


POPUPS = [
    ("popup_home", "Popup_Home", HOME, [panel_button("BtnClose", CLOSE, "ClosePopup", 90)]),
    ("popup_shop", "Popup_Shop", ("SHOP", "TAB_SHOP"),
     [panel_button("BtnClose", CLOSE, "ClosePopup", 90)]),
    ("popup_character", "Popup_Character", ("CHARACTER", "TITLE_CHARACTER"),
     [panel_button("BtnClose", CLOSE, "ClosePopup", 90)]),
    ("popup_shop_play", "Popup_ShopPlay", ("SPEED TICKETS", "TITLE_SPEED_TICKETS"),
     [panel_button("BtnClose", CLOSE, "ClosePopup", 90)]),
    ("popup_vip", "Popup_Vip", ("VIP REWARD", "TITLE_VIP"),
     [panel_button("BtnClose", CLOSE, "ClosePopup", 90)]),
    ("popup_daily_reward", "Popup_DailyReward", ("DAILY REWARD", "TITLE_DAILY_REWARD"),
     [panel_button("BtnClose", CLOSE, "ClosePopup", 90)]),
    ("popup_hint_shop", "Popup_HintShop", ("HINTS", "TITLE_HINTS"), []),
]

def overlay(name, key, message, component, controller):
    """A notice above the screens: it only shows (every tap and stroke goes through to what lies
    below), plays `controller` once on real time and removes itself."""
    box = node("Box", [rect((0.5, 0.5), None, (0, 0), (560, 180)),
                       {"type": "CanvasGroup", "alpha": 0, "interactable": False,
                        "blocksRaycasts": False}]
               + image(None, "#000000D0", radius=30, raycast=False)[1:],
               [text("Message", message, 40, rect((0, 0), (1, 1), (0, 0), (-40, 0)), key=key)])
    return node(name, [stretch(), {"type": "Animator", "controller": controller,
                                   "updateMode": "UnscaledTime"},
                       component], [box])


def overlay_anim(done):
    """Pops in, stays a moment, fades out; ends in the state the overlay waits for."""
    box = "Box"
    return {"defaultState": "show", "states": [
        {"name": "show", "duration": 1.6, "next": done, "curves": [
            {"target": box, "property": "scale", "keys": [[0, 0.8], [0.15, 1.05], [0.25, 1.0]]},
            {"target": box, "property": "alpha", "keys": [[0, 0], [0.15, 1], [1.3, 1], [1.6, 0]]}]},
        {"name": done, "duration": 0.01, "curves": [
            {"target": box, "property": "alpha", "keys": [[0, 0]]}]}], "transitions": []}


def consent_form():
    panel = node("Panel", image(rect(size=(640, 760)), PANEL, radius=36), [
        text("Title", "Your privacy", 52, rect((0.5, 1), None, (0, -80), (580, 90)), bold=True,
             key="CONSENT_TITLE"),
        text("Message", "We use your data to show advertisements that fit you. You can change "
             "this at any time in the settings.", 36, rect((0.5, 0.5), None, (0, 40), (560, 360)),
             key="CONSENT_MESSAGE"),
        button("BtnAccept", "ACCEPT", rect((0.5, 0), None, (0, 90), (400, 100)),
               key="BTN_ACCEPT"),
    ])
    dim = node("Dim", image(stretch(), "#000000C0", "Rectangle", 0))
    return node("ConsentForm", [{"type": "Canvas"}, rect(),
                                {"type": "ConsentFormView", "acceptButton": "Panel/BtnAccept"}],
                [dim, panel])


def ui_camera():
    return node("UI Camera", [{"type": "Camera", "orthographicSize": 5, "depth": 10,
                               "clearFlags": "Depth"}])


# ---- scenes ----

def start_scene():
    canvas = node("Canvas", [{"type": "Canvas"}, rect()],
                  [node("Background", image(stretch(), BG, "Rectangle", 0, False))])
    camera = node("Main Camera", [{"type": "Camera", "orthographicSize": 5, "depth": 0,
                                   "clearFlags": "SolidColor", "backgroundColor": BG}])
    front = node("FrontEnd", [{"type": "FrontEnd", "FrontLogo": "front_logo",
                               "canvasRoot": "Canvas"}])
    return {"roots": [camera, ui_camera(), canvas, front]}


def front_logo():
    blade = node("Blade", image(rect((0.5, 0.5), None, (0, 120), (60, 420)), WHITE, radius=30,
                                raycast=False))
    hilt = node("Hilt", image(rect((0.5, 0.5), None, (0, -110), (200, 36)), ACCENT, radius=18,
                              raycast=False))
    blade["children"].append(hilt)
    title = text("Title", "INKBLADE", 96, rect((0.5, 0.5), None, (0, -260), (680, 140)),
                 bold=True, key="GAME_TITLE")
    return node("FrontLogo", [stretch(), {"type": "Animator", "controller": "front_logo_anim"}],
                [blade, title])


def prologue_object():
    blade = node("Blade", [{"type": "ShapeRenderer", "shape": "RoundedRectangle",
                            "size": [0.35, 2.6], "cornerRadius": 0.17, "color": WHITE}],
                 [node("Hilt", [{"type": "ShapeRenderer", "shape": "RoundedRectangle",
                                 "size": [1.2, 0.22], "cornerRadius": 0.11, "color": ACCENT}])])
    blade["children"][0]["position"] = [0, -0.8]
    caption = node("Caption", [{"type": "Canvas"}, rect()], [
        text("Story", "A blade drawn in ink\ncuts through anything.", 48,
             rect((0.5, 1), None, (0, -260), (660, 200))),
        button("BtnSkip", "SKIP", rect((1, 0), None, (-120, 240), (180, 90)),
               "PrologueEndStatic", color=SOFT),
    ])
    return node("Prologue", [
        {"type": "PlayableDirector", "playableAsset": "prologue_timeline", "playOnAwake": True,
         "wrapMode": "Hold", "bindings": [{"track": "Blade", "object": "Prologue/Blade"}]},
        {"type": "Prologue", "director": "Prologue"}], [blade, caption], active=False)


def prologue_timeline():
    return {"duration": 4.0, "tracks": [{
        "name": "Blade", "type": "Animation",
        "clips": [{"start": 0, "duration": 3.0, "name": "blade falls", "asset": {
            "position": [{"time": 0, "value": [-2.5, 4.5]}, {"time": 2.2, "value": [0, -0.5]}],
            "rotation": [{"time": 0, "value": -200}, {"time": 2.2, "value": 0}],
            "scale": [{"time": 2.2, "value": [1, 1]}, {"time": 2.5, "value": [1.15, 1.15]},
                      {"time": 3.0, "value": [1, 1]}]}}]}]}


def bg_main():
    # The menu camera ("CM Menu") looks at the character from (-2.2, -0.3); the hill sits
    # behind the screen's centre as it did under the level camera at (0, 0.5).
    hill = node("Hill", [{"type": "ShapeRenderer", "shape": "Circle", "size": [9, 9],
                          "color": "#262B40"}])
    hill["position"] = [-2.2, -0.8, 0]
    return node("BG_Main", [], [hill])


def main():
    cat_path = os.path.join(ROOT, "catalogue.d", "flow.json")
    addresses = {}
    for address, name, title, buttons in POPUPS:
        write(f"ui/popups/{address}.json", popup(name, title, buttons))
        addresses[address] = f"ui/popups/{address}.json"
    # The settings, language and notice popups are written by make_settings_content.py.
    for address in ("popup_setting", "popup_language", "popup_description"):
        addresses[address] = f"ui/popups/{address}.json"
    for address, name, key, message, component, done in [
            ("overlay_not_enough_gold", "Overlay_NotEnoughGold", "NOTICE_NOT_ENOUGH_GOLD",
             "Not enough gold", {"type": "NotEnoughPopup", "anim": "", "isCallShop": False},
             "UI_NotEnoughGold_Done"),
            ("overlay_not_hand", "Overlay_NotHand", "NOTICE_NOT_HAND", "Draw through the hand!",
             {"type": "NotHandPopup", "anim": ""}, "UI_NotHand_Done")]:
        write(f"ui/overlays/{address}.json",
              overlay(name, key, message, component, address + "_anim"))
        write(f"ui/overlays/{address}_anim.json", overlay_anim(done))
        addresses[address] = f"ui/overlays/{address}.json"
        addresses[address + "_anim"] = f"ui/overlays/{address}_anim.json"
    write("ui/flow/consent_form.json", consent_form())
    addresses["consent_form"] = "ui/flow/consent_form.json"
    write("ui/flow/front_logo.json", front_logo())
    addresses["front_logo"] = "ui/flow/front_logo.json"
    addresses["front_logo_anim"] = "ui/flow/front_logo_anim.json"
    addresses["tab_button_anim"] = "ui/flow/tab_button_anim.json"
    write("backgrounds/bg_main.json", bg_main())
    addresses["bg_main"] = "backgrounds/bg_main.json"
    write("scenes/start.json", start_scene())
    # The main scene is kept by hand now (the real character, screens and level play); this
    # script only names it.
    write("timelines/prologue.json", prologue_timeline())
    addresses["prologue_timeline"] = "timelines/prologue.json"
    addresses["Main"] = "scenes/main.json"
    write(os.path.relpath(cat_path, ROOT), {"addresses": dict(sorted(addresses.items())),
                                            "folders": {}})


if __name__ == "__main__":
    main()
