#!/usr/bin/env python3
"""Makes the game's sound set, resources/Sound/*.wav, with a small synthesiser of our own.

Plain Python (wave, math, struct, random) and a fixed seed, so every run writes the same bytes.
Every effect fades in and out and peaks at -1 dBFS; the music is rendered on a circle, so the
notes that ring past its end sound again at its start and the loop joins without a seam.

    python3 tools/sound/make_sounds.py [--out resources/Sound]
"""

import argparse
import math
import os
import random
import struct
import wave

RATE = 22050
SEED = 20261230
PEAK_DB = -1.0
MUSIC_PEAK_DB = -4.0  # under the effects, so a tap is heard over the music
SUSTAINED_PEAK_DB = -4.0  # clips that hold their tone sound louder at the same peak
# A battle plays these many times a second, over each other: they sit well under the rest.
VOLLEY_PEAK_DB = {"BowRelease": -9.0, "ArrowHit": -7.0, "EnemyDeath": -8.0}
TAU = 2.0 * math.pi


def note(name):
    """'A4' -> 440 Hz; sharps as 'C#5'."""
    names = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1,
             "A": 0, "A#": 1, "B": 2}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2.0 ** ((names[pitch] + 12 * (octave - 4)) / 12.0)


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix_into(buf, part, at_seconds, gain=1.0, wrap=False):
    """Adds part into buf from at_seconds; with wrap, what runs past the end comes in at the start.
    The part gets its own short fades, so a note that is still ringing never stops with a click."""
    part = edge_fades(part, 0.002, 0.02)
    start = int(round(at_seconds * RATE))
    n = len(buf)
    for i, v in enumerate(part):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buf[j] += v * gain
    return buf


# Oscillators take a frequency function of time, so pitch can glide; phase is accumulated.
def osc(seconds, freq, shape="sine", start_phase=0.0):
    n = int(round(seconds * RATE))
    out = [0.0] * n
    phase = start_phase
    f = freq if callable(freq) else (lambda t, c=freq: c)
    for i in range(n):
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(TAU * p)
        elif shape == "triangle":
            v = 4.0 * abs(p - 0.5) - 1.0
        elif shape == "soft_square":  # a square with its edges rounded, so it buzzes without rasping
            v = math.tanh(3.0 * math.sin(TAU * p)) / math.tanh(3.0)
        else:
            raise ValueError(shape)
        out[i] = v
        phase += f(i / RATE) / RATE
    return out


def fm_bell(seconds, freq, ratio=3.5, index=2.0, decay=4.0):
    """A soft toy bell: a sine whose phase is bent by a faster one that dies out first."""
    n = int(round(seconds * RATE))
    out = [0.0] * n
    for i in range(n):
        t = i / RATE
        mod = index * math.exp(-t * decay * 1.8) * math.sin(TAU * freq * ratio * t)
        out[i] = math.sin(TAU * freq * t + mod) * math.exp(-t * decay)
    return out


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(round(seconds * RATE)))]


def lowpass(x, cutoff, poles=4):
    """Cascaded one-pole low-pass (24 dB an octave by default, so noise loses its hiss); cutoff may
    be a function of time for sweeps."""
    c = cutoff if callable(cutoff) else (lambda t, k=cutoff: k)
    out = list(x)
    for _ in range(poles):
        y = 0.0
        for i, v in enumerate(out):
            a = 1.0 - math.exp(-TAU * c(i / RATE) / RATE)
            y += a * (v - y)
            out[i] = y
    return out


def highpass(x, cutoff):
    low = lowpass(x, cutoff, poles=1)
    return [v - l for v, l in zip(x, low)]


def bandpass(x, low_cut, high_cut):
    return lowpass(highpass(x, low_cut), high_cut)


def pluck(seconds, freq, rng, brightness=0.5, damping=0.996):
    """A plucked string by a delay line fed with noise (the bow's twang)."""
    period = max(2, int(round(RATE / freq)))
    line = lowpass([rng.uniform(-1.0, 1.0) for _ in range(period)], 2000 + 6000 * brightness)
    out = []
    for i in range(int(round(seconds * RATE))):
        j = i % period
        nxt = line[(i + 1) % period]
        v = line[j]
        line[j] = damping * 0.5 * (v + nxt)
        out.append(v)
    return out


def env_exp(x, decay, attack=0.002):
    """Fast rise, exponential fall (decay in 1/s)."""
    out = []
    for i, v in enumerate(x):
        t = i / RATE
        a = min(1.0, t / attack) if attack > 0 else 1.0
        out.append(v * a * math.exp(-t * decay))
    return out


def env_adsr(x, attack, release, sustain_until=None):
    """A smooth swell: raised-cosine attack and release around a flat middle."""
    n = len(x)
    end = n / RATE if sustain_until is None else sustain_until
    out = []
    for i, v in enumerate(x):
        t = i / RATE
        g = 1.0
        if t < attack:
            g = 0.5 - 0.5 * math.cos(math.pi * t / attack)
        if t > end - release:
            r = max(0.0, min(1.0, (end - t) / release))
            g *= 0.5 - 0.5 * math.cos(math.pi * r)
        out.append(v * g)
    return out


def add(*parts):
    n = max(len(p) for p in parts)
    out = [0.0] * n
    for p in parts:
        for i, v in enumerate(p):
            out[i] += v
    return out


def scale(x, gain):
    return [v * gain for v in x]


def dc_block(x):
    return highpass(x, 25.0)


def edge_fades(x, fade_in=0.003, fade_out=0.012):
    """Raised-cosine ends, so nothing starts or stops with a click."""
    n = len(x)
    a, b = int(fade_in * RATE), int(fade_out * RATE)
    out = list(x)
    for i in range(min(a, n)):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    for i in range(min(b, n)):
        out[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / b)
    return out


def normalise(x, peak_db):
    peak = max(abs(v) for v in x) or 1.0
    target = 10.0 ** (peak_db / 20.0)
    return [v * target / peak for v in x]


def finish(x, peak_db=PEAK_DB):
    return normalise(edge_fades(dc_block(x)), peak_db)


# ----------------------------------------------------------------------------- the effects

def crate_tap(rng):
    # A light wooden knock: a pitch that drops fast, with a short click on top.
    body = env_exp(osc(0.12, lambda t: 300 + 260 * math.exp(-t * 60)), 45)
    click = env_exp(bandpass(noise(0.12, rng), 1500, 5000), 160, attack=0.0005)
    return finish(add(body, scale(click, 0.35)))


def crate_land(rng):
    # A soft thump into the slot, then the lid's small clack.
    thump = env_exp(osc(0.26, lambda t: 85 + 90 * math.exp(-t * 30)), 22, attack=0.003)
    knock = env_exp(osc(0.26, 420, "triangle"), 50)
    clack = mix_into(silence(0.26), env_exp(osc(0.08, 900), 70), 0.07, 0.25)
    dust = env_exp(lowpass(noise(0.26, rng), 900), 30)
    return finish(add(thump, scale(knock, 0.25), clack, scale(dust, 0.3)))


def bow_release(rng):
    # The string's twang and the arrow's air leaving.
    twang = env_exp(pluck(0.26, 196, rng, brightness=0.3, damping=0.994), 16, attack=0.001)
    swish = env_adsr(lowpass(highpass(noise(0.26, rng), lambda t: 600 + 3000 * t), 3500), 0.03, 0.16)
    return finish(add(twang, scale(swish, 0.15)), VOLLEY_PEAK_DB["BowRelease"])


def arrow_hit(rng):
    # A dull thunk: a low knock and a puff of muffled noise.
    knock = env_exp(osc(0.18, lambda t: 150 + 170 * math.exp(-t * 45)), 35)
    puff = env_exp(lowpass(noise(0.18, rng), 1400), 40, attack=0.001)
    return finish(add(knock, scale(puff, 0.45)), VOLLEY_PEAK_DB["ArrowHit"])


def enemy_death(rng):
    # A toy's "poof": a falling wobbly blip into a soft puff.
    wobble = osc(0.42, lambda t: (620 - 900 * t) * (1 + 0.03 * math.sin(TAU * 18 * t)), "soft_square")
    blip = env_exp(lowpass(wobble, 1600), 7, attack=0.005)
    puff = env_adsr(bandpass(noise(0.42, rng), 300, 1800), 0.05, 0.3)
    return finish(add(scale(blip, 0.6), scale(puff, 0.12)), VOLLEY_PEAK_DB["EnemyDeath"])


def castle_hit(rng):
    # A heavy, rounded thud on the wall with a short rumble after it.
    thud = env_exp(osc(0.45, lambda t: 55 + 80 * math.exp(-t * 20)), 9, attack=0.004)
    rumble = env_exp(lowpass(noise(0.45, rng), 260), 8, attack=0.01)
    crack = env_exp(bandpass(noise(0.45, rng), 700, 2500), 55, attack=0.001)
    return finish(add(thud, scale(rumble, 0.7), scale(crack, 0.15)))


def slot_unlock(rng):
    # Four bells going up: something opened.
    out = silence(0.7)
    for k, n in enumerate(["C5", "E5", "G5", "C6"]):
        mix_into(out, fm_bell(0.45, note(n), ratio=2.0, index=1.2, decay=7), 0.08 * k, 0.6 + 0.1 * k)
    return finish(out)


def skill(rng):
    # A rising shimmer with sparkles over it.
    sweep = env_adsr(osc(0.7, lambda t: 400 * 2.0 ** (2.2 * t), "triangle"), 0.05, 0.35)
    out = scale(lowpass(sweep, 3000), 0.35)
    for k in range(7):
        # Kept low enough that the bell's overtones stay under the file's top frequency.
        f = note("C6") * 2.0 ** (rng.choice([0, 4, 7, 12]) / 12.0)
        mix_into(out, fm_bell(0.3, f, ratio=2.0, index=0.8, decay=12), 0.05 + 0.08 * k, 0.25)
    return finish(out)


def win(rng):
    # A small fanfare that settles on a warm chord.
    out = silence(1.5)
    for k, n in enumerate(["C5", "E5", "G5"]):
        mix_into(out, env_exp(osc(0.4, note(n), "triangle"), 7), 0.12 * k, 0.5)
        mix_into(out, fm_bell(0.4, note(n), ratio=2.0, index=0.8, decay=8), 0.12 * k, 0.3)
    for n in ["C5", "E5", "G5", "C6"]:
        tone = env_adsr(add(osc(1.1, note(n), "triangle"), scale(osc(1.1, note(n) * 1.003), 0.5)), 0.02, 0.7)
        mix_into(out, tone, 0.38, 0.28)
    mix_into(out, fm_bell(1.0, note("C6"), ratio=2.0, index=1.0, decay=3), 0.38, 0.35)
    return finish(out)


def lose(rng):
    # Three soft notes going down, a little out of breath.
    out = silence(1.3)
    for k, (n, length) in enumerate([("G4", 0.35), ("E4", 0.35), ("C4", 0.75)]):
        f = note(n)
        tone = add(osc(length, lambda t, f=f: f * (1 - 0.012 * t * k), "triangle"), scale(osc(length, f * 0.5), 0.4))
        mix_into(out, env_adsr(lowpass(tone, 1800), 0.02, length * 0.6), 0.32 * k, 0.6)
    return finish(out, SUSTAINED_PEAK_DB)


def collect(rng):
    # The coin's two-note bling.
    out = silence(0.38)
    mix_into(out, fm_bell(0.3, note("B5"), ratio=2.0, index=1.0, decay=14), 0.0, 0.7)
    mix_into(out, fm_bell(0.3, note("E6"), ratio=2.0, index=1.0, decay=10), 0.07, 0.8)
    return finish(out)


def button(rng):
    # A small soft pop under the finger.
    pop = env_exp(osc(0.07, lambda t: 700 + 500 * math.exp(-t * 120)), 70, attack=0.001)
    click = env_exp(bandpass(noise(0.07, rng), 2000, 6000), 300, attack=0.0003)
    return finish(add(pop, scale(click, 0.2)))


def window_open(rng):
    # Air swelling up, then a light chime as the window settles.
    air = env_adsr(lowpass(noise(0.34, rng), lambda t: 500 + 5000 * t), 0.12, 0.18)
    out = scale(air, 0.3)
    mix_into(out, fm_bell(0.2, note("G5"), ratio=2.0, index=0.7, decay=14), 0.13, 0.5)
    return finish(out)


# ----------------------------------------------------------------------------- the music

BPM = 96
BEAT = 60.0 / BPM
BARS = [("C", ["C3", "E4", "G4", "C5"]), ("A", ["A2", "E4", "A4", "C5"]),
        ("F", ["F2", "F4", "A4", "C5"]), ("G", ["G2", "D4", "G4", "B4"])]
# Eight eighth notes a bar, picked from the bar's chord tones and a few passing notes.
MELODY = [
    ["E5", None, "G5", None, "C6", None, "G5", "E5"],
    ["E5", None, "A5", None, "C6", None, "A5", None],
    ["F5", None, "A5", None, "C6", "A5", "F5", None],
    ["D5", None, "G5", None, "B5", None, "D6", None],
]


def calm_loop(rng):
    bar = 4 * BEAT
    length = 4 * bar  # 10 s
    out = [0.0] * int(round(length * RATE))
    for b, (_, chord) in enumerate(BARS):
        start = b * bar
        bass, upper = chord[0], chord[1:]
        # Soft bass on one and three, rounded so it only hums.
        for beat in (0, 2):
            tone = lowpass(env_exp(osc(1.3, note(bass), "triangle"), 2.5, attack=0.02), 500)
            mix_into(out, tone, start + beat * BEAT, 0.45, wrap=True)
        # A pad that breathes in and out over the bar, a little detuned for warmth.
        for n in upper:
            f = note(n)
            pad = add(osc(bar + 0.6, f, "sine"), scale(osc(bar + 0.6, f * 1.004, "sine"), 0.6),
                      scale(osc(bar + 0.6, f * 2.0, "triangle"), 0.08))
            mix_into(out, env_adsr(pad, 0.6, 0.9), start, 0.09, wrap=True)
        # The tune on a soft music-box bell, a touch late or early like a hand would play it.
        for k, n in enumerate(MELODY[b]):
            if n is None:
                continue
            at = start + k * BEAT / 2 + rng.uniform(-0.006, 0.006)
            mix_into(out, fm_bell(1.2, note(n), ratio=3.0, index=0.9, decay=3.2), at, 0.22, wrap=True)
    # No fades: the loop's ends join; the DC block runs twice round so its start-up is gone.
    twice = highpass(out + out, 25.0)[len(out):]
    return normalise(twice, MUSIC_PEAK_DB)


SOUNDS = {
    "CrateTap": crate_tap,
    "CrateLand": crate_land,
    "BowRelease": bow_release,
    "ArrowHit": arrow_hit,
    "EnemyDeath": enemy_death,
    "CastleHit": castle_hit,
    "SlotUnlock": slot_unlock,
    "Skill": skill,
    "Win": win,
    "Lose": lose,
    "Collect": collect,
    "Button": button,
    "WindowOpen": window_open,
    "CalmLoop": calm_loop,
}


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in samples))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "resources", "Sound"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, make in SOUNDS.items():
        # Each clip has its own generator, so changing one leaves the others' bytes alone.
        rng = random.Random(f"{SEED}-{name}")
        samples = make(rng)
        path = os.path.join(args.out, name + ".wav")
        write_wav(path, samples)
        print(f"{name}.wav  {len(samples) / RATE:.3f} s")


if __name__ == "__main__":
    main()
