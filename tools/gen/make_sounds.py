#!/usr/bin/env python3
"""Synthesises the game's sound effects, cat voices and the two music loops as
16-bit mono WAV files under assets/Sound/ (python3 standard library only).

Every clip is made from a short recipe below: oscillators (sine, square,
triangle, saw, noise) with pitch sweeps and envelopes, mixed and normalised.
The noise generator is seeded, so the files come out the same on every run.

Run: python3 tools/gen/make_sounds.py   (from the repository root)
"""
import math
import os
import struct
import wave

RATE = 22050
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Sound")


class Noise:
    def __init__(self, seed=1):
        self.s = seed

    def __call__(self):
        self.s = (1103515245 * self.s + 12345) & 0x7FFFFFFF
        return self.s / 0x3FFFFFFF - 1.0


def osc(kind, phase):
    p = phase % 1.0
    if kind == "sine":
        return math.sin(2 * math.pi * p)
    if kind == "square":
        return 1.0 if p < 0.5 else -1.0
    if kind == "pulse":
        return 1.0 if p < 0.25 else -1.0
    if kind == "tri":
        return 4 * p - 1 if p < 0.5 else 3 - 4 * p
    if kind == "saw":
        return 2 * p - 1
    raise ValueError(kind)


def tone(dur, f0, f1=None, kind="sine", attack=0.005, release=None, vol=1.0, vib=0.0, vib_rate=6.0, curve="exp"):
    """One voice: a pitch glide from f0 to f1 under an attack/decay envelope."""
    f1 = f0 if f1 is None else f1
    n = int(dur * RATE)
    release = dur * 0.6 if release is None else release
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        u = t / dur
        f = f0 * (f1 / f0) ** u if curve == "exp" else f0 + (f1 - f0) * u
        f *= 1.0 + vib * math.sin(2 * math.pi * vib_rate * t)
        phase += f / RATE
        env = min(1.0, t / attack) if attack > 0 else 1.0
        if t > dur - release:
            env *= max(0.0, (dur - t) / release)
        out.append(vol * env * osc(kind, phase))
    return out


def noise(dur, vol=1.0, attack=0.002, release=None, lowpass=0.0, seed=7, sweep=None):
    """Noise with a one-pole low-pass (0 = none, closer to 1 = darker); sweep moves it."""
    rnd = Noise(seed)
    n = int(dur * RATE)
    release = dur * 0.8 if release is None else release
    out, y = [], 0.0
    for i in range(n):
        t = i / RATE
        a = lowpass if sweep is None else sweep[0] + (sweep[1] - sweep[0]) * (t / dur)
        y = a * y + (1 - a) * rnd()
        env = min(1.0, t / attack) if attack > 0 else 1.0
        if t > dur - release:
            env *= max(0.0, (dur - t) / release)
        out.append(vol * env * y)
    return out


def mix(*parts, offsets=None):
    offsets = offsets or [0.0] * len(parts)
    n = max(int(o * RATE) + len(p) for p, o in zip(parts, offsets))
    out = [0.0] * n
    for p, o in zip(parts, offsets):
        k = int(o * RATE)
        for i, x in enumerate(p):
            out[k + i] += x
    return out


def seq(*parts, gap=0.0):
    offs, t = [], 0.0
    for p in parts:
        offs.append(t)
        t += len(p) / RATE + gap
    return mix(*parts, offsets=offs)


def normalise(xs, peak=0.85):
    m = max(1e-9, max(abs(x) for x in xs))
    return [x * peak / m for x in xs]


def write(path, xs, peak=0.85):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    xs = normalise(xs, peak)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, x)) * 32767)) for x in xs))


def note(n):
    """Frequency of a note number (69 = A4)."""
    return 440.0 * 2 ** ((n - 69) / 12)


# ------------------------------------------------------------------ effects

def effects():
    e = {}
    e["Coin"] = seq(tone(0.06, note(83), kind="square", vol=0.5), tone(0.22, note(88), kind="square", vol=0.5, release=0.18))
    e["BoxCrush"] = mix(noise(0.35, lowpass=0.5), tone(0.25, 140, 50, kind="sine"), noise(0.2, lowpass=0.2, seed=3, vol=0.5))
    e["Train"] = mix(tone(1.1, note(62), kind="saw", vol=0.4, release=0.3), tone(1.1, note(66), kind="saw", vol=0.3, release=0.3),
                     tone(1.1, note(69), kind="saw", vol=0.3, release=0.3))
    e["LaneChange"] = noise(0.22, sweep=(0.9, 0.4), vol=0.8)
    e["Button"] = tone(0.05, 1200, 900, kind="square", vol=0.4, release=0.03)
    e["Start"] = seq(*[tone(0.1, note(n), kind="pulse", vol=0.5, release=0.06) for n in (72, 76, 79)], tone(0.35, note(84), kind="pulse", vol=0.6))
    e["BoxOpen"] = seq(*[tone(0.07, note(n), kind="tri", release=0.05) for n in (79, 83, 86, 91)], tone(0.3, note(95), kind="sine"))
    e["ScoreCounting"] = tone(0.03, 1800, kind="square", vol=0.3, release=0.02)
    e["Tada"] = mix(*[tone(0.8, note(n), kind="tri", vol=0.4, release=0.5) for n in (72, 76, 79, 84)],
                    offsets=[0.0, 0.03, 0.06, 0.09])
    e["Jump"] = tone(0.18, 300, 900, kind="square", vol=0.4, release=0.08)
    e["Roll"] = noise(0.3, sweep=(0.5, 0.93), vol=0.9)
    e["Sidestep"] = noise(0.12, sweep=(0.85, 0.5), vol=0.7)
    e["Slam"] = mix(tone(0.25, 120, 40, kind="sine"), noise(0.15, lowpass=0.7, vol=0.6))
    e["Tag"] = tone(0.15, note(88), note(84), kind="tri", release=0.12)
    e["Collision"] = mix(noise(0.45, lowpass=0.3), tone(0.3, 180, 60, kind="square", vol=0.5), noise(0.1, lowpass=0.0, seed=11, vol=0.6))
    e["ItemGet"] = seq(*[tone(0.06, note(n), kind="sine", release=0.04) for n in (76, 81, 85, 88)], tone(0.25, note(93), kind="sine"))
    e["ShoesRun"] = seq(tone(0.06, 500, 700, kind="tri"), tone(0.06, 600, 800, kind="tri"))
    e["ShoesJump"] = tone(0.4, 200, 800, kind="sine", vib=0.12, vib_rate=18)
    e["Bike"] = tone(0.8, 70, 140, kind="saw", vib=0.08, vib_rate=25, vol=0.6)
    e["BikeRoll"] = mix(noise(0.35, sweep=(0.6, 0.95)), tone(0.35, 90, 60, kind="saw", vol=0.3))
    e["BikeJump"] = mix(tone(0.3, 120, 360, kind="saw", vol=0.5), noise(0.2, lowpass=0.8, vol=0.3))
    e["BikeSidestep"] = mix(noise(0.15, sweep=(0.8, 0.5), vol=0.6), tone(0.15, 110, 150, kind="saw", vol=0.3))
    e["BikeSlam"] = mix(tone(0.3, 100, 35, kind="sine"), noise(0.2, lowpass=0.4, vol=0.5), tone(0.2, 900, 700, kind="tri", vol=0.2))
    e["Crush"] = mix(noise(1.0, sweep=(0.3, 0.97), vol=1.0), tone(0.6, 90, 30, kind="sine", vol=0.8))
    e["Revival"] = seq(*[tone(0.08, note(n), kind="sine", release=0.06, vol=0.6) for n in (72, 76, 79, 84, 88, 91)], tone(0.5, note(96), kind="sine", vib=0.02))
    e["Bus"] = seq(tone(0.22, note(57), kind="square", vol=0.5, release=0.05), tone(0.35, note(57), kind="square", vol=0.5), gap=0.06)
    e["Squash"] = mix(tone(0.25, 400, 120, kind="tri"), noise(0.2, lowpass=0.85, vol=0.4))
    e["Get_Star"] = mix(*[tone(0.5, note(n), kind="sine", vol=0.4, release=0.4) for n in (88, 91, 96)], offsets=[0.0, 0.05, 0.1])
    e["Get_Box"] = seq(tone(0.05, 200, 600, kind="sine"), tone(0.25, note(84), kind="tri"))
    e["Rush_Box"] = mix(noise(0.5, sweep=(0.95, 0.5)), tone(0.5, 220, 440, kind="pulse", vol=0.2, vib=0.05, vib_rate=30))
    e["Punch_End"] = mix(tone(0.2, 160, 50, kind="sine"), noise(0.12, lowpass=0.5, vol=0.8))
    return e


# ------------------------------------------------------------------ cat voices

def meow(base, contour, dur, vol=1.0):
    """A vowel-like cat call: a buzzy source through a moving pitch contour."""
    n = int(dur * RATE)
    out, phase = [], 0.0
    for i in range(n):
        u = i / n
        # piecewise-linear contour of pitch multipliers
        k = min(len(contour) - 2, int(u * (len(contour) - 1)))
        w = u * (len(contour) - 1) - k
        f = base * (contour[k] * (1 - w) + contour[k + 1] * w)
        phase += f / RATE
        env = math.sin(math.pi * u) ** 0.7
        s = 0.6 * osc("saw", phase) + 0.4 * osc("sine", 2 * phase) + 0.2 * osc("sine", 3 * phase)
        out.append(vol * env * s)
    # a gentle low-pass makes it softer
    y, res = 0.0, []
    for x in out:
        y = 0.55 * y + 0.45 * x
        res.append(y)
    return res


def purr(dur=1.2):
    rnd = Noise(5)
    out, y = [], 0.0
    for i in range(int(dur * RATE)):
        t = i / RATE
        y = 0.92 * y + 0.08 * rnd()
        am = 0.5 + 0.5 * math.sin(2 * math.pi * 26 * t)
        out.append(y * am + 0.3 * math.sin(2 * math.pi * 52 * t) * am)
    return out


def voices(pitch):
    b = 520 * pitch
    v = {}
    v["Collision0"] = meow(b * 0.8, [1.0, 1.4, 0.7], 0.35)
    v["Collision1"] = meow(b * 0.75, [1.2, 0.9, 0.6], 0.3)
    v["Jump0"] = meow(b * 1.2, [1.0, 1.3], 0.15)
    v["Jump1"] = meow(b * 1.3, [0.9, 1.2, 1.1], 0.14)
    v["Legs0"] = meow(b * 1.1, [1.0, 1.2, 1.0], 0.2)
    v["Legs1"] = meow(b * 1.0, [1.1, 1.0], 0.18)
    v["Head0"] = meow(b, [0.9, 1.3, 1.1, 0.9], 0.4)
    v["Head1"] = meow(b * 1.05, [1.0, 1.4, 0.9], 0.35)
    v["Belly0"] = meow(b * 0.9, [1.2, 0.8], 0.3)
    v["Belly1"] = meow(b * 0.85, [1.0, 1.3, 0.8], 0.32)
    v["KnockDown0"] = meow(b * 0.7, [1.4, 1.0, 0.6, 0.5], 0.6)
    v["KnockDown1"] = meow(b * 0.65, [1.2, 0.9, 0.5], 0.55)
    v["Purr"] = purr()
    v["PurrEnd"] = seq(purr(0.3), meow(b * 1.1, [1.0, 1.2, 1.0], 0.2))
    return v


# ------------------------------------------------------------------ music

def song(tempo, chords, melody, bass_kind, lead_kind, bars_per_chord=1, seed=3, drums=True):
    """A loop: chords (root note numbers, major/minor), a melody line of
    (note or None, beats) and a drum pattern; its length is a whole number of bars."""
    beat = 60.0 / tempo
    bar = 4 * beat
    total = bar * bars_per_chord * len(chords)
    n = int(total * RATE)
    out = [0.0] * n

    def put(samples, start):
        k = int(start * RATE)
        for i, x in enumerate(samples):
            if k + i < n:
                out[k + i] += x
            else:
                out[(k + i) - n] += x  # wrap the tail so the loop joins seamlessly

    for ci, (root, minor) in enumerate(chords):
        t0 = ci * bar * bars_per_chord
        third = 3 if minor else 4
        for b in range(4 * bars_per_chord):
            put(tone(beat * 0.9, note(root - 24), kind=bass_kind, vol=0.35, release=beat * 0.4), t0 + b * beat)
            for k, iv in enumerate((0, third, 7)):
                put(tone(beat * 0.45, note(root + iv), kind="tri", vol=0.08, release=beat * 0.3), t0 + b * beat + beat * 0.5)
    t = 0.0
    while t < total - 1e-6:
        for pitch, beats in melody:
            if t >= total - 1e-6:
                break
            if pitch is not None:
                put(tone(beats * beat * 0.95, note(pitch), kind=lead_kind, vol=0.22, release=beats * beat * 0.5, vib=0.004), t)
            t += beats * beat
    if drums:
        for b in range(int(round(total / beat))):
            tb = b * beat
            if b % 2 == 0:
                put(tone(0.12, 150, 45, kind="sine", vol=0.5), tb)
            else:
                put(noise(0.1, lowpass=0.2, vol=0.25, seed=b + seed), tb)
            put(noise(0.03, lowpass=0.0, vol=0.08, seed=b * 7 + 1), tb + beat / 2)
    return out


def music():
    lobby = song(96, [(60, False), (57, True), (65, False), (67, False)],
                 [(72, 1), (76, 1), (79, 1), (76, 1), (77, 1), (76, 0.5), (74, 0.5), (72, 2),
                  (69, 1), (72, 1), (76, 1), (74, 1), (72, 2), (None, 2)],
                 "sine", "tri", bars_per_chord=2)
    run = song(138, [(57, True), (53, False), (60, False), (55, False)],
               [(69, 0.5), (72, 0.5), (76, 0.5), (72, 0.5), (74, 0.5), (77, 0.5), (81, 1),
                (79, 0.5), (76, 0.5), (72, 0.5), (74, 0.5), (76, 1), (None, 1)],
               "square", "pulse", bars_per_chord=2, seed=9)
    return {"BGM_Lobby": lobby, "BGM_Run": run}


CHARACTER_PITCH = {0: 1.0, 1: 1.15, 2: 0.9}


def main():
    for name, xs in effects().items():
        write(os.path.join(OUT, name + ".wav"), xs)
    for name, xs in music().items():
        write(os.path.join(OUT, name + ".wav"), xs, peak=0.7)
    for cid, pitch in CHARACTER_PITCH.items():
        for name, xs in voices(pitch).items():
            write(os.path.join(OUT, "Character", str(cid), name + ".wav"), xs, peak=0.8)


if __name__ == "__main__":
    main()
