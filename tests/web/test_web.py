#!/usr/bin/python3
"""The browser build in headless Chromium with a phone's viewport (390 x 844 CSS px, 3 device
pixels each, touch), driven through chromium-driver: the page's own hooks (window.qk) read the
game's STATE JSON, and touches are real touch events at the points the state gives.

    tests/web/test_web.py --site build/web/site [--screens docs/screens/web] [--figures FILE]

scripts/web --test builds the site and runs this. --screens also writes the pictures of the main
screen, a battle and the city; --figures writes the measured load time and frame times as JSON.
"""
import argparse
import functools
import http.server
import json
import os
import re
import shutil
import sys
import tempfile
import threading
import time
import unittest

from PIL import Image, ImageStat
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

PHONE = {'width': 390, 'height': 844, 'pixelRatio': 3.0, 'touch': True}
PHONE_AGENT = ('Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) '
               'Chrome/120.0 Mobile Safari/537.36')
ARGS = None
FIGURES = {}


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        # Each test sees what is on disk now (the damaged copy differs from the good one by a byte).
        self.send_header('Cache-Control', 'no-store')
        super().end_headers()

    def log_message(self, *args):
        pass


class Site:
    """A folder served on 127.0.0.1 on a free port, until closed."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        self.url = 'http://127.0.0.1:%d/' % self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class Phone:
    """One headless Chromium on its own profile (its own IndexedDB), in the phone's viewport."""

    # WebGL through ANGLE: Mesa's software GL over EGL (the rasterizer the native binary draws with,
    # the tests' default) or SwiftShader, Chromium's own, whose spinning workers take both cores of a
    # two-core machine from the page.
    GL = {'swiftshader': ('--use-angle=swiftshader',), 'mesa': ('--use-gl=angle', '--use-angle=gl-egl')}

    # A software GPU allocates vertex buffers for every draw in the GPU process; Chromium's allocator
    # hands the emptied pages back at once and faults them in again next frame, unless its ring of
    # empty spans is the large one. A phone's GPU has no such buffers.
    KEEP_EMPTY_SPANS = '--enable-features=PartitionAllocLargeEmptySlotSpanRing'

    def __init__(self, profile, gl='mesa', keep_spans=True):
        options = webdriver.ChromeOptions()
        options.binary_location = '/usr/bin/chromium'
        if keep_spans:
            options.add_argument(self.KEEP_EMPTY_SPANS)
        for flag in ('--headless=new', '--no-sandbox', '--disable-dev-shm-usage', *self.GL[gl],
                     '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--mute-audio',
                     '--user-data-dir=' + profile):
            options.add_argument(flag)
        options.add_experimental_option('mobileEmulation', {'deviceMetrics': PHONE, 'userAgent': PHONE_AGENT})
        options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
        self.driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
        self.driver.set_script_timeout(60)

    def close(self):
        self.driver.quit()

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def open(self, url):
        self.driver.get(url)

    def wait(self, what, condition, timeout=60.0, every=0.1):
        """Polls condition() until it returns something true; fails with the page's console."""
        end = time.monotonic() + timeout
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > end:
                raise AssertionError('timed out waiting for %s; page said:\n%s' % (what, self.console()))
            time.sleep(every)

    def console(self):
        try:
            return '\n'.join(e['message'] for e in self.driver.get_log('browser'))[-4000:]
        except Exception:  # the log is a help for failures only
            return '(no console)'

    def state(self):
        return self.js('return window.qk && window.qk.firstFrameAt ? window.qk.state() : null')

    def wait_started(self, timeout=60.0):
        return self.wait('the first frame', lambda: self.js(
            'return window.qk && (window.qk.problem || window.qk.busy || window.qk.firstFrameAt) ? '
            '{problem: qk.problem, busy: !!qk.busy, at: qk.firstFrameAt} : null'), timeout)

    def frames(self):
        return self.js('return window.Module && Module.qkFrames || 0')

    def touch(self, x, y):
        """A tap at CSS pixels: a touch pressed, held over two frames (software GL draws slowly), lifted."""
        point = {'x': x, 'y': y, 'radiusX': 4, 'radiusY': 4, 'force': 1, 'id': 1}
        start = self.frames()
        self.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [point]})
        self.wait('frames under the finger', lambda: self.frames() >= start + 2, 10, 0.02)
        self.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})

    def touch_game(self, at):
        """A tap at a game point (device pixels of the drawing, origin bottom-left)."""
        x, y = self.js('''
            const r = document.getElementById('canvas').getBoundingClientRect(), s = qk.screen();
            return [r.left + arguments[0] * r.width / s[0], r.top + (s[1] - arguments[1]) * r.height / s[1]];''',
                       at[0], at[1])
        self.touch(x, y)

    def screenshot(self, path):
        self.driver.save_screenshot(path)
        return path

    def set_visible(self, visible):
        """What a phone does when the player switches apps: visibilitychange (and pagehide)."""
        self.js('''
            const visible = arguments[0];
            Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => visible ? 'visible' : 'hidden'});
            Object.defineProperty(document, 'hidden', {configurable: true, get: () => !visible});
            document.dispatchEvent(new Event('visibilitychange'));
            if (!visible) window.dispatchEvent(new PageTransitionEvent('pagehide', {persisted: true}));''', visible)

    def wait_stored(self):
        """Until every copy of the saves asked for so far has reached IndexedDB."""
        self.wait('the saves in IndexedDB', lambda: self.js(
            'const f = qk.flushes(); return f.asked > 0 && !f.busy && f.done > 0;'), 20)


def spread(path):
    """Luminance standard deviation of a picture: near 0 for a flat (blank) one."""
    with Image.open(path) as im:
        return ImageStat.Stat(im.convert('L')).stddev[0]


def play_tutorial(phone, test):
    """Touches free crates until the first level is won; returns the state after the win."""
    end = time.monotonic() + 480  # software GL on two cores draws a few frames a second
    taps = stuck = 0
    boxes = None
    while time.monotonic() < end:
        s = phone.state() or {}
        if s.get('level', 1) >= 2:
            return s, taps
        pile = s.get('pile', {})
        # A touch that took nothing (the tutorial's hand points elsewhere) tries the next free crate.
        stuck = stuck + 1 if boxes is not None and pile.get('boxes') == boxes else 0
        boxes = pile.get('boxes')
        free = pile.get('freeAt') or []
        # The crate the built-in player would choose (the colour needed soonest), else any free one.
        choice = phone.js('return qk.crateChoice()')
        at = choice if choice and stuck == 0 else (free[stuck % len(free)] if free else None)
        if at:
            phone.touch_game(at)
            taps += 1
        time.sleep(0.35)
    test.fail('the tutorial level was not won in 480 s (%d taps); last state %s' % (taps, json.dumps(s)[:800]))


class BrowserGame(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = Site(ARGS.site)
        cls.tmp = tempfile.mkdtemp(prefix='qk-web-')

    @classmethod
    def tearDownClass(cls):
        cls.site.close()
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def phone(self, name):
        p = Phone(os.path.join(self.tmp, name))
        self.addCleanup(p.close)
        return p

    def shot(self, phone, name):
        path = os.path.join(ARGS.screens or self.tmp, name + '.png')
        phone.screenshot(path)
        return path

    def test_first_screen_then_crate_then_tutorial_won_and_kept_over_reload(self):
        phone = self.phone('player')
        phone.open(self.site.url)
        started = phone.wait_started()
        self.assertFalse(started['problem'], started)
        FIGURES['firstFrameMs'] = started['at']
        # The tutorial's battle is the first screen of a new player.
        s = phone.wait('crates to tap', lambda: (phone.state() or {}).get('pile', {}).get('freeAt'))
        FIGURES['firstScreenMs'] = phone.js('return performance.now()')
        s = phone.state()
        self.assertEqual(s['level'], 1)
        self.assertGreater(spread(self.shot(phone, 'battle')), 8.0, 'the first screen is flat')
        w, h = phone.js('const c = document.getElementById("canvas"); return [c.width, c.height]')
        self.assertEqual((w, h), (390 * 3, 844 * 3), 'the drawing buffer is the viewport in device pixels')

        # A touch on a free crate flies it to a slot (once the tutorial's hand lets it): it leaves
        # the pile and a slot holds it, briefly (its arrows are shot within a second).
        boxes = s['pile']['boxes']
        seen = {'slot': False}

        def watch_slots(seconds):
            end = time.monotonic() + seconds
            while time.monotonic() < end and not seen['slot']:
                seen['slot'] = any(slot['inUse'] or slot['flying'] for slot in phone.state()['slots'])

        def crate_flies():
            s = phone.state()
            if s['pile']['boxes'] < boxes:
                return True
            if s['pile']['freeAt']:
                phone.touch_game(s['pile']['freeAt'][0])
                watch_slots(3.0)
            return False
        phone.wait('a crate leaving the pile', crate_flies, 90, 0.1)
        self.assertTrue(seen['slot'], 'the crate that left the pile was seen in a slot')

        s, taps = play_tutorial(phone, self)
        FIGURES['tutorialTaps'] = taps
        phone.wait_stored()
        time.sleep(1.0)
        phone.wait_stored()
        before = phone.state()
        diamonds = before['currency']['diamond']
        # A win left on its window keeps its reward for the next start (the first level's 20).
        held = 20 if 'WinWindow' in before['openWindows'] else 0
        phone.open(self.site.url)
        self.assertFalse(phone.wait_started()['problem'])
        after = phone.wait('the state after a reload', phone.state)
        self.assertGreaterEqual(after['level'], 2, 'the level won is kept over a reload')
        self.assertEqual(after['currency']['diamond'], diamonds + held, 'the diamonds are kept over a reload')
        if ARGS.screens:
            phone.wait('the main screen', lambda: 'MainWindow' in (phone.state() or {}).get('openWindows', []), 30)
            time.sleep(1.5)
            self.shot(phone, 'main')
            # The city, as the main screen's city button opens it (the page passes ?arg= on).
            phone.open(self.site.url + '?arg=--city&arg=view')
            phone.wait('the city', lambda: 'CityWindow' in (phone.state() or {}).get('openWindows', []), 60)
            time.sleep(3.0)
            self.shot(phone, 'city')

    def test_hidden_page_stores_production_timers_and_shown_plays_on(self):
        phone = self.phone('timers')
        phone.open(self.site.url)
        phone.wait_started()
        phone.wait('the game running', lambda: (phone.state() or {}).get('frame', 0) > 30)
        key = 'FACILITY_INFO_0_GAIN_TIMER'
        self.assertIsNone(phone.js('return qk.pref(arguments[0])', key), 'timers are stored only on a save')
        phone.set_visible(False)
        stored = phone.js('return qk.pref(arguments[0])', key)
        self.assertIsNotNone(stored, 'hiding the page saves the production timers')
        phone.wait_stored()
        frame = phone.state()['frame']
        phone.set_visible(True)
        phone.wait('frames after showing', lambda: phone.state()['frame'] > frame + 10, 10)
        # What was stored is what a reload reads.
        phone.open(self.site.url)
        phone.wait_started()
        self.assertEqual(phone.js('return qk.pref(arguments[0])', key), stored)

    def test_second_tab_does_not_play(self):
        phone = self.phone('tabs')
        phone.open(self.site.url)
        phone.wait_started()
        first = phone.driver.current_window_handle
        phone.driver.switch_to.new_window('tab')
        phone.open(self.site.url)
        started = phone.wait_started()
        self.assertTrue(started['busy'], started)
        self.assertIn('another tab', phone.js('return document.getElementById("message").textContent'))
        phone.driver.switch_to.window(first)
        self.assertTrue(phone.state()['frame'] > 0)

    def test_damaged_download_shows_one_line(self):
        damaged = os.path.join(self.tmp, 'damaged')
        shutil.copytree(ARGS.site, damaged)
        # A byte inside one shipped table, found in the package's own file list.
        with open(os.path.join(damaged, 'quiverkeep.js'), encoding='utf-8') as f:
            loader = f.read()
        entry = re.search(r'"filename":"/resources/refdata/language.txt","start":(\d+),"end":(\d+)', loader)
        self.assertIsNotNone(entry, 'the package lists the table')
        with open(os.path.join(damaged, 'quiverkeep.data'), 'r+b') as f:
            f.seek((int(entry.group(1)) + int(entry.group(2))) // 2)
            b = f.read(1)
            f.seek(-1, os.SEEK_CUR)
            f.write(bytes([b[0] ^ 0x5A]))
        site = Site(damaged)
        self.addCleanup(site.close)
        phone = self.phone('damaged')
        phone.open(site.url)
        started = phone.wait_started()
        self.assertIn('damaged', started['problem'])
        text = phone.js('return document.getElementById("message").textContent')
        self.assertEqual(text, started['problem'])
        self.assertNotIn('\n', text)
        self.assertFalse(phone.js('return document.getElementById("canvas").offsetParent !== null'))


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument('--site', required=True)
    parser.add_argument('--screens')
    parser.add_argument('--figures')
    ARGS, rest = parser.parse_known_args()
    if ARGS.screens:
        os.makedirs(ARGS.screens, exist_ok=True)
    program = unittest.main(argv=[sys.argv[0]] + rest, exit=False, verbosity=2)
    if ARGS.figures:
        with open(ARGS.figures, 'w') as f:
            json.dump(FIGURES, f, indent=1)
    print('web figures: ' + json.dumps(FIGURES))
    sys.exit(0 if program.result.wasSuccessful() else 1)


if __name__ == '__main__':
    main()
