#!/usr/bin/python3
"""Browser against native on one machine, side by side in one run: page load to the first frame,
download size raw and gzipped, the frame time of a busy battle (level 8 from its start, frames
counted over a window of wall time) in headless Chromium and in the native binary's window on
SDL's offscreen driver, all at 540x960 pixels on software GL: the browser once on Mesa (ANGLE over
EGL, the rasterizer the native binary uses, so the ratio is what the browser build costs) and once
on SwiftShader (Chromium's own software GPU), Chromium keeping its emptied allocator spans as the
browser test does (test_web.Phone.KEEP_EMPTY_SPANS) and once more on Mesa without, and memory (the wasm heap and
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


def process_cpu_ms(profile, kind):
    """CPU time so far of this browser's processes of one kind (gpu-process, renderer), in ms."""
    tick = os.sysconf('SC_CLK_TCK')
    total = 0
    for pid in filter(str.isdigit, os.listdir('/proc')):
        try:
            cmd = open('/proc/%s/cmdline' % pid, 'rb').read()  # Chromium rewrites it as one line
            if b'--type=' + kind.encode() not in cmd or profile.encode() not in cmd:
                continue
            fields = open('/proc/%s/stat' % pid).read().rsplit(')', 1)[1].split()
            total += int(fields[11]) + int(fields[12])  # utime + stime, every thread
        except OSError:
            continue
    return total * 1000.0 / tick


def browser(site_dir, gl, keep_spans=True):
    site = test_web.Site(site_dir)
    test_web.PHONE.update({'width': 540, 'height': 960, 'pixelRatio': 1.0})
    profile = tempfile.mkdtemp(prefix='qk-bench-')
    phone = test_web.Phone(profile, gl, keep_spans)
    gl = gl + ('' if keep_spans else ', default allocator')
    try:
        renderer = phone.js('const c = document.createElement("canvas").getContext("webgl2");'
                            'const e = c.getExtension("WEBGL_debug_renderer_info");'
                            'return e ? c.getParameter(e.UNMASKED_RENDERER_WEBGL) : "?"')
        print('browser [%s] WebGL renderer: %s' % (gl, renderer))
        phone.open(site.url)
        at = phone.wait_started()['at']
        print('browser [%s] first frame %.0f ms after navigation (target <= 3000 ms)' % (gl, at))
        phone.open(site.url + '?arg=--level&arg=%d' % LEVEL)
        phone.wait_started()
        time.sleep(WARM)
        phone.driver.execute_cdp_cmd('Performance.enable', {})

        def sample():
            metrics = phone.driver.execute_cdp_cmd('Performance.getMetrics', {})['metrics']
            busy = next(m['value'] for m in metrics if m['name'] == 'TaskDuration')
            return (phone.frames(), time.monotonic(), busy * 1000.0,
                    process_cpu_ms(profile, 'gpu-process'), process_cpu_ms(profile, 'renderer'))
        f0, t0, b0, g0, r0 = sample()
        time.sleep(WINDOW)
        f1, t1, b1, g1, r1 = sample()
        n = max(1, f1 - f0)
        ms = (t1 - t0) * 1000.0 / n
        s = phone.state()
        heap = phone.js('return Module.HEAP8.length')
        js = phone.js('return performance.memory ? performance.memory.usedJSHeapSize : 0')
        print('browser [%s] level %d: %.1f ms a frame (%d frames in %.0f s, %s enemies, %s draw calls)' % (
            gl, LEVEL, ms, f1 - f0, t1 - t0, s.get('enemies'), s.get('render', {}).get('drawCalls')))
        print('browser [%s] per frame: page main thread busy %.1f ms; CPU %.1f core-ms in the GPU process, '
              '%.1f in the page' % (gl, (b1 - b0) / n, (g1 - g0) / n, (r1 - r0) / n))
        print('browser [%s] memory: wasm heap %.0f MB, JS heap %.0f MB' % (gl, heap / 1e6, js / 1e6))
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
    cpu = sum(float(re.search(r'%s time \(seconds\): ([\d.]+)' % k, out.stderr).group(1)) for k in ('User', 'System'))
    print('native level %d: %.1f ms a frame (%d frames in %.0f s, boot included; the window caps at 60 fps)' % (
        LEVEL, ms, frames, wall))
    print('native per frame: %.1f core-ms, every thread' % (cpu * 1000.0 / max(1, frames)))
    print('native memory: %.0f MB resident at most' % (rss / 1e3))
    return ms


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--site', required=True)
    parser.add_argument('--native', required=True)
    args = parser.parse_args()
    sizes(args.site)
    # The same rasterizer on both sides first (what the browser build itself costs), then
    # Chromium's own software GPU as the browser test runs it.
    mesa = browser(args.site, 'mesa')
    n = native(args.native)
    plain = browser(args.site, 'mesa', keep_spans=False)
    shader = browser(args.site, 'swiftshader')
    print('browser / native frame time, both on Mesa: %.2f (target <= 2)' % (mesa / n))
    print('the same with Chromium\'s default allocator settings: %.2f' % (plain / n))
    print('browser on SwiftShader / native: %.2f' % (shader / n))


if __name__ == '__main__':
    main()
