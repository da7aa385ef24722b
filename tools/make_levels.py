#!/usr/bin/env python3
"""Writes the episode levels: level prefabs, timelines, hint swords, backgrounds, tutorial
overlays, the level table and the tip texts. Edit the LEVELS list and run it from the
repository root; then run `inkblade check-content`."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

FLOOR_Y = -1.6
# Friendly palette shared by every level.
INK = "#2B2D42"
APPLE = "#E63946"
LEAF = "#52B788"
CANDLE = "#F4E3B1"
FLAME = "#FFB703"
VASE = "#4EA8DE"
STAR = "#FFD60A"
WOOD = "#B08968"


def write(rel, doc):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=2, ensure_ascii=False)
        f.write("\n")


def shape(name, kind, size, color, pos=(0, 0), order=5, children=None):
    return {"name": name, "position": list(pos),
            "components": [{"type": "ShapeRenderer", "shape": kind, "size": list(size),
                            "color": color, "outlineColor": INK, "outlineWidth": 0.03,
                            "sortingOrder": order}],
            "children": children or []}


def trigger_box(size):
    return {"type": "BoxCollider2D", "isTrigger": True, "size": list(size)}


def apple(name, x, y):
    return {"name": name, "position": [x, y],
            "components": [{"type": "ZorTargetItem", "targetType": "Apple"},
                           trigger_box((0.36, 0.36)),
                           {"type": "ShapeRenderer", "shape": "Circle", "size": [0.36, 0.36],
                            "color": APPLE, "outlineColor": INK, "outlineWidth": 0.03,
                            "sortingOrder": 6}],
            "children": [shape("Leaf", "Circle", (0.14, 0.08), LEAF, (0.08, 0.2), 7)]}


def candle(name, x, y):
    return {"name": name, "position": [x, y],
            "components": [{"type": "ZorTargetItem", "targetType": "Candle"},
                           trigger_box((0.18, 0.5)),
                           {"type": "ShapeRenderer", "shape": "RoundedRectangle",
                            "size": [0.18, 0.5], "cornerRadius": 0.05, "color": CANDLE,
                            "outlineColor": INK, "outlineWidth": 0.03, "sortingOrder": 6}],
            "children": [shape("Flame", "Circle", (0.12, 0.18), FLAME, (0, 0.34), 7)]}


def star(kind, x, y):
    return {"name": "Star " + kind[-1], "position": [x, y],
            "components": [{"type": "ZorTargetItem", "targetType": kind},
                           trigger_box((0.26, 0.26)),
                           {"type": "ShapeRenderer", "shape": "Polygon", "color": STAR,
                            "outlineColor": INK, "outlineWidth": 0.02, "sortingOrder": 8,
                            "points": star_points(0.15, 0.065)}]}


def star_points(outer, inner):
    import math
    pts = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = math.pi / 2 + i * math.pi / 5
        pts.append([round(r * math.cos(a), 4), round(r * math.sin(a), 4)])
    return pts


def vase(name, x, y, guarded_by=None):
    node = {"name": name, "position": [x, y],
            "components": [{"type": "ZorProtect"}, trigger_box((0.34, 0.5)),
                           {"type": "ShapeRenderer", "shape": "RoundedRectangle",
                            "size": [0.34, 0.5], "cornerRadius": 0.12, "color": VASE,
                            "outlineColor": INK, "outlineWidth": 0.03, "sortingOrder": 6}]}
    return node


def villain(x):
    return {"name": "Enemy 1", "tag": "Enemy", "position": [x, -1.35],
            "components": [
                {"type": "SkeletonAnimation", "skeletonData": "Skeleton_Character",
                 "initialSkinName": "ninja", "animationName": "basic/idle_01",
                 "initialFlipX": True, "sortingOrder": 9},
                {"type": "SkeletonFlipHandle"},
                {"type": "ZorTargetEnemy", "targetType": "Villain", "animator": "Enemy 1"},
                {"type": "BoxCollider2D", "isTrigger": True, "size": [0.45, 1.1],
                 "offset": [0, 0.55]},
                {"type": "Rigidbody2D", "bodyType": "Kinematic",
                 "useFullKinematicContacts": True}]}


def floor():
    return {"name": "Floor", "layer": "Floor", "position": [0, FLOOR_Y],
            "components": [{"type": "BoxCollider2D", "size": [24, 0.5]},
                           {"type": "ShapeRenderer", "shape": "Rectangle", "size": [24, 0.5],
                            "color": "#6BA368", "sortingOrder": 2}]}


def table(x, y, w=0.9):
    return shape("Table", "Rectangle", (w, 0.08), WOOD, (x, y), 4,
                 [shape("Leg", "Rectangle", (0.08, y - FLOOR_Y - 0.25), WOOD,
                        (0, -(y - FLOOR_Y - 0.25) / 2), 4)])


def background(name, sky, hill, sun, ground):
    return {"name": name, "components": [], "children": [
        shape("Sky", "Rectangle", (12, 12), sky, (0, 1), -20),
        shape("Sun", "Circle", (1.2, 1.2), sun, (-1.6, 3.2), -19),
        shape("Hill", "Circle", (9, 9), hill, (2.5, -5.6), -18),
        shape("Hill Far", "Circle", (7, 7), hill, (-3.5, -5.2), -18),
        shape("Ground", "Rectangle", (24, 6), ground, (0, FLOOR_Y - 3.2), -17)]}


def sword(name, points):
    return {"name": name, "children": [{
        "name": "weapon", "tag": "Weapon",
        "components": [{"type": "LineRenderer", "useWorldSpace": False, "startWidth": 0.05,
                        "endWidth": 0.05, "startColor": [0, 0, 0, 1],
                        "endColor": [0, 0, 0, 1], "sortingLayerName": "Player",
                        "sortingOrder": 10, "material": "sword", "positions": points}]}]}


def timeline(moves, throws=(), extra_tracks=(), stop_x=0.0):
    """moves: idle-event references played after the walk-in, one second each."""
    spine = [{"start": 0, "duration": 2, "asset": {"animationReference": "basic_walk_01"}}]
    t = 2.0
    for m in moves:
        spine.append({"start": t, "duration": 1, "asset": {"animationReference": m}})
        t += 1
    markers = [{"type": "WeaponMakeMarker", "time": 0.5, "Id": 0}]
    for (time, angle, power, spin) in throws:
        markers.append({"type": "WeaponThrowMarker", "time": time, "Id": 0, "Angle": angle,
                        "Power": power, "Spin": spin})
        markers.append({"type": "WeaponMakeMarker", "time": time + 0.4, "Id": 0})
    tracks = [
        {"name": "Animation Track", "type": "Animation", "clips": [{
            "start": 0, "duration": 2, "name": "walk in", "asset": {"position": [
                {"time": 0, "value": [-2.5, -1.1]}, {"time": 2, "value": [stop_x, -1.1]}]}}]},
        {"name": "Spine Animation State Track", "type": "SkeletonAnimationState",
         "clips": spine},
        {"name": "Markers", "type": "Marker", "markers": markers},
    ]
    tracks.extend(extra_tracks)
    return {"duration": t, "tracks": tracks}


def villain_tracks(start_x, end_x, duration):
    return [
        {"name": "Enemy SAT 1", "type": "SkeletonAnimationState", "clips": [
            {"start": 0, "duration": duration, "asset": {"animationReference": "basic_walk_01"}}]},
        {"name": "Enemy SFT 1", "type": "SkeletonFlip",
         "clips": [{"start": 0, "duration": duration}]},
        {"name": "Enemy AT 1", "type": "Animation", "clips": [{
            "start": 0, "duration": duration, "name": "approach", "asset": {"position": [
                {"time": 0, "value": [start_x, -1.35]},
                {"time": duration, "value": [end_x, -1.35]}]}}]},
    ]


# Each level introduces one idea. Coordinates are world units; the character stops at x = 0
# with the hand at about (0.3, -0.45).
LEVELS = [
    dict(key="001", title="First cut", bg="BG_Meadow",
         objects=[table(0.95, -0.75), apple("Apple", 0.95, -0.52)],
         stars=[(0.55, -0.1), (0.85, 0.15), (1.25, -0.15)],
         counts={"Apple": 1}, moves=["basic_idle_event_01"],
         sword=[[0, -0.12], [0, 0.4], [0.35, 0.75], [0.7, 0.85]],
         tips=["TIP_DRAW_THROUGH_HAND", "TIP_LONGER_BLADE", "TIP_USE_HINT"],
         tutorial="Tutorial_DrawThroughHand"),
    dict(key="002", title="High and low", bg="BG_Meadow",
         objects=[apple("Apple High", 0.75, 0.35), table(1.0, -1.05), apple("Apple Low", 1.0, -0.82)],
         stars=[(0.45, 0.45), (0.95, 0.0), (1.25, -0.6)],
         counts={"Apple": 2}, moves=["basic_idle_event_02", "basic_idle_event_03"],
         sword=[[0, -0.12], [0, 0.3], [0.5, 0.5], [0.9, 0.2], [0.9, -0.3]],
         tips=["TIP_REACH_BOTH", "TIP_HOOK_SHAPE", "TIP_USE_HINT"],
         tutorial_fail="Tutorial_FailTips"),
    dict(key="003", title="Candle light", bg="BG_Dusk",
         objects=[table(0.6, -0.9), candle("Candle A", 0.6, -0.6),
                  shape("Shelf", "Rectangle", (0.5, 0.08), WOOD, (1.2, 0.25), 4),
                  candle("Candle B", 1.2, 0.54)],
         stars=[(0.6, -0.15), (0.9, 0.05), (1.2, -0.15)],
         counts={"Candle": 2}, moves=["basic_idle_event_04"],
         sword=[[0, -0.12], [0, 0.2], [1.1, 0.2]],
         tips=["TIP_FLAT_BLADE", "TIP_WATCH_SWING", "TIP_USE_HINT"]),
    dict(key="004", title="Mind the vase", bg="BG_Meadow",
         objects=[table(0.9, -0.95, 1.4), vase("Vase", 0.75, -0.66), apple("Apple", 0.85, 0.3),
                  apple("Apple Far", 1.2, -0.72)],
         stars=[(0.4, 0.35), (0.85, 0.65), (1.25, 0.2)],
         counts={"Apple": 2}, moves=["basic_idle_event_05"],
         sword=[[0, -0.12], [0, 0.6], [0.6, 0.95], [1.1, 0.6], [1.1, 0.1]],
         tips=["TIP_AVOID_VASE", "TIP_ARCH_OVER", "TIP_USE_HINT"]),
    dict(key="005", title="Throw it", bg="BG_Dusk",
         objects=[table(2.2, -0.9), apple("Apple Far", 2.2, -0.67), apple("Apple Near", 0.7, 0.1)],
         stars=[(1.1, 0.6), (1.6, 0.4), (0.65, -0.2)],
         counts={"Apple": 2}, moves=["basic_idle_event_11", "basic_idle_event_12"],
         throws=[(2.2, 20, 7, 8)],
         sword=[[0, -0.12], [0, 0.7], [0.25, 0.9], [0.5, 0.7]],
         tips=["TIP_THROW", "TIP_HEAVY_TIP", "TIP_USE_HINT"]),
    dict(key="006", title="The villain", bg="BG_Dusk",
         objects=[villain(3.0), table(0.85, -1.1, 0.5), vase("Vase", 0.85, -0.81)], villain=True,
         stars=[(0.6, 0.3), (1.0, -0.1), (1.35, -0.55)],
         counts={"Villain": 1}, moves=["basic_idle_event_13", "basic_idle_event_14"],
         sword=[[0, -0.12], [0, 0.5], [0.9, 0.5], [1.3, 0.1]],
         tips=["TIP_STRIKE_FIRST", "TIP_LONGER_BLADE", "TIP_USE_HINT"]),
]

TEXTS = {
    "en": {
        "TIP_DRAW_THROUGH_HAND": "Start your stroke on the hand and draw the blade out of it.",
        "TIP_LONGER_BLADE": "A longer blade reaches further.",
        "TIP_USE_HINT": "Stuck? Tap HINT to see a sword that works.",
        "TIP_REACH_BOTH": "One sword has to reach the high apple and the low one.",
        "TIP_HOOK_SHAPE": "Try bending the blade into a hook.",
        "TIP_FLAT_BLADE": "A flat blade sweeps both candles at once.",
        "TIP_WATCH_SWING": "Watch how the swing moves, then draw for it.",
        "TIP_AVOID_VASE": "Don't touch the vase!",
        "TIP_ARCH_OVER": "Arch the blade over what must be spared.",
        "TIP_THROW": "The first sword gets thrown: make it fly straight.",
        "TIP_HEAVY_TIP": "A sword is re-made after each throw.",
        "TIP_STRIKE_FIRST": "Reach the villain before he reaches you.",
        "TUTORIAL_DRAW": "Draw through the hand!",
    },
    "ko": {
        "TIP_DRAW_THROUGH_HAND": "손에서 선을 시작해 칼날을 그려 보세요.",
        "TIP_LONGER_BLADE": "칼날이 길수록 더 멀리 닿아요.",
        "TIP_USE_HINT": "막혔나요? 힌트를 눌러 정답 검을 보세요.",
        "TIP_REACH_BOTH": "검 하나로 위쪽 사과와 아래쪽 사과에 모두 닿아야 해요.",
        "TIP_HOOK_SHAPE": "칼날을 갈고리처럼 구부려 보세요.",
        "TIP_FLAT_BLADE": "납작한 칼날이면 촛불 두 개를 한 번에 벨 수 있어요.",
        "TIP_WATCH_SWING": "휘두르는 동작을 보고 그에 맞게 그려 보세요.",
        "TIP_AVOID_VASE": "꽃병은 건드리지 마세요!",
        "TIP_ARCH_OVER": "지켜야 할 물건 위로 칼날을 휘게 그려 보세요.",
        "TIP_THROW": "첫 번째 검은 던져져요. 똑바로 날아가게 그려 보세요.",
        "TIP_HEAVY_TIP": "던진 뒤에는 검이 다시 만들어져요.",
        "TIP_STRIKE_FIRST": "악당이 다가오기 전에 먼저 베세요.",
        "TUTORIAL_DRAW": "손을 지나가게 그리세요!",
    },
    "ar": {
        "TIP_DRAW_THROUGH_HAND": "ابدأ الخط من اليد وارسم النصل خارجًا منها.",
        "TIP_LONGER_BLADE": "النصل الأطول يصل أبعد.",
        "TIP_USE_HINT": "عالق؟ اضغط على التلميح لترى سيفًا ينجح.",
        "TIP_REACH_BOTH": "يجب أن يصل سيف واحد إلى التفاحة العالية والمنخفضة.",
        "TIP_HOOK_SHAPE": "جرّب أن تثني النصل مثل الخطّاف.",
        "TIP_FLAT_BLADE": "النصل المسطّح يقطع الشمعتين معًا.",
        "TIP_WATCH_SWING": "راقب حركة الضربة ثم ارسم لها.",
        "TIP_AVOID_VASE": "لا تلمس المزهرية!",
        "TIP_ARCH_OVER": "قوّس النصل فوق ما يجب أن يبقى سالمًا.",
        "TIP_THROW": "السيف الأول يُرمى: اجعله يطير مستقيمًا.",
        "TIP_HEAVY_TIP": "يُصنع سيف جديد بعد كل رمية.",
        "TIP_STRIKE_FIRST": "اضرب الشرير قبل أن يصل إليك.",
        "TUTORIAL_DRAW": "ارسم عبر اليد!",
    },
    "fa": {
        "TIP_DRAW_THROUGH_HAND": "خط را از دست شروع کن و تیغه را از آن بیرون بکش.",
        "TIP_LONGER_BLADE": "تیغهٔ بلندتر دورتر می‌رسد.",
        "TIP_USE_HINT": "گیر کردی؟ راهنما را بزن تا شمشیری که کار می‌کند را ببینی.",
        "TIP_REACH_BOTH": "یک شمشیر باید به سیب بالا و پایین برسد.",
        "TIP_HOOK_SHAPE": "تیغه را مثل قلاب خم کن.",
        "TIP_FLAT_BLADE": "تیغهٔ صاف هر دو شمع را با هم می‌برد.",
        "TIP_WATCH_SWING": "حرکت ضربه را ببین و برایش بکش.",
        "TIP_AVOID_VASE": "به گلدان دست نزن!",
        "TIP_ARCH_OVER": "تیغه را روی چیزی که باید سالم بماند قوس بده.",
        "TIP_THROW": "شمشیر اول پرتاب می‌شود: کاری کن صاف پرواز کند.",
        "TIP_HEAVY_TIP": "بعد از هر پرتاب شمشیر تازه‌ای ساخته می‌شود.",
        "TIP_STRIKE_FIRST": "پیش از آن‌که شرور برسد، ضربه بزن.",
        "TUTORIAL_DRAW": "از میان دست بکش!",
    },
}

KINDS = ["None", "Apple", "Candle", "Villain", "VillainBody", "Leaf", "Strawberry"]


def tutorial(name, key_text):
    # A full-screen overlay: a finger dot on the hand and a dashed arrow out of it.
    return {"name": name, "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
        "children": [
            {"name": "Finger", "components": [
                {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                 "anchoredPosition": [40, -60], "sizeDelta": [70, 70]},
                {"type": "Image", "color": "#FFFFFFCC", "shape": "Circle",
                 "raycastTarget": False}]},
            {"name": "Arrow", "components": [
                {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                 "anchoredPosition": [40, 60], "sizeDelta": [16, 180]},
                {"type": "Image", "color": "#FFFFFFCC", "shape": "RoundedRectangle",
                 "cornerRadius": 8, "raycastTarget": False}]},
            {"name": "Label", "components": [
                {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
                 "anchoredPosition": [0, -260], "sizeDelta": [0, 120]},
                {"type": "Text", "text": key_text, "fontSize": 52, "color": "#FFFFFF",
                 "bold": True, "alignment": "MiddleCenter"}]},
        ]}


def main():
    addresses = {
        "LevelData": "levels/level_data.json",
        "BG_Meadow": "backgrounds/bg_meadow.json",
        "BG_Dusk": "backgrounds/bg_dusk.json",
        "Tutorial_DrawThroughHand": "levels/tutorials/tutorial_draw.json",
        "Tutorial_FailTips": "levels/tutorials/tutorial_fail.json",
    }
    write("backgrounds/bg_meadow.json", background("BG_Meadow", "#BFE3F2", "#8CC084", "#FFE066", "#7A5C45"))
    write("backgrounds/bg_dusk.json", background("BG_Dusk", "#F6BD9B", "#9C89B8", "#FFF1B5", "#5E4B3C"))
    write("levels/tutorials/tutorial_draw.json",
          tutorial("Tutorial_DrawThroughHand", TEXTS["en"]["TUTORIAL_DRAW"]))
    write("levels/tutorials/tutorial_fail.json",
          tutorial("Tutorial_FailTips", TEXTS["en"]["TIP_USE_HINT"]))
    records = []
    for i, lv in enumerate(LEVELS):
        n = "%02d" % (i + 1)
        prefab_name = "Level_E1_" + n
        children = [floor()] + lv["objects"]
        for k, (x, y) in enumerate(lv["stars"]):
            children.append(star("STAR_%d" % (k + 1), x, y))
        write("levels/episode1/level_%s.json" % n, {"name": prefab_name, "children": children})
        extra = villain_tracks(3.0, 1.2, 4.0) if lv.get("villain") else []
        write("levels/episode1/timeline_%s.json" % n,
              timeline(lv["moves"], lv.get("throws", ()), extra))
        write("levels/swords/sword_e1_%s.prefab.json" % n, sword("sword_e1_" + n, lv["sword"]))
        addresses[prefab_name] = "levels/episode1/level_%s.json" % n
        addresses["Timeline_E1_" + n] = "levels/episode1/timeline_%s.json" % n
        counts = [lv["counts"].get(k, 0) for k in KINDS]
        while counts and counts[-1] == 0:
            counts.pop()
        rec = {"levelPrefab": prefab_name, "timeline": "Timeline_E1_" + n,
               "hintKey": "sword_e1_" + n, "bg": lv["bg"], "episodeIdx": 0,
               "targetObjCount": counts, "tips": lv["tips"]}
        if "tutorial" in lv:
            rec["tutorial"] = lv["tutorial"]
        if "tutorial_fail" in lv:
            rec["tutorial_fail"] = lv["tutorial_fail"]
        records.append(rec)
    write("levels/level_data.json", {"levelData": records})
    for code, texts in TEXTS.items():
        write("texts/levels/%s.json" % code, texts)
    write("catalogue.d/content.json", {"addresses": {k: v for k, v in addresses.items()
                                                     if k != "LevelData"},
                                       "folders": {"texts/": "texts/"}})


if __name__ == "__main__":
    main()
