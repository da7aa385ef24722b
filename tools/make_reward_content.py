#!/usr/bin/env python3
"""Writes the reward, speed-ticket and character-screen content: the calendar's and the VIP
reward's entries of the shop catalogue, the daily calendar, the VIP reward and the in-level ticket
shop popups, their animators and icons, the HUD's three speed buttons, the character menu with
its skin cell, the shop's motion cell, the string table "rewards" and the catalogue fragment
content/catalogue.d/meta.json.

The JSON files it writes are committed; run it again after changing the layout here. The HUD file
is read, its "Speed" group replaced, and written back in the HUD's own format.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_shop_content as shop_content  # noqa: E402  (the ordinary shop cell)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
OUT = ROOT  # where the files go; --out DIR writes them elsewhere (the content is still read here)

PANEL = "#2C3248"
ACCENT = "#FF8A3D"
SOFT = "#3C4566"
GREEN = "#43B047"
WHITE = "#FFFFFF"
DIM = "#000000A0"
TAP_SOUND = 0

addresses = {}


def write(rel, data, indent=2, address=None):
    path = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=indent, ensure_ascii=False)
        f.write("\n")
    if address:
        addresses[address] = rel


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


def text(name, value, size, r, color=WHITE, bold=False, key=None, align="MiddleCenter"):
    comps = [r, {"type": "Text", "text": value, "fontSize": size, "color": color, "bold": bold,
                 "alignment": align}]
    if key:
        comps.append({"type": "LocalizedText", "key": key})
    return node(name, comps)


def image(r, color, shape="RoundedRectangle", radius=24, raycast=True, sprite=None):
    img = {"type": "Image", "color": color, "shape": shape, "cornerRadius": radius,
           "raycastTarget": raycast}
    if sprite:
        img["sprite"] = sprite
        img["preserveAspect"] = True
    return [r, img]


def button(name, r, label=None, key=None, color=ACCENT, extra=None, children=None, size=40):
    comps = image(r, color) + [
        {"type": "Button", "transition": "ColorTint", "normalColor": "#FFFFFF",
         "highlightedColor": "#F4F4F4", "pressedColor": "#C8C8C8",
         "disabledColor": [0.6, 0.6, 0.6, 0.5]},
        {"type": "ButtonSound", "soundId": TAP_SOUND}]
    comps += extra or []
    kids = []
    if label is not None:
        kids.append(text("Label", label, size, stretch(), bold=True, key=key))
    return node(name, comps, kids + (children or []))


def popup_shell(name, title, title_key, panel_size, children, components=None):
    panel = node("Panel", image(rect(size=panel_size), PANEL, radius=36),
                 [text("Title", title, 52, rect((0.5, 1), None, (0, -70), (560, 90)), bold=True,
                       key=title_key)] + children)
    return node(name, [stretch()] + (components or []),
                [node("Dim", image(stretch(), DIM, "Rectangle", 0)), panel])


# What the calendar's seven days and the daily VIP reward hold. Their gold fits the shop's
# prices (a hint 40 gold, a skin 150 or 300, the free daily gold 30, a level 3 gold a new star):
# a week of the calendar gives 330 gold, about the price of the dearer skin.
CALENDAR = [
    ("SHOP001", "Daily day 1", [("Gold", 30)]),
    ("SHOP002", "Daily day 2", [("Hint", 1)]),
    ("SHOP003", "Daily day 3", [("Gold", 60)]),
    ("SHOP004", "Daily day 4", [("Ticket01", 2)]),
    ("SHOP005", "Daily day 5", [("Gold", 90)]),
    ("SHOP006", "Daily day 6", [("Hint", 2), ("Ticket02", 1)]),
    ("SHOP007", "Daily day 7", [("Gold", 150), ("Hint", 3)]),
    ("SHOP510", "VIP daily reward", [("Gold", 30), ("Hint", 1), ("Ticket01", 1), ("Ticket02", 1)]),
]


def catalogue():
    """The shop catalogue with the calendar's and the VIP reward's contents written into their
    entries (the rest of the catalogue is edited by hand and kept as it is)."""
    with open(os.path.join(ROOT, "economy", "shoplist.json")) as f:
        data = json.load(f)
    entries = {e["Id"]: e for e in data["shopDatas"]}
    for shop_id, name, contents in CALENDAR:
        e = entries[shop_id]
        e["Name"] = name
        e["item_key"] = [k for k, _ in contents]
        e["item_value"] = [str(v) for _, v in contents]
    write("economy/shoplist.json", data)
    return entries


# ---- icons: what a reward key looks like ----

def ticket_icon(label_color, band):
    return {"layers": [
        {"shape": "RoundedRectangle", "size": [1, 0.62], "color": label_color,
         "outlineColor": "#FFFFFF", "outlineWidth": 0.06, "cornerRadius": 0.12},
        {"shape": "Rectangle", "size": [0.08, 0.62], "color": band},
        {"shape": "Polygon", "points": [[0.12, -0.16], [0.36, 0.0], [0.12, 0.16]], "color": "#FFFFFF"},
        {"shape": "Polygon", "points": [[-0.36, -0.16], [-0.12, 0.0], [-0.36, 0.16]],
         "color": "#FFFFFF"}]}


ICON = {"Gold": "icon_coin", "Hint": "icon_hint", "Ticket01": "icon_ticket15",
        "Ticket02": "icon_ticket20"}


def reward_slot(name, key, value, r, label_from_code):
    """An icon and its amount. Amounts of gold and hints are written by the day cell ("x 100");
    ticket amounts are fixed labels here (the cell does not describe tickets)."""
    amount = "" if label_from_code else "×" + value
    return node(name, [r], [
        node("Icon", image(rect(size=(64, 64), pos=(0, 16)), WHITE, raycast=False,
                           sprite=ICON.get(key, "icon_coin"))),
        text("Amount", amount, 26, rect(size=(140, 40), pos=(0, -40)), bold=True)])


# ---- daily calendar ----

def day_cell(day, entry, pos, size):
    # Object references are paths from the prefab's root.
    base = "Panel/Day%d" % (day + 1)
    keys = list(zip(entry["item_key"], entry["item_value"]))
    described = {"Gold", "M_win", "M_idle", "Skin", "Hint"}
    slots, reward_labels = [], []
    n = len(keys)
    for i, (k, v) in enumerate(keys):
        x = (i - (n - 1) / 2) * 70 if n > 1 else 0
        from_code = k in described
        slots.append(reward_slot("Reward%d" % i, k, v, rect(size=(70, 110), pos=(x, -10)),
                                 from_code))
        if from_code:
            reward_labels.append(base + "/Reward%d/Amount" % i)
    check = node("Check", image(rect((1, 1), None, (-18, -18), (40, 40)), WHITE, raycast=False,
                                sprite="icon_check"), active=False)
    own_button = node("BtnGet", [stretch(), {"type": "Image", "color": "#00000000",
                                             "shape": "Rectangle", "cornerRadius": 0,
                                             "raycastTarget": True},
                                 {"type": "Button", "transition": "None"},
                                 {"type": "ButtonSound", "soundId": TAP_SOUND}])
    comps = image(rect(size=size, pos=pos), SOFT, radius=20) + [
        {"type": "DailyRewardItem", "day": day, "shopID": entry["Id"], "txtDay": base + "/Caption",
         "rewards": reward_labels, "btnGet": base + "/BtnGet", "anim": base},
        {"type": "Animator", "controller": "day_cell_anim"}]
    caption = text("Caption", "", 26, rect((0.5, 1), None, (0, -24), (size[0] - 10, 36)),
                   bold=True)
    return node("Day%d" % (day + 1), comps, [caption] + slots + [check, own_button])


def day_cell_anim():
    def state(name, color, scale=1.0, check=0, loop=True, pulse=False):
        curves = [{"target": "", "property": "color", "keys": [[0, color]]},
                  {"target": "Check", "property": "active", "keys": [[0, check]]}]
        if pulse:
            curves.append({"target": "", "property": "scale",
                           "keys": [[0, 1.0], [0.5, 1.06], [1.0, 1.0]]})
        else:
            curves.append({"target": "", "property": "scale", "keys": [[0, scale]]})
        return {"name": name, "duration": 1.0 if pulse else 0.1, "loop": loop, "curves": curves}
    return {"defaultState": "normal",
            "states": [state("normal", SOFT), state("tomorrow", "#56639A"),
                       state("today", ACCENT, pulse=True),
                       state("rewarded", "#23283A", check=1)],
            "transitions": [{"from": "*", "trigger": t, "to": t}
                            for t in ("normal", "tomorrow", "today", "rewarded")]}


def daily_popup(shop):
    cells = []
    size = (148, 214)
    for day in range(7):
        entry = shop["SHOP%03d" % (day + 1)]
        if day < 4:
            pos = ((day - 1.5) * 164, 250)
        else:
            pos = ((day - 5) * 164, 10)
        cells.append(day_cell(day, entry, pos, size))
    children = cells + [
        button("BtnGet", rect(pos=(0, -290), size=(380, 104)), "CLAIM", "REWARD_CLAIM"),
        button("BtnGetx2", rect(pos=(0, -420), size=(380, 104)), "CLAIM ×2", "REWARD_CLAIM_X2",
               color=GREEN, children=[
                   text("Ad", "AD", 24, rect((1, 1), None, (-34, -22), (60, 30)), bold=True,
                        key="REWARD_AD")]),
        # A round close button in the corner; once the day is claimed it moves to (0, -500),
        # under the calendar where the claim buttons were.
        button("BtnClose", rect(pos=(270, 520), size=(88, 88)), color=SOFT,
               extra=[{"type": "StateHelperButton", "action": "ClosePopup", "argument": 0}],
               children=[node("Icon", image(rect(size=(44, 44)), WHITE, raycast=False,
                                            sprite="icon_close"))]),
    ]
    return popup_shell("Popup_DailyReward", "DAILY REWARD", "TITLE_DAILY_REWARD", (660, 1160),
                       children,
                       [{"type": "DailyRewardPopup", "btnGet": "Panel/BtnGet",
                         "btnGetx2": "Panel/BtnGetx2", "btnClose": "Panel/BtnClose"}])


# ---- VIP reward ----

def vip_popup(shop):
    entry = shop["SHOP510"]
    keys = list(zip(entry["item_key"], entry["item_value"]))
    slots = [reward_slot("Reward%d" % i, k, v, rect(size=(120, 130),
                                                    pos=((i - (len(keys) - 1) / 2) * 130, 60)),
                         False)
             for i, (k, v) in enumerate(keys)]
    children = [
        text("Note", "Your reward for today", 34, rect(pos=(0, 200), size=(540, 60)),
             key="REWARD_VIP_NOTE"),
        node("Rewards", [rect(size=(10, 10))], slots),
        button("BtnGet", rect(pos=(0, -140), size=(380, 104)), "CLAIM", "REWARD_CLAIM"),
        node("Received", image(rect(pos=(0, -140), size=(380, 104)), "#23283A", raycast=False),
             [node("Check", image(rect((0, 0.5), None, (50, 0), (56, 56)), WHITE, raycast=False,
                                  sprite="icon_check")),
              text("Label", "RECEIVED", 38, rect(pos=(30, 0), size=(280, 90)), bold=True,
                   color=GREEN, key="REWARD_RECEIVED")], active=False),
        button("BtnClose", rect(pos=(0, -270), size=(300, 90)), "CLOSE", "BTN_CLOSE", color=SOFT),
    ]
    return popup_shell("Popup_Vip", "VIP REWARD", "TITLE_VIP", (600, 700), children,
                       [{"type": "VIPPopup", "btnGet": "Panel/BtnGet", "btnClose": "Panel/BtnClose",
                         "received": "Panel/Received"}])


# ---- in-level ticket shop ----

def ticket_offers(shop):
    """The catalogue's speed-ticket offers, in catalogue order: every entry that holds only
    tickets and is bought with gold or an advertisement."""
    kinds = {"Ticket01": "ticket15", "Ticket02": "ticket20"}
    offers = []
    for entry in shop.values():
        keys = entry["item_key"]
        if keys and all(k in kinds for k in keys) and entry["CostType"] in ("Gold", "AD"):
            offers.append((entry["Id"], kinds[keys[0]], entry["CostType"]))
    return offers


TICKET_TITLES = {"ticket15": ("SHOP_TICKET_15", "Speed x1.5"),
                 "ticket20": ("SHOP_TICKET_20", "Speed x2.0")}


def shop_play_popup(shop):
    """Ordinary shop cells, two to a row, one per ticket offer of the catalogue; the gold display
    shows what the player can spend."""
    cells = []
    for i, (shop_id, kind, cost_type) in enumerate(ticket_offers(shop)):
        key, title = TICKET_TITLES[kind]
        c = shop_content.shop_cell("Panel/Cells", shop_id, kind, cost_type,
                                   (-153 if i % 2 == 0 else 153, -(i // 2) * 202), (290, 186),
                                   title_key=key, title=title)
        c["components"][0]["pivot"] = [0.5, 1]
        cells.append(c)
    rows = (len(cells) + 1) // 2
    children = [
        text("Note", "Play faster with speed tickets", 30, rect((0.5, 1), None, (0, -126),
                                                                 (540, 50)),
             key="REWARD_TICKET_NOTE"),
        node("Cells", [rect((0.5, 1), None, (0, -170), (600, rows * 202), (0.5, 1))], cells),
        button("BtnClose", rect((0.5, 0), None, (0, 80), (400, 100)), "CLOSE", "BTN_CLOSE"),
    ]
    shell = popup_shell("Popup_ShopPlay", "SPEED TICKETS", "TITLE_SPEED_TICKETS",
                        (640, 330 + rows * 202), children,
                        [{"type": "PlayShopPopup", "btnClose": "Panel/BtnClose"}])
    shell["children"].append({"name": "DisplayGold", "prefab": "display_gold"})
    return shell


# ---- HUD speed buttons ----

def ticket_button_anim():
    def state(name, color, scale, alpha):
        return {"name": name, "duration": 0.12, "loop": True, "curves": [
            {"target": "", "property": "color", "keys": [[0, color]]},
            {"target": "", "property": "scale", "keys": [[0, scale]]},
            {"target": "Label", "property": "alpha", "keys": [[0, alpha]]}]}
    return {"defaultState": "Normal",
            "states": [state("Normal", SOFT, 1.0, 1.0), state("Playing", ACCENT, 1.1, 1.0),
                       state("Disabled", "#2A2F40", 1.0, 0.45)],
            "transitions": [{"from": "*", "trigger": t, "to": t}
                            for t in ("Normal", "Playing", "Disabled")]}


def speed_group():
    buttons = []
    for i, (name, label, kind) in enumerate([("BtnSpeed10", "1.0×", "Ticket10"),
                                             ("BtnSpeed15", "1.5×", "Ticket15"),
                                             ("BtnSpeed20", "2.0×", "Ticket20")]):
        kids = []
        base = "Speed/" + name  # paths from the HUD's root
        comps_extra = [{"type": "Animator", "controller": "ticket_button_anim"},
                       {"type": "TicketButton", "button": base, "ticketType": kind,
                        "animator": base, "ticketText": base + "/Count/Value"}]
        if kind == "Ticket10":
            del comps_extra[1]["ticketText"]
        else:
            kids.append(node("Count", image(rect((1, 1), None, (-2, -2), (42, 42)),
                                            "#FF3B3B", "Circle", 0, False),
                             [text("Value", "0", 24, stretch(), bold=True)]))
        b = button(name, rect((1, 1), None, (-28, -170 - i * 120), (104, 104), (1, 1)), label,
                   None, color=SOFT, extra=comps_extra, children=kids, size=28)
        buttons.append(b)
    return node("Speed", [rect((1, 1), None, (0, 0), (0, 0), (1, 1))], buttons)


def update_hud():
    rel = "ui/screens/hud_ingame.json"
    path = os.path.join(ROOT, rel)
    with open(path) as f:
        hud = json.load(f)
    hud["children"] = [c for c in hud["children"] if c.get("name") != "Speed"]
    # Above the counters and the preview, below nothing else: the last child draws on top.
    hud["children"].append(speed_group())
    write(rel, hud, indent=1)


# ---- character menu and motion cells ----

SKIN_COLORS = ["#FF8A3D", "#3C4566", "#23283A"]  # worn, owned, not owned


def preview(path):
    return node("Preview", [rect(size=(200, 190), pos=(0, 24)),
                            {"type": "SkeletonGraphic", "skeletonData": "Skeleton_Character",
                             "initialSkinName": "basic", "animationName": "basic/idle_01",
                             "unitsPerMeter": 90, "rootOffset": [0, -92]}])


def badge(name, children, color="#00000000", active=True):
    return node(name, image(rect((0.5, 0), None, (0, 34), (196, 52)), color, raycast=False,
                            radius=18), children, active=active)


def gold_badge(label_path_name="Value"):
    return badge("CostGold", [
        node("Coin", image(rect((0, 0.5), None, (30, 0), (38, 38)), WHITE, raycast=False,
                           sprite="icon_coin")),
        text(label_path_name, "", 32, rect(pos=(18, 0), size=(140, 48)), bold=True)],
        color="#1B1F2C")


def ad_badge():
    return badge("CostAD", [
        text("Ad", "AD", 24, rect((0, 0.5), None, (34, 0), (60, 40)), bold=True, color="#7CE07F",
             key="REWARD_AD"),
        text("Value", "", 30, rect(pos=(22, 0), size=(130, 48)), bold=True)], color="#1B1F2C")


def skin_cell():
    base = "Contents/SkinTemplate"  # paths from the menu's root
    kids = [
        preview(base + "/Preview"),
        gold_badge(),
        badge("Package", [text("Label", "BUNDLE", 28, stretch(), bold=True, key="SKIN_BUNDLE")],
              color="#6E2FA8"),
        badge("Select", [text("Label", "WEAR", 30, stretch(), bold=True, key="SKIN_WEAR")],
              color="#2C6FD8"),
        badge("Used", [text("Label", "IN USE", 30, stretch(), bold=True, key="SKIN_IN_USE")],
              color="#2E8B3A"),
        ad_badge(),
    ]
    comps = image(rect((0.5, 1), None, (0, -150), (220, 260)), SKIN_COLORS[2], radius=26) + [
        {"type": "Button", "transition": "ColorTint", "normalColor": "#FFFFFF",
         "highlightedColor": "#F4F4F4", "pressedColor": "#C8C8C8",
         "disabledColor": [0.6, 0.6, 0.6, 0.5]},
        {"type": "ButtonSound", "soundId": TAP_SOUND},
        {"type": "ShopSkinItem", "preview": base + "/Preview", "cost_gold": base + "/CostGold/Value",
         "goCostGold": base + "/CostGold", "goPackage": base + "/Package",
         "goSelect": base + "/Select", "goUsed": base + "/Used", "cost_ad": base + "/CostAD/Value",
         "goCostAD": base + "/CostAD", "bgImage": base, "colorType": SKIN_COLORS, "btn": base}]
    return node("SkinTemplate", comps, kids)


def character_menu():
    contents = node("Contents", [rect((0.5, 1), None, (0, -250), (720, 550), (0.5, 1))],
                    [skin_cell()])
    return node("CharacterMenu", [stretch(),
                                  {"type": "CharacterMenu", "Contents": "Contents",
                                   "itemTemplate": "Contents/SkinTemplate"}], [contents])


def motion_cell():
    """The shop's motion cell; references are paths from the cell's own root."""
    kids = [
        preview("Preview"),
        gold_badge(),
        ad_badge(),
        badge("Package", [text("Label", "BUNDLE", 28, stretch(), bold=True, key="SKIN_BUNDLE")],
              color="#6E2FA8"),
        badge("Received", [
            node("Check", image(rect((0, 0.5), None, (28, 0), (36, 36)), WHITE, raycast=False,
                                sprite="icon_check")),
            text("Label", "OWNED", 28, rect(pos=(16, 0), size=(150, 48)), bold=True,
                 key="MOTION_OWNED")], color="#2E8B3A"),
        text("TypeWin", "VICTORY", 24, rect((0.5, 1), None, (0, -22), (200, 34)), bold=True,
             color="#FFD54A", key="MAIN_12"),
        text("TypeReady", "IDLE", 24, rect((0.5, 1), None, (0, -22), (200, 34)), bold=True,
             color="#9FD3FF", key="MAIN_20"),
    ]
    comps = image(rect((0.5, 1), None, (0, -150), (220, 260)), SOFT, radius=26) + [
        {"type": "Button", "transition": "ColorTint", "normalColor": "#FFFFFF",
         "highlightedColor": "#F4F4F4", "pressedColor": "#C8C8C8",
         "disabledColor": [0.6, 0.6, 0.6, 0.5]},
        {"type": "ButtonSound", "soundId": TAP_SOUND},
        {"type": "CanvasGroup"},
        {"type": "ShopMotionItem", "preview": "Preview", "cost_gold": "CostGold/Value",
         "cost_ad": "CostAD/Value", "goCostGold": "CostGold", "goCostAD": "CostAD",
         "goCostPackage": "Package", "goReceived": "Received", "typeWin": "TypeWin",
         "typeReady": "TypeReady", "btn": "", "canvasGroup": ""}]
    return node("MotionCell", comps, kids)


# ---- texts ----

TEXTS = {
    "en": {"COMMON_23": "Day {0}", "REWARD_CLAIM": "CLAIM", "REWARD_CLAIM_X2": "CLAIM ×2",
           "REWARD_AD": "AD", "REWARD_RECEIVED": "RECEIVED",
           "REWARD_VIP_NOTE": "Your reward for today",
           "REWARD_TICKET_NOTE": "Play faster with speed tickets",
           "SKIN_BUNDLE": "BUNDLE", "SKIN_WEAR": "WEAR", "SKIN_IN_USE": "IN USE",
           "MOTION_OWNED": "OWNED"},
    "ko": {"COMMON_23": "{0}일차", "REWARD_CLAIM": "받기", "REWARD_CLAIM_X2": "2배 받기",
           "REWARD_AD": "광고", "REWARD_RECEIVED": "수령 완료",
           "REWARD_VIP_NOTE": "오늘의 보상",
           "REWARD_TICKET_NOTE": "배속 티켓으로 더 빠르게 플레이하세요",
           "SKIN_BUNDLE": "패키지", "SKIN_WEAR": "착용", "SKIN_IN_USE": "착용 중",
           "MOTION_OWNED": "보유"},
    "ar": {"COMMON_23": "اليوم {0}", "REWARD_CLAIM": "استلام", "REWARD_CLAIM_X2": "استلام ×2",
           "REWARD_AD": "إعلان", "REWARD_RECEIVED": "تم الاستلام",
           "REWARD_VIP_NOTE": "مكافأتك لهذا اليوم",
           "REWARD_TICKET_NOTE": "العب أسرع مع تذاكر السرعة",
           "SKIN_BUNDLE": "حزمة", "SKIN_WEAR": "ارتداء", "SKIN_IN_USE": "قيد الاستخدام",
           "MOTION_OWNED": "مملوك"},
    "fa": {"COMMON_23": "روز {0}", "REWARD_CLAIM": "دریافت", "REWARD_CLAIM_X2": "دریافت ×2",
           "REWARD_AD": "تبلیغ", "REWARD_RECEIVED": "دریافت شد",
           "REWARD_VIP_NOTE": "جایزه امروز شما",
           "REWARD_TICKET_NOTE": "با بلیت‌های سرعت سریع‌تر بازی کنید",
           "SKIN_BUNDLE": "بسته", "SKIN_WEAR": "پوشیدن", "SKIN_IN_USE": "در حال استفاده",
           "MOTION_OWNED": "دارید"},
}


def main():
    global OUT
    if "--out" in sys.argv:
        OUT = sys.argv[sys.argv.index("--out") + 1]
    shop = catalogue()
    write("ui/rewards/icon_ticket15.json", ticket_icon("#3FA7F5", "#1E6FB0"), indent=1,
          address="icon_ticket15")
    write("ui/rewards/icon_ticket20.json", ticket_icon("#B36BF0", "#6E2FA8"), indent=1,
          address="icon_ticket20")
    write("ui/rewards/day_cell_anim.json", day_cell_anim(), address="day_cell_anim")
    write("ui/rewards/ticket_button_anim.json", ticket_button_anim(),
          address="ticket_button_anim")
    write("ui/popups/popup_daily_reward.json", daily_popup(shop))
    write("ui/popups/popup_vip.json", vip_popup(shop))
    write("ui/popups/popup_shop_play.json", shop_play_popup(shop))
    update_hud()
    write("ui/screens/character_menu.json", character_menu(), address="character_menu")
    write("ui/rewards/shop_motion_cell.json", motion_cell(), address="shop_motion_cell")
    for code, table in TEXTS.items():
        write("texts/rewards/%s.json" % code, table)
    frag = os.path.join(ROOT, "catalogue.d", "meta.json")
    existing = {}
    if os.path.exists(frag):
        with open(frag) as f:
            existing = json.load(f).get("addresses", {})
    existing.update(addresses)
    write("catalogue.d/meta.json", {"addresses": dict(sorted(existing.items()))})


if __name__ == "__main__":
    main()
