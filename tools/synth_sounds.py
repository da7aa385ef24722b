#!/usr/bin/env python3
"""Synthesises the game's sound effects, its music loop and the menus' theme as small mono WAV
files.

Every clip is plain math (sine, square and noise voices with envelopes), so the sounds can be
rebuilt and changed without any sound library. Run from the repository root:

    python3 tools/synth_sounds.py            # writes content/sounds/*.wav
    python3 tools/synth_sounds.py --out DIR  # writes DIR/sounds/*.wav instead

The effect files are named after the effect id the game plays (sfx_07.wav is effect 7).
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sounds")


def note(name):
    """Frequency of a note name such as 'C5' or 'F#4'."""
    names = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8,
             "A": 9, "A#": 10, "B": 11}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((names[pitch] + 12 * (octave - 4) - 9) / 12)


def blank(seconds):
    return [0.0] * int(seconds * RATE)


def envelope(i, n, attack=0.005, release=0.05):
    """Linear attack, exponential-ish decay to zero at the end."""
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    remaining = (n - i) / RATE
    r = min(1.0, remaining / release) if release > 0 else 1.0
    return a * r


def fit(buf, start, seconds):
    """Start sample and length of a voice, shortened to end inside the clip: its release fade
    then finishes before the last sample instead of the clip cutting it mid-wave."""
    s0 = int(start * RATE)
    return s0, max(0, min(int(seconds * RATE), len(buf) - s0))


def add_tone(buf, start, seconds, freq, volume=0.5, shape="sine", decay=4.0, bend=0.0):
    s0, n = fit(buf, start, seconds)
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1 + bend * t / max(seconds, 1e-6))
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            v = math.sin(phase)
        elif shape == "square":
            v = 1.0 if math.sin(phase) >= 0 else -1.0
            v *= 0.5
        elif shape == "triangle":
            v = 2 / math.pi * math.asin(math.sin(phase))
        else:
            raise ValueError(shape)
        buf[s0 + i] += v * volume * math.exp(-decay * t) * envelope(i, n)


def add_noise(buf, start, seconds, volume=0.5, decay=20.0, smooth=0.0, seed=1):
    rng = random.Random(seed)
    s0, n = fit(buf, start, seconds)
    last = 0.0
    for i in range(n):
        raw = rng.uniform(-1, 1)
        last = smooth * last + (1 - smooth) * raw  # one-pole low-pass
        buf[s0 + i] += last * volume * math.exp(-decay * i / RATE) * envelope(i, n, 0.002, 0.02)


def write(name, buf, peak=0.8):
    top = max(1e-9, max(abs(v) for v in buf))
    scale = peak / top
    path = os.path.join(OUT, name)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, v * scale)) * 32767)) for v in buf))
    return path


def effects():
    clips = {}
    # 0: a button is tapped: a short soft click.
    b = blank(0.06)
    add_noise(b, 0, 0.02, 0.35, decay=140, smooth=0.5, seed=1)
    add_tone(b, 0, 0.05, 1250, 0.35, "sine", decay=70)
    clips[0] = b
    # 2: an item just obtained: a bright rising arpeggio.
    b = blank(0.45)
    for k, n in enumerate(["C6", "E6", "G6", "C7"]):
        add_tone(b, 0.07 * k, 0.3, note(n), 0.4, "triangle", decay=7)
    clips[2] = b
    # 3: a reward paid: two coin dings.
    b = blank(0.4)
    add_tone(b, 0.0, 0.2, note("B6"), 0.5, "sine", decay=14)
    add_tone(b, 0.09, 0.3, note("E7"), 0.5, "sine", decay=10)
    clips[3] = b
    # 6: the failure screen: a falling minor line.
    b = blank(0.8)
    for k, n in enumerate(["G4", "D#4", "C4"]):
        add_tone(b, 0.18 * k, 0.35 if k < 2 else 0.45, note(n), 0.45, "square", decay=3)
    clips[6] = b
    # 7: a target hit, a level starting: a punchy pop.
    b = blank(0.2)
    add_noise(b, 0, 0.05, 0.6, decay=60, smooth=0.3, seed=7)
    add_tone(b, 0, 0.18, 520, 0.6, "sine", decay=18, bend=-0.5)
    clips[7] = b
    # 8: a weapon or enemy collides: a short knock.
    b = blank(0.1)
    add_noise(b, 0, 0.06, 0.7, decay=80, smooth=0.6, seed=8)
    add_tone(b, 0, 0.09, 160, 0.6, "sine", decay=35)
    clips[8] = b
    # 9: the player's body is touched: a low buzz.
    b = blank(0.35)
    add_tone(b, 0, 0.33, 98, 0.5, "square", decay=4, bend=-0.2)
    add_tone(b, 0, 0.33, 103, 0.3, "square", decay=4, bend=-0.2)
    clips[9] = b
    # 11: a device bursts: a noisy whoosh.
    b = blank(0.35)
    add_noise(b, 0, 0.34, 0.6, decay=8, smooth=0.85, seed=11)
    add_tone(b, 0, 0.3, 300, 0.2, "sine", decay=6, bend=-0.6)
    clips[11] = b
    # 12: a target enemy's second hit: a squishy drop.
    b = blank(0.25)
    add_tone(b, 0, 0.22, 420, 0.6, "triangle", decay=10, bend=-0.7)
    add_noise(b, 0, 0.04, 0.3, decay=70, smooth=0.5, seed=12)
    clips[12] = b
    # 13: a weapon or enemy receives a hit: a metallic clang (inharmonic partials).
    b = blank(0.4)
    for f, v in [(880, 0.4), (1390, 0.3), (2210, 0.2), (3170, 0.12)]:
        add_tone(b, 0, 0.38, f, v, "sine", decay=9)
    add_noise(b, 0, 0.02, 0.4, decay=120, seed=13)
    clips[13] = b
    # 18: a star taken: a bright pop and a rising sparkle.
    b = blank(0.4)
    add_noise(b, 0, 0.03, 0.4, decay=90, smooth=0.2, seed=18)
    for k, n in enumerate(["E6", "B6", "E7"]):
        add_tone(b, 0.04 * k, 0.3, note(n), 0.35, "sine", decay=11)
    clips[18] = b
    # 19: the stroke is being drawn: a soft pencil scratch.
    b = blank(0.14)
    add_noise(b, 0, 0.13, 0.4, decay=12, smooth=0.2, seed=19)
    clips[19] = b
    # 20: a candle struck: a breathy snuff and a small wax tick.
    b = blank(0.3)
    add_noise(b, 0, 0.28, 0.55, decay=11, smooth=0.9, seed=20)
    add_tone(b, 0, 0.06, 700, 0.3, "sine", decay=40, bend=-0.3)
    clips[20] = b
    # 21: a fruit cut (over the hit's pop): a juicy splat.
    b = blank(0.22)
    add_noise(b, 0, 0.2, 0.6, decay=22, smooth=0.75, seed=21)
    add_tone(b, 0, 0.12, 240, 0.4, "sine", decay=25, bend=-0.4)
    clips[21] = b
    return clips


def song(beat, bars, tunes, bass_volume=0.32, chord_volume=0.1, tune_volume=0.17, arp=True):
    """Bars of (bass note, chord) at `beat` seconds, four beats each, with one melody line per
    bar (a list of (note or None, beats)); returns the samples."""
    b = blank(beat * 4 * len(bars))
    for k, (bass, chord) in enumerate(bars):
        start = k * 4 * beat
        add_tone(b, start, 2 * beat - 0.02, note(bass), bass_volume, "triangle", decay=1.4)
        add_tone(b, start + 2 * beat, 2 * beat - 0.02, note(bass), bass_volume * 0.8, "triangle",
                 decay=1.4)
        steps = 8 if arp else 2
        for j in range(steps):
            length = 4 * beat / steps
            add_tone(b, start + j * length, length - 0.01, note(chord[j % 3]) * 2, chord_volume,
                     "sine", decay=5 if arp else 1.5)
        t = start
        for name, beats in tunes[k % len(tunes)]:
            if name:
                add_tone(b, t, beats * beat * 0.92, note(name), tune_volume, "triangle", decay=2.2)
            t += beats * beat
    return b


def music():
    """The game's loop: 16 bars at 120 beats per minute (32 seconds), two verses and a bridge."""
    A = [("C3", ["C4", "E4", "G4"]), ("A2", ["A3", "C4", "E4"]),
         ("F2", ["F3", "A3", "C4"]), ("G2", ["G3", "B3", "D4"])]
    B = [("F2", ["F3", "A3", "C4"]), ("G2", ["G3", "B3", "D4"]),
         ("E2", ["E3", "G3", "B3"]), ("A2", ["A3", "C4", "E4"])]
    verse = [[("E5", 1), ("G5", 1), ("A5", 1), ("G5", 1)], [("E5", 1), ("D5", 1), ("C5", 2)],
             [("A4", 1), ("C5", 1), ("D5", 1), ("F5", 1)], [("E5", 2), ("D5", 1), (None, 1)]]
    answer = [[("G5", 1), ("E5", 1), ("C5", 1), ("E5", 1)], [("A5", 2), ("G5", 1), ("E5", 1)],
              [("F5", 1), ("E5", 1), ("D5", 1), ("C5", 1)], [("D5", 2), ("G4", 1), (None, 1)]]
    bridge = [[("A5", 2), ("G5", 1), ("F5", 1)], [("D5", 2), ("B4", 1), ("D5", 1)],
              [("G5", 2), ("E5", 1), ("B4", 1)], [("C5", 2), ("E5", 1), (None, 1)]]
    ending = [[("E5", 1), ("G5", 1), ("A5", 1), ("G5", 1)], [("E5", 1), ("D5", 1), ("C5", 2)],
              [("A4", 1), ("C5", 1), ("F5", 1), ("A5", 1)], [("G5", 3), (None, 1)]]
    bars = A + A + B + A
    tunes = verse + answer + bridge + ending
    return song(0.5, bars, tunes)


def menu_music():
    """The menus' theme: 8 slow bars at 80 beats per minute (24 seconds), soft chords and a
    gentle tune."""
    bars = [("F2", ["F3", "A3", "C4"]), ("C3", ["G3", "C4", "E4"]),
            ("D3", ["D3", "F3", "A3"]), ("A2", ["A3", "C4", "E4"]),
            ("A#2", ["A#3", "D4", "F4"]), ("F2", ["F3", "A3", "C4"]),
            ("A#2", ["A#3", "D4", "F4"]), ("C3", ["G3", "C4", "E4"])]
    tunes = [[("C5", 2), ("A4", 1), ("C5", 1)], [("E5", 3), (None, 1)],
             [("D5", 2), ("F5", 1), ("E5", 1)], [("C5", 3), (None, 1)],
             [("D5", 2), ("F5", 1), ("A5", 1)], [("G5", 2), ("F5", 1), ("C5", 1)],
             [("D5", 2), ("C5", 1), ("A#4", 1)], [("G4", 3), (None, 1)]]
    return song(0.75, bars, tunes, bass_volume=0.28, chord_volume=0.09, tune_volume=0.15,
                arp=False)


def main():
    global OUT
    if "--out" in sys.argv:
        OUT = os.path.join(sys.argv[sys.argv.index("--out") + 1], "sounds")
    os.makedirs(OUT, exist_ok=True)
    written = []
    for sid, buf in sorted(effects().items()):
        written.append(write("sfx_%02d.wav" % sid, buf))
    written.append(write("music_loop.wav", music(), peak=0.6))
    written.append(write("music_menu.wav", menu_music(), peak=0.55))
    for p in written:
        print(os.path.relpath(p), os.path.getsize(p), "bytes")


if __name__ == "__main__":
    sys.exit(main())
