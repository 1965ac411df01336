#!/usr/bin/python3
"""Browser against native on one machine, side by side in one run: page load to the first frame,
download size raw and gzipped, the frame time of a busy battle (level 8 from its start, frames
counted over a window of wall time) in headless Chromium and in the native binary's window on
SDL's offscreen driver (both on software GL at 540x960 pixels), and memory (the wasm heap and
the tab's JS heap against the native resident size).

    bench/web/bench_web.py --site build/web/site --native build/release/app/quiverkeep

Prints one line per figure with its target; the figures go into docs/PERFORMANCE.md by hand.
"""
import argparse
import gzip
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', '..', 'tests', 'web'))
import test_web  # noqa: E402  (the same server and browser set-up as the browser test)

LEVEL = 8
WARM = 30.0     # seconds of the level before counting: the field fills up
WINDOW = 15.0   # seconds of frames counted


def sizes(site):
    raw = packed = 0
    for name in ('index.html', 'quiverkeep.js', 'quiverkeep.wasm', 'quiverkeep.data'):
        data = open(os.path.join(site, name), 'rb').read()
        raw += len(data)
        packed += len(gzip.compress(data, 9))
        print('size %-16s %8.2f MB raw %8.2f MB gzip' % (name, len(data) / 1e6, len(gzip.compress(data, 9)) / 1e6))
    print('size total            %8.2f MB raw %8.2f MB gzip (target <= 8 MB gzip)' % (raw / 1e6, packed / 1e6))


def browser(site_dir):
    site = test_web.Site(site_dir)
    test_web.PHONE.update({'width': 540, 'height': 960, 'pixelRatio': 1.0})
    profile = tempfile.mkdtemp(prefix='qk-bench-')
    phone = test_web.Phone(profile)
    try:
        phone.open(site.url)
        at = phone.wait_started()['at']
        print('browser first frame %.0f ms after navigation (target <= 3000 ms)' % at)
        phone.open(site.url + '?arg=--level&arg=%d' % LEVEL)
        phone.wait_started()
        time.sleep(WARM)
        f0, t0 = phone.frames(), time.monotonic()
        time.sleep(WINDOW)
        f1, t1 = phone.frames(), time.monotonic()
        ms = (t1 - t0) * 1000.0 / max(1, f1 - f0)
        s = phone.state()
        heap = phone.js('return Module.HEAP8.length')
        js = phone.js('return performance.memory ? performance.memory.usedJSHeapSize : 0')
        print('browser level %d: %.1f ms a frame (%d frames in %.0f s, %s enemies, %s draw calls)' % (
            LEVEL, ms, f1 - f0, t1 - t0, s.get('enemies'), s.get('render', {}).get('drawCalls')))
        print('browser memory: wasm heap %.0f MB, JS heap %.0f MB' % (heap / 1e6, js / 1e6))
        return ms
    finally:
        phone.close()
        site.close()


def native(binary):
    data = tempfile.mkdtemp(prefix='qk-bench-native-')
    env = dict(os.environ, SDL_VIDEODRIVER='offscreen')
    seconds = WARM + WINDOW
    start = time.monotonic()
    out = subprocess.run(['/usr/bin/time', '-v', binary, '--level', str(LEVEL), '--seconds', str(seconds),
                          '--data-dir', data, '--dump-state', '--quiet', '--seed', '1'],
                         env=env, capture_output=True, text=True)
    wall = time.monotonic() - start
    frames = int(re.search(r'"frame":(\d+)', out.stdout).group(1))
    rss = int(re.search(r'Maximum resident set size \(kbytes\): (\d+)', out.stderr).group(1))
    ms = wall * 1000.0 / max(1, frames)
    print('native level %d: %.1f ms a frame (%d frames in %.0f s, boot included; the window caps at 60 fps)' % (
        LEVEL, ms, frames, wall))
    print('native memory: %.0f MB resident at most' % (rss / 1e3))
    return ms


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--site', required=True)
    parser.add_argument('--native', required=True)
    args = parser.parse_args()
    sizes(args.site)
    b = browser(args.site)
    n = native(args.native)
    print('browser / native frame time: %.2f (target <= 2)' % (b / n))


if __name__ == '__main__':
    main()
