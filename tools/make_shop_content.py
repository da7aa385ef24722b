#!/usr/bin/env python3
"""Writes the shop's screen data: the shop screen inside the main scene, the in-game hint and
gold shops, and the look of a shop cell's button. Run from the repository root after
changing a layout here; the written files are the content the game loads."""

import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"

PANEL = "#2C3248"
CELL = "#3C4566"
ACCENT = "#FF8A3D"
WHITE = "#FFFFFF"
DARK = "#30354A"
GOLD = "#FFD45C"


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5), anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor),
            "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill(inset=(0, 0), pos=(0, 0)):
    return rect((0, 0), pos, inset, anchor_max=(1, 1))


def node(name, components, children=(), active=None):
    n = {"name": name, "components": components, "children": list(children)}
    if active is not None:
        n["active"] = active
    return n


def image(color, shape="RoundedRectangle", radius=24, raycast=False, sprite=None):
    c = {"type": "Image", "color": color, "shape": shape, "cornerRadius": radius,
         "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
        c["preserveAspect"] = True
    return c


def text(value, size=32, color=WHITE, bold=True, align="MiddleCenter", rich=False):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "bold": bold,
         "alignment": align, "wrap": True, "raycastTarget": False}
    if rich:
        c["richText"] = True
    return c


def label(name, r, value, key=None, size=32, color=WHITE, bold=True, align="MiddleCenter"):
    comps = [r, text(value, size, color, bold, align)]
    if key:
        comps.append({"type": "LocalizedText", "key": key})
    return node(name, comps)


def ticket_icon(name, r, speed, key):
    return node(name, [r, image("#6FCF97", radius=14)],
                [label("Speed", fill(), speed, key=key, size=30, color=DARK)])


def icon_for(kind, r):
    if kind == "gold":
        return node("Icon", [r, image(WHITE, sprite="icon_coin")])
    if kind == "hint":
        return node("Icon", [r, image(WHITE, sprite="icon_hint")])
    if kind == "ticket15":
        return ticket_icon("Icon", r, "x1.5", "SHOP_TICKET_ICON_15")
    if kind == "ticket20":
        return ticket_icon("Icon", r, "x2.0", "SHOP_TICKET_ICON_20")
    if kind == "bundle":
        return node("Icon", [r, image("#B36BFF", radius=30)],
                    [label("Star", fill(), "★", size=56, color=WHITE)])
    if kind == "bg":
        return node("Icon", [r, image("#6BA8FF", radius=18)])
    raise ValueError(kind)


def bottom_bar(left):
    """A bar along the bottom of a cell, from `left` to 12 units from the right edge."""
    return rect((0, 0), ((left - 12) / 2, 36), (-(left + 12), 52), anchor_max=(1, 0))


def price_group(cost_type, left=12):
    """The price area at the bottom of a cell, by how the entry is obtained."""
    r = bottom_bar(left)
    if cost_type in ("Gold", "GoldDay"):
        return node("Price", [r, image(ACCENT, radius=22)], [
            node("Coin", [rect((0.5, 0.5), (-44, 0), (38, 38)), image(WHITE, sprite="icon_coin")]),
            label("Cost", rect((0.5, 0.5), (16, 0), (90, 48)), "0", size=32,
                  align="MiddleLeft")])
    if cost_type in ("AD", "ADDay"):
        return node("Price", [r, image("#5B8DEF", radius=22)], [
            label("Label", fill(), "AD", key="SHOP_WATCH_AD", size=28)])
    if cost_type in ("Free", "FreeDay"):
        return node("Price", [r, image("#43B047", radius=22)], [
            label("Label", fill(), "FREE", key="SHOP_FREE", size=30)])
    if cost_type == "Package":
        return node("Price", [r, image("#7A8291", radius=22)], [
            label("Label", fill(), "BUNDLE", key="SHOP_IN_BUNDLE", size=26)])
    return node("Price", [r, image("#7A8291", radius=22)], [
        label("Label", fill(), "SOON", key="SHOP_SOON", size=28)])


def shop_cell(base, shop_id, kind, cost_type, pos, size=(320, 200), title_key=None, title=None,
              reward=True, bonus=None, anchor=(0.5, 1)):
    """One purchase cell: icon, what it gives, its price (or countdown) and an optional bonus.
    `base` is the path of the cell's parent from the root of the scene or prefab holding it
    (references are written from there)."""
    w, h = size
    prefix = (base + "/" if base else "") + shop_id + "/"
    fields = {"type": "ShopItemCell", "shopID": shop_id, "btn": "Btn"}
    children = [icon_for(kind, rect((0, 1), (62, -58), (80, 80)))]
    if reward:
        children.append(label("Reward", rect((0, 1), (62, -124), (112, 34)), "", size=28,
                              color=GOLD))
        fields["reward"] = "Btn/Reward"
    desc_r = rect((0, 1), (120 + (w - 132) / 2, -50), (w - 132, 80))
    if title_key:
        children.append(label("Title", desc_r, title or "", key=title_key, size=28,
                              align="MiddleLeft"))
    else:
        children.append(node("Title", [desc_r, text("", 22, align="MiddleLeft", rich=True),
                                       {"type": "ShopRewardText", "shopID": shop_id,
                                        "rewardText": prefix + "Btn/Title"}]))
    children.append(price_group(cost_type, 120))
    if cost_type in ("Gold", "GoldDay"):
        fields["cost"] = "Btn/Price/Cost"
    if bonus:
        children.append(node("Bonus", [rect((1, 1), (-44, -22), (96, 40)),
                                       image("#E84855", radius=20)],
                             [label("Value", fill(), "+", size=24)]))
        fields["bonus"] = "Btn/Bonus/Value"
    if cost_type in ("FreeDay", "GoldDay", "ADDay"):
        children.append(node("FreeDay", [bottom_bar(120), image("#1B1F2E", radius=22)], [
            node("Clock", [rect((0, 0.5), (28, 0), (30, 30)),
                           image("#FFFFFF", shape="Circle", radius=0)]),
            label("Time", fill((-50, 0), (20, 0)), "00:00:00", size=30)], active=False))
        fields["goFreeDay"] = "Btn/FreeDay"
        fields["textFreeDay"] = "Btn/FreeDay/Time"
    btn = node("Btn", [fill(), image(CELL, radius=28, raycast=True),
                       {"type": "Button", "transition": "Animation"},
                       {"type": "CanvasGroup", "alpha": 1},
                       {"type": "Animator", "controller": "shop_cell_button_anim",
                        "updateMode": "UnscaledTime"},
                       {"type": "ButtonSound", "soundId": 0}], children)
    for key in ("btn", "reward", "cost", "bonus", "goFreeDay", "textFreeDay"):
        if key in fields:
            fields[key] = prefix + fields[key]
    return node(shop_id, [rect(anchor, pos, size), fields], [btn])


def rename(n, name, active):
    n["name"] = name
    n["active"] = active
    return n


def motion_template():
    """The motion grid's cell (its own prefab), copied once per win and idle entry; starts
    hidden."""
    return {"name": "MotionCell", "active": False, "prefab": "shop_motion_cell"}


def tab_button(name, key, value, x):
    return node(name, [rect((0.5, 0.5), (x, 0), (214, 88)), image(WHITE, radius=26, raycast=True),
                       {"type": "Button"}, {"type": "ButtonSound", "soundId": 0}],
                [label("Label", fill(), value, key=key, size=30, color=DARK)])


def section(name, key, value, y):
    return label(name, rect((0.5, 1), (0, y), (660, 44), pivot=(0.5, 1)), value, key=key, size=30,
                 color=GOLD, align="MiddleLeft")


SHOP = "Canvas/Canvas_Shop"
MOTIONS = SHOP + "/Content_Package/MotionArea/MotionView/Motions"


def shop_screen(old):
    """Canvas_Shop of the main scene."""
    tabs = node("Tabs", [rect((0.5, 1), (0, -262), (690, 110))], [
        tab_button("BtnPackage", "SHOP_TAB_PACKAGE", "BUNDLES", -230),
        tab_button("BtnGold", "SHOP_TAB_GOLD", "GOLD", 0),
        tab_button("BtnBackground", "SHOP_TAB_BG", "SCENES", 230)])
    content_rect = rect((0.5, 1), (0, -330), (700, 790), pivot=(0.5, 1))

    motions = node("Motions", [rect((0.5, 1), (0, -262), (690, 0), pivot=(0.5, 1))],
                   [motion_template()])
    # The grid is drawn smaller so its three rows fit under the bundles.
    motion_view = node("MotionView", [rect((0.5, 1), (0, -10), (700, 500), pivot=(0.5, 1))],
                       [motions])
    motion_view["scale"] = 0.62
    package = node("Content_Package", [content_rect], [
        shop_cell(SHOP + "/Content_Package", "SHOP101", "bundle", "Gold", (-173, -10), (330, 200), reward=False,
                  bonus="500", anchor=(0.5, 1)),
        shop_cell(SHOP + "/Content_Package", "SHOP102", "bundle", "Gold", (173, -10), (330, 200), reward=False,
                  anchor=(0.5, 1)),
        label("PackageMotionText", rect((0.5, 1), (0, -226), (660, 40), pivot=(0.5, 1)),
              "The motion bundle holds two motions", key="SHOP_PACKAGE_MOTION", size=26,
              color=GOLD, bold=False),
        node("MotionArea", [rect((0.5, 1), (0, -260), (700, 530), pivot=(0.5, 1))], [motion_view]),
    ])
    for cell in package["children"][:2]:
        cell["components"][0]["pivot"] = [0.5, 1]
    # The motion view is a plain scaled holder; the grid's rectangle is "Motions".
    motion_view["children"][0]["components"][0] = rect((0.5, 1), (0, 0), (690, 0), pivot=(0.5, 1))

    def grid(base, cells, top=-10, step=(346, 176), size=(330, 160)):
        out = []
        for i, (shop_id, kind, cost_type, extra) in enumerate(cells):
            x = -step[0] / 2 if i % 2 == 0 else step[0] / 2
            y = top - (i // 2) * step[1]
            c = shop_cell(base, shop_id, kind, cost_type, (x, y), size, **extra)
            c["components"][0]["pivot"] = [0.5, 1]
            out.append(c)
        return out

    gold = node("Content_Gold", [content_rect], [section("GoldTitle", "SHOP_SECTION_GOLD", "GOLD", 0)]
                + grid(SHOP + "/Content_Gold", [("SHOP200", "gold", "FreeDay", {}),
                        ("SHOP201", "gold", "AD", {}),
                        ("SHOP202", "gold", "AD", {"bonus": "50%"})], top=-50)
                + [section("ItemTitle", "SHOP_SECTION_ITEMS", "ITEMS", -392)]
                + grid(SHOP + "/Content_Gold", [("SHOP604", "hint", "Gold", {}),
                        ("SHOP605", "hint", "Gold", {"bonus": "20%"}),
                        ("SHOP301", "ticket15", "Gold",
                         {"title_key": "SHOP_TICKET_15", "title": "Speed x1.5"}),
                        ("SHOP302", "ticket20", "Gold",
                         {"title_key": "SHOP_TICKET_20", "title": "Speed x2.0"})], top=-440),
                active=False)
    background = node("Content_Background", [content_rect],
                      [section("BgTitle", "SHOP_SECTION_BG", "SCENES", 0)]
                      + grid(SHOP + "/Content_Background", [("SHOP901", "bg", "Default",
                               {"reward": False, "title_key": "SHOP_BG_901", "title": "Dusk"}),
                              ("SHOP902", "bg", "Default",
                               {"reward": False, "title_key": "SHOP_BG_902", "title": "Night"}),
                              ("SHOP903", "bg", "Default",
                               {"reward": False, "title_key": "SHOP_BG_903", "title": "Meadow"}),
                              ("SHOP904", "bg", "Default",
                               {"reward": False, "title_key": "SHOP_BG_904", "title": "Kitchen"})],
                             top=-50),
                      active=False)
    title = next(c for c in old["children"] if c["name"] == "Title")
    tabs_path = [SHOP + "/Tabs/" + n for n in ("BtnPackage", "BtnGold", "BtnBackground")]
    menu = {"type": "ShopMenu", "btnPackage": tabs_path[0], "btnGold": tabs_path[1],
            "btnBackground": tabs_path[2], "rect": tabs_path, "bg": tabs_path,
            "contents": [SHOP + "/Content_" + n for n in ("Package", "Gold", "Background")],
            "motionContents": MOTIONS, "motionTemplate": MOTIONS + "/MotionCell",
            "packageMotionText": SHOP + "/Content_Package/PackageMotionText"}
    comps = [c for c in old["components"] if c["type"] != "ShopMenu"] + [menu]
    backdrop = node("Backdrop", [fill(), image("#1E2233", shape="Rectangle", radius=0)])
    return node("Canvas_Shop", comps, [backdrop, title,
                                       {"name": "DisplayGold", "prefab": "display_gold"},
                                       tabs, package, gold, background])


def close_button(y):
    return node("BtnClose", [rect((0.5, 0), (0, y), (400, 100)), image(ACCENT, radius=24, raycast=True),
                             {"type": "Button"}, {"type": "ButtonSound", "soundId": 0}],
                [label("Label", fill(), "CLOSE", key="BTN_CLOSE", size=40)])


def overlay_shop(name, title_key, title, note_key, note, cells):
    """An in-game shop overlay: a panel of four cells over a dimmed screen, the gold display and
    a close button."""
    out = []
    for i, (shop_id, kind, cost_type, extra) in enumerate(cells):
        x = -153 if i % 2 == 0 else 153
        y = -150 - (i // 2) * 202
        c = shop_cell("Panel", shop_id, kind, cost_type, (x, y), (290, 186), **extra)
        c["components"][0]["pivot"] = [0.5, 1]
        out.append(c)
    panel = node("Panel", [rect((0.5, 0.5), (0, 0), (640, 760)), image(PANEL, radius=36, raycast=True)], [
        label("Title", rect((0.5, 1), (0, -70), (560, 90)), title, key=title_key, size=52),
        label("Note", rect((0.5, 1), (0, -122), (560, 40)), note, key=note_key, size=26,
              bold=False)] + out + [close_button(80)])
    return node(name, [fill(), {"type": "Animator", "controller": "popup_fade_anim",
                                "updateMode": "UnscaledTime"},
                       {"type": "ShopIngameHint", "btnClose": "Panel/BtnClose"}], [
        node("Dim", [fill(), image("#000000A0", shape="Rectangle", radius=0, raycast=True)]),
        panel,
        {"name": "DisplayGold", "prefab": "display_gold"}])


def hint_shop():
    return overlay_shop("Popup_HintShop", "TITLE_HINTS", "HINTS", "SHOP_HINT_NOTE",
                        "Get a hint to see a sword that works", [
                            ("SHOP602", "hint", "ADDay", {}),
                            ("SHOP603", "hint", "GoldDay", {"bonus": "50%"}),
                            ("SHOP604", "hint", "Gold", {}),
                            ("SHOP605", "hint", "Gold", {"bonus": "20%"})])


def gold_shop():
    return overlay_shop("Popup_GoldShop", "SHOP_GOLD_TITLE", "GOLD", "SHOP_GOLD_NOTE",
                        "Gold for hints and speed tickets", [
                            ("SHOP200", "gold", "FreeDay", {}),
                            ("SHOP201", "gold", "AD", {}),
                            ("SHOP202", "gold", "AD", {"bonus": "50%"}),
                            ("SHOP604", "hint", "Gold", {})])


BUTTON_ANIM = {
    "defaultState": "Normal",
    "states": [
        {"name": "Normal", "duration": 0.1, "loop": True,
         "curves": [{"target": "", "property": "alpha", "keys": [[0, 1]]},
                    {"target": "", "property": "scale", "keys": [[0, 1]]}]},
        {"name": "Pressed", "duration": 0.1, "loop": True,
         "curves": [{"target": "", "property": "alpha", "keys": [[0, 1]]},
                    {"target": "", "property": "scale", "keys": [[0, 1], [0.08, 0.95]]}]},
        {"name": "Disabled", "duration": 0.1, "loop": True,
         "curves": [{"target": "", "property": "alpha", "keys": [[0, 0.45]]},
                    {"target": "", "property": "scale", "keys": [[0, 1]]}]},
    ],
    "transitions": [
        {"from": "*", "trigger": "Normal", "to": "Normal"},
        {"from": "*", "trigger": "Highlighted", "to": "Normal"},
        {"from": "*", "trigger": "Pressed", "to": "Pressed"},
        {"from": "*", "trigger": "Disabled", "to": "Disabled"},
    ],
}


def write(path, data):
    path.write_text(json.dumps(data, indent=2, ensure_ascii=False) + "\n", encoding="utf-8")


def main():
    scene_path = CONTENT / "scenes/main.json"
    scene = json.loads(scene_path.read_text(encoding="utf-8"))
    canvas = next(r for r in scene["roots"] if r["name"] == "Canvas")
    for i, child in enumerate(canvas["children"]):
        if child["name"] == "Canvas_Shop":
            canvas["children"][i] = shop_screen(child)
    manager = next(r for r in scene["roots"] if r["name"] == "MainManager")
    for c in manager["components"]:
        if c["type"] == "MainManager":
            c["inGameGoldShop"] = "popup_gold_shop"
    write(scene_path, scene)
    write(CONTENT / "ui/popups/popup_hint_shop.json", hint_shop())
    write(CONTENT / "ui/popups/popup_gold_shop.json", gold_shop())
    write(CONTENT / "ui/screens/shop_cell_button_anim.json", BUTTON_ANIM)


if __name__ == "__main__":
    main()
