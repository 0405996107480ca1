#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Messwirbel-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the web page in headless Chromium as a pupil would.

Usage: browser_test.py SITE_DIR TRACE_TOOL [SCREENSHOT_DIR]
SITE_DIR is build/web/messwirbel; TRACE_TOOL the native engine-trace, which
knows the keys a game with a given seed asks for, so the test types the
right answers without knowing any rule of the game itself. Beside it,
messwirbel-sheet-json gives the worksheet's pages from the native worksheet
layer, which the print view must show item for item.
"""

import base64
import json

import functools
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

SITE = TRACE = SHEETS = SHOTS = None
DEFAULT_MODE, DEFAULT_SELECTION = ' ', '++++---'
# The build's own writer of the service worker's version and file list.
WEB_FILES = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts', 'web-files')
READY_OFFLINE = 'Bereit für die Nutzung ohne Internet'
NEW_VERSION = 'Neue Version – neu laden'


class _QuietServer(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A page that gives up loading (a test of a missing file) drops
        # the requests still running: no fault of the server's.
        if not isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            super().handle_error(request, client_address)


class Server:
    """The folder on 127.0.0.1, started and stopped by the test itself."""

    def __init__(self, folder):
        handler = functools.partial(_QuietHandler, directory=folder)
        self.httpd = _QuietServer(('127.0.0.1', 0), handler)
        self.url = 'http://127.0.0.1:%d/' % self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        if self.httpd:
            self.httpd.shutdown()
            self.httpd.server_close()
            self.httpd = None


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{'.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json'})

    def log_message(self, *args):
        pass


def keys_for(seed, mode, selection, count=200):
    """The keys and scores of a game in which every answer is right."""
    out = subprocess.run([TRACE, 'keys', str(seed), mode, selection, str(count)],
                         check=True, capture_output=True, text=True).stdout
    games = []
    for line in out.splitlines():
        key, right, score = line.split('|')
        key = key.encode('latin-1').decode('unicode_escape').encode('latin-1').decode('cp1252')
        games.append((key, right == '1', int(score)))
    return games


class Browser:
    def __init__(self, width=1024, height=768):
        self.profile = tempfile.mkdtemp(prefix='messwirbel-chromium-')
        options = webdriver.ChromeOptions()
        options.binary_location = '/usr/bin/chromium'
        for flag in ('--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic',
                     '--no-first-run', '--disable-background-networking',
                     '--disable-component-update', '--disable-sync', '--disable-dev-shm-usage',
                     '--user-data-dir=' + self.profile, '--window-size=%d,%d' % (width, height),
                     '--lang=de'):
            options.add_argument(flag)
        options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
        self.driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
        self.resize(width, height)

    def resize(self, width, height):
        """The page's viewport, as on a tablet of that size."""
        self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': width, 'height': height, 'deviceScaleFactor': 1, 'mobile': False})

    def quit(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def open(self, url):
        self.driver.get(url)
        self.wait(lambda d: d.execute_script("return document.body.dataset.ready === 'true'"))

    def wait(self, condition, timeout=20):
        return WebDriverWait(self.driver, timeout, poll_frequency=0.05).until(condition)

    def el(self, control):
        return self.driver.find_element(By.ID, control)

    def text(self, control):
        return self.driver.execute_script('return document.getElementById(arguments[0]).textContent',
                                          control)

    def verdict(self):
        """The verdict as shown; a screen reader gets it as a word beside."""
        return self.driver.execute_script(
            'const e = document.getElementById("KommentarL");'
            'return (e.querySelector("[aria-hidden]") || e).textContent')

    def value(self, control):
        return self.el(control).get_property('value')

    def shown(self, control):
        return self.driver.execute_script(
            'const e = document.getElementById(arguments[0]); return !e.closest("[hidden]")', control)

    def click(self, control):
        self.el(control).click()

    def type_mixed(self, text):
        """The tablet's own keyboard for what it has, the keypad for the
        marks it lacks: "²", "³" and "€" on keys of their own."""
        for c in text:
            if c in '²³€':
                self.driver.find_element(By.CSS_SELECTOR, '#Tastatur button[data-key="%s"]' % c).click()
            else:
                self.el('EingabeE').send_keys(c)

    def type_by_keypad(self, text):
        """Types a key the way a finger does: digits, comma and blank on
        their keys, each unit symbol on its own key."""
        units = [k.get_attribute('data-key') for k in
                 self.driver.find_elements(By.CSS_SELECTOR, '#units button')]
        i = 0
        while i < len(text):
            unit = max((u for u in units if text.startswith(u, i)), key=len, default=None)
            key = unit or text[i]
            self.driver.find_element(By.CSS_SELECTOR, '#Tastatur button[data-key="%s"]' % key).click()
            i += len(key)

    def counted(self, timeout=120):
        self.wait(lambda d: not self.el('StartBB').get_property('disabled') or self.shown('vicP'),
                  timeout)

    def screenshot(self, name):
        if SHOTS:
            self.driver.save_screenshot(os.path.join(SHOTS, name))

    def offline(self, server):
        """The server gone, and the browser's HTTP cache with it: a server
        without Cache-Control lets it keep files for a while, which would
        answer for a missing offline copy."""
        server.stop()
        self.driver.execute_cdp_cmd('Network.clearBrowserCache', {})

    def controlled(self):
        """Waits until the service worker answers the page's requests."""
        self.wait(lambda d: d.execute_script('return !!navigator.serviceWorker.controller'))

    def notice(self):
        return self.driver.execute_script(
            'const e = document.getElementById("offlineHinweis"); return e && !e.hidden ? e.textContent : null')

    def mark(self):
        """Which build the page came from (see new_build)."""
        return self.driver.execute_script(
            'const m = document.querySelector("meta[name=build-mark]"); return m ? m.content : null')

    def errors(self):
        """The console's errors since the last call."""
        return [e['message'] for e in self.driver.get_log('browser') if e['level'] == 'SEVERE']


class WebGameTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix='messwirbel-site-')
        shutil.copytree(SITE, self.folder, dirs_exist_ok=True)
        self.server = Server(self.folder)
        self.browser = Browser()

    def tearDown(self):
        self.browser.quit()
        self.server.stop()
        shutil.rmtree(self.folder, ignore_errors=True)

    def pose(self):
        b = self.browser
        b.click('StartBB')
        self.assertEqual(b.text('StartBB'), 'Eingabe prüfen')
        self.assertFalse(b.el('AuswahlOpenBB').is_enabled())

    def test_start_pose_judge_by_keypad_and_keyboard(self):
        b = self.browser
        b.open(self.server.url + '?seed=11')
        self.assertEqual(b.text('StartBB'), 'Aufgabe stellen')
        self.assertEqual(b.value('AufgabeE'), 'Hier erscheint die Aufgabe')
        self.assertEqual(b.value('EingabeE'), 'Hier musst du die Lösung eintippen')
        self.assertEqual(b.text('SpieltypL'), 'Spieltyp: Größen verbinden (mit natürlichen Zahlen)')
        self.assertEqual(b.text('AuswahlL'), 'Auswahl: m, kg, €, s')
        self.assertEqual(b.text('versionsL'), 'Tannwerk\nv II.1.01ß - iii/mmxiii')
        self.assertEqual(b.text('PunkteL'), '0')
        keys = keys_for(11, DEFAULT_MODE, DEFAULT_SELECTION)
        # First exercise: the key by the keypad, judged right.
        self.pose()
        self.assertEqual(b.value('EingabeE'), '')
        b.type_by_keypad(keys[0][0])
        self.assertEqual(b.value('EingabeE'), keys[0][0])
        b.screenshot('web-keypad.png')
        b.click('StartBB')
        self.assertEqual(b.verdict(), 'r i c h t i g !')
        b.counted()
        self.assertEqual(b.text('PunkteL'), str(keys[0][2]))
        self.assertEqual(b.text('ErfolgsL'), '[ 1 r.; 0 f.]')
        self.assertEqual(b.value('KontrollE'), keys[0][0])
        self.assertEqual(b.el('PunkteP').value_of_css_property('background-color'), 'rgba(0, 128, 0, 1)')
        b.screenshot('web-1024x768.png')
        # Second exercise: a wrong answer by the keyboard, Enter judges it.
        self.pose()
        self.assertEqual(self.browser.driver.switch_to.active_element.get_attribute('id'), 'EingabeE')
        b.el('EingabeE').send_keys('1 km 7 mm' + Keys.ENTER)
        self.assertEqual(b.verdict(), 'f a l s c h !')
        b.counted()
        self.assertLess(int(b.text('PunkteL')), keys[0][2])
        self.assertEqual(b.text('ErfolgsL'), '[ 1 r.; 1 f.]')
        # Backspace on the keypad, and an empty answer is judged too.
        self.pose()
        b.type_by_keypad('12,')
        b.el('Tastatur').find_element(By.CSS_SELECTOR, 'button[data-key="Backspace"]').click()
        self.assertEqual(b.value('EingabeE'), '12')
        # The dedication covers the game and a click on its text hides it.
        b.click('TitelL')
        self.assertTrue(b.shown('WidmungsM'))
        self.assertIn('Dieses Programm ist gewidmet:', b.text('WidmungsM'))
        b.click('WidmungsM')
        self.assertFalse(b.shown('WidmungsP'))

    def test_selection_saved_survives_reload_and_offline_start(self):
        b = self.browser
        b.open(self.server.url + '?seed=5')
        b.el('StartBB').send_keys(Keys.ALT, 't')  # Alt+T: "Spiel-&Typ auswählen"
        b.wait(lambda d: b.shown('AuswahlP'))
        self.assertFalse(b.shown('ArbeitsP'))
        self.assertFalse(b.el('StartBB').is_enabled())
        self.assertEqual([b.el('FamilyCB%d' % f).is_selected() for f in range(7)],
                         [True] * 4 + [False] * 3)
        b.click('SpieltypBB')
        self.assertEqual(b.text('SpieltypBB'), 'Spieltyp: Größen zerlegen')
        b.click('DezbruchBB')
        self.assertEqual(b.text('DezbruchBB'), '(Zahlen mit Komma)')
        # Unticking the last family ticks all seven.
        for f in range(4):
            b.click('FamilyCB%d' % f)
        self.assertEqual([b.el('FamilyCB%d' % f).is_selected() for f in range(7)], [True] * 7)
        for f in (0, 1, 2, 3, 6):
            b.click('FamilyCB%d' % f)
        b.screenshot('web-selection.png')
        b.click('AuswahlSaveBB')
        stored = b.driver.execute_script("return localStorage.getItem('messwirbel.DEF')")
        self.assertEqual(stored.split('\r\n')[1:], ['zerlegen, Komma-Zahlen', '----++-', ''])
        # Enter now returns to the game.
        b.driver.switch_to.active_element.send_keys(Keys.ENTER)
        b.wait(lambda d: b.shown('ArbeitsP'))
        self.assertEqual(b.text('SpieltypL'), 'Spieltyp: Größen zerlegen (mit Komma-Zahlen)')
        self.assertEqual(b.text('AuswahlL'), 'Auswahl: m², m³')
        # The service worker has the page; the server goes away.
        b.driver.execute_script('return navigator.serviceWorker.ready')
        b.wait(lambda d: d.execute_script('return !!navigator.serviceWorker.controller') or
               d.refresh() or False)
        b.wait(lambda d: d.execute_script("return document.body.dataset.ready === 'true'"))
        b.offline(self.server)
        b.open(self.server.url + '?seed=5')
        self.assertEqual(b.text('SpieltypL'), 'Spieltyp: Größen zerlegen (mit Komma-Zahlen)')
        self.assertEqual(b.text('AuswahlL'), 'Auswahl: m², m³')
        keys = keys_for(5, 'zerlegen, Komma-Zahlen', '----++-')
        self.pose()
        b.type_by_keypad(keys[0][0])
        b.click('StartBB')
        self.assertEqual(b.verdict(), 'r i c h t i g !')

    def test_room_preset_and_unit_keys_judged_right(self):
        b = self.browser
        # Split mode: the key names every unit, "€" included.
        for selection, marks in (('--+----', '€'), ('----+--', '²'), ('-----+-', '³')):
            with open(os.path.join(self.folder, 'messwirbel.DEF'), 'wb') as preset:
                preset.write(b'* Raum 12 *\r\nzerlegen, \r\n' + selection.encode() + b'\r\n')
            b.driver.delete_all_cookies()
            b.driver.get(self.server.url + 'index.html')
            b.driver.execute_script('localStorage.clear()')
            b.open(self.server.url + '?seed=3')
            self.assertEqual(b.text('SpieltypL'), 'Spieltyp: Größen zerlegen (mit natürlichen Zahlen)')
            keys = keys_for(3, 'zerlegen, ', selection)
            for n, (key, right, score) in enumerate(keys[:2]):
                self.assertTrue(right)
                self.pose()
                self.assertIn(marks, [k.text for k in b.driver.find_elements(By.CSS_SELECTOR, '#units button')])
                if n == 0:
                    b.type_by_keypad(key)
                else:
                    b.type_mixed(key)
                self.assertEqual(b.value('EingabeE'), key)
                b.click('StartBB')
                self.assertEqual(b.verdict(), 'r i c h t i g !', key)
                b.counted()
                self.assertEqual(b.text('PunkteL'), str(score))

    def test_portrait_tablet(self):
        b = self.browser
        b.resize(768, 1024)
        b.open(self.server.url + '?seed=11')
        keys = keys_for(11, DEFAULT_MODE, DEFAULT_SELECTION)
        self.pose()
        # The whole window and the keypad fit the portrait screen.
        pad = b.el('Tastatur').rect
        self.assertLessEqual(pad['x'] + pad['width'], 768)
        self.assertLessEqual(pad['y'] + pad['height'], 1024)
        self.assertGreaterEqual(b.el('Tastatur').find_element(By.CSS_SELECTOR, 'button').rect['height'], 44)
        b.type_by_keypad(keys[0][0][:len(keys[0][0]) // 2 + 1])
        b.screenshot('web-768x1024.png')

    def test_victory(self):
        b = self.browser
        b.open(self.server.url + '?seed=7')
        keys = keys_for(7, DEFAULT_MODE, DEFAULT_SELECTION)
        for key, right, score in keys:
            self.assertTrue(right)
            b.click('StartBB')
            b.el('EingabeE').send_keys(key + Keys.ENTER)
            b.counted()
            self.assertEqual(b.text('PunkteL'), str(score))
        self.assertTrue(b.shown('vicP'))
        self.assertEqual(b.text('vic4L'), 'Du hast %d Punkte.' % keys[-1][2])
        self.assertFalse(b.el('StartBB').is_enabled())
        self.assertFalse(b.el('AuswahlOpenBB').is_enabled())
        b.screenshot('web-victory.png')
        b.click('EndeBB')
        self.assertTrue(b.shown('ended'))


def new_build(folder, mark, version):
    """A copy of the site as another build: both pages marked, the service
    worker's file list written as the build writes it, every file dated
    2001 as unpacked from an old zip, older than the files it replaces."""
    shutil.copytree(SITE, folder, dirs_exist_ok=True)
    for page in ('index.html', 'arbeitsblatt.html'):
        path = os.path.join(folder, page)
        with open(path, encoding='utf-8') as f:
            text = f.read()
        with open(path, 'w', encoding='utf-8') as f:
            f.write(text.replace('<head>', '<head>\n<meta name="build-mark" content="%s">' % mark, 1))
    subprocess.run([WEB_FILES, folder, version], check=True)
    for root, _, files in os.walk(folder):
        for name in files:
            os.utime(os.path.join(root, name), (978307200, 978307200))


class OfflineTest(unittest.TestCase):
    """The offline copy on a plain server (python3 -m http.server: no
    Cache-Control, Last-Modified from the file dates)."""

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix='messwirbel-server-')
        self.folder = os.path.join(self.root, 'klasse')
        shutil.copytree(SITE, self.folder)
        self.server = Server(self.root)
        self.url = self.server.url + 'klasse/'
        self.browser = Browser()

    def tearDown(self):
        self.browser.quit()
        self.server.stop()
        shutil.rmtree(self.root, ignore_errors=True)

    def open_sheet(self, url):
        b = self.browser
        b.driver.get(url + 'arbeitsblatt.html')
        b.wait(lambda d: d.execute_script("return document.body.dataset.ready === 'true'"))
        self.assertEqual(b.driver.execute_script('return document.querySelectorAll("svg.blatt").length'), 2)

    def until_new_version(self):
        """The page in hand is the old one; it says that a new one is there,
        at the latest on the visit after."""
        b = self.browser
        for visit in range(3):
            b.open(self.url + '?seed=3')
            try:
                b.wait(lambda d: b.notice() == NEW_VERSION, timeout=10)
                return
            except TimeoutException:
                self.assertLess(visit, 2, 'no new version announced')

    def test_new_version_replaced_on_a_plain_server_reaches_the_page_and_both_pages_play_offline(self):
        b = self.browser
        b.open(self.url + '?seed=3')
        b.wait(lambda d: b.notice() == READY_OFFLINE)
        self.assertIsNone(b.mark())
        # The worksheet page's files are kept once it is opened, and it says so.
        self.open_sheet(self.url)
        b.wait(lambda d: b.notice() == READY_OFFLINE)
        # Unpacked over the old one, with older file dates.
        new = tempfile.mkdtemp(prefix='messwirbel-new-', dir=self.root)
        new_build(new, 'B', '9.9.9')
        shutil.copytree(new, self.folder, dirs_exist_ok=True)
        self.until_new_version()
        b.screenshot('web-new-version.png')
        b.click('neuLaden')
        b.wait(lambda d: b.mark() == 'B' and d.execute_script("return document.body.dataset.ready === 'true'"))
        # One cache for this folder, and the server gone: both pages of the
        # new version still open, the worksheet page with its module and fonts.
        b.wait(lambda d: len(d.execute_script('return caches.keys()')) == 1)
        b.offline(self.server)
        b.open(self.url)
        self.assertEqual(b.mark(), 'B')
        self.open_sheet(self.url)
        self.assertEqual(b.mark(), 'B')
        self.assertEqual(b.driver.execute_script(
            'return [...document.fonts].filter((f) => f.family.includes("MW Blatt") && f.status === "loaded").length'), 2)

    def test_an_update_deletes_of_the_caches_named_before_folders_only_its_own(self):
        b = self.browser
        b.open(self.url)
        b.controlled()
        # As the worker before folder-named caches left them: "messwirbel-"
        # and the version, each holding its folder's page.
        b.driver.execute_script(
            'return Promise.all([["messwirbel-2.1.0-aaaa", arguments[0]], ["messwirbel-2.1.0-bbbb", arguments[1]]]'
            '.map(([name, page]) => caches.open(name).then((c) => c.put(page, new Response("alt")))))',
            self.url, self.server.url + 'andere/')
        new = tempfile.mkdtemp(prefix='messwirbel-new-', dir=self.root)
        new_build(new, 'B', '9.9.9')
        shutil.copytree(new, self.folder, dirs_exist_ok=True)
        self.until_new_version()
        # The old worker's caches go once the new one is active.
        b.wait(lambda d: len(d.execute_script('return caches.keys()')) == 2)
        names = sorted(b.driver.execute_script('return caches.keys()'))
        self.assertTrue(names[0].startswith('messwirbel %s 9.9.9-' % self.url), names)
        self.assertEqual(names[1], 'messwirbel-2.1.0-bbbb')

    def test_two_class_folders_at_different_versions_each_play_offline(self):
        b = self.browser
        other = os.path.join(self.root, 'andere')
        new_build(other, 'B', '9.9.9')
        with open(os.path.join(other, 'messwirbel.DEF'), 'wb') as preset:
            preset.write(b'* Raum 7 *\r\nzerlegen, Komma-Zahlen\r\n----++-\r\n')
        for url in (self.url, self.server.url + 'andere/', self.url):
            b.open(url)
            b.controlled()
        b.offline(self.server)
        b.open(self.url)
        self.assertIsNone(b.mark())
        self.assertEqual(b.text('SpieltypL'), 'Spieltyp: Größen verbinden (mit natürlichen Zahlen)')
        b.open(self.server.url + 'andere/')
        self.assertEqual(b.mark(), 'B')
        self.assertEqual(b.text('SpieltypL'), 'Spieltyp: Größen zerlegen (mit Komma-Zahlen)')

    def test_room_preset_kept_after_one_visit_and_no_console_error_without_one(self):
        b = self.browser
        # Without a preset: no failed request in the console, on the first
        # visit (before the worker answers) nor on the next.
        for visit in range(2):
            b.open(self.url)
            b.controlled()
            self.assertEqual(b.errors(), [], visit)
        # A preset put up later is read at the next start and kept: one
        # visit, and it holds offline.
        with open(os.path.join(self.folder, 'messwirbel.DEF'), 'wb') as preset:
            preset.write(b'* Raum 12 *\r\nzerlegen, \r\n---+---\r\n')
        b.open(self.url)
        self.assertEqual(b.text('AuswahlL'), 'Auswahl: s')
        b.offline(self.server)
        b.open(self.url)
        self.assertEqual(b.text('SpieltypL'), 'Spieltyp: Größen zerlegen (mit natürlichen Zahlen)')
        self.assertEqual(b.text('AuswahlL'), 'Auswahl: s')

    def test_room_preset_of_the_very_first_visit_kept_offline(self):
        b = self.browser
        with open(os.path.join(self.folder, 'messwirbel.DEF'), 'wb') as preset:
            preset.write(b'* Raum 12 *\r\nverbinden, Komma-Zahlen\r\n+------\r\n')
        b.open(self.url)
        self.assertEqual(b.text('SpieltypL'), 'Spieltyp: Größen verbinden (mit Komma-Zahlen)')
        b.offline(self.server)
        b.open(self.url)
        self.assertEqual(b.text('SpieltypL'), 'Spieltyp: Größen verbinden (mit Komma-Zahlen)')
        self.assertEqual(b.text('AuswahlL'), 'Auswahl: m')

    def test_a_page_that_cannot_play_says_why_in_german(self):
        b = self.browser
        failed = lambda d: d.execute_script(
            'const e = document.getElementById("ladeHinweis"); return e && e.offsetParent && e.textContent')
        # Opened from the unpacked zip by a double click.
        b.driver.get('file://' + self.folder + '/index.html')
        self.assertIn('nur, wenn die Seite von einem Webserver kommt', b.wait(failed))
        self.assertFalse(b.el('Messwirbel').is_displayed())
        # A module the server does not have.
        os.remove(os.path.join(self.folder, 'messwirbel-engine.wasm'))
        b.driver.get(self.url)
        self.assertTrue(b.wait(failed).startswith('Messwirbel konnte nicht geladen werden.'))
        b.screenshot('web-not-loaded.png')
        os.remove(os.path.join(self.folder, 'messwirbel-sheet.wasm'))
        b.driver.get(self.url + 'arbeitsblatt.html')
        self.assertTrue(b.wait(failed).startswith('Messwirbel konnte nicht geladen werden.'))


def native_sheet(families, split, decimal, count, groups, number, units='', digits=0, decimals=-1,
                 heading=''):
    """The worksheet JSON of the native worksheet layer for these fields."""
    out = subprocess.run([SHEETS, families, str(split), str(decimal), str(count), str(groups),
                          number, units, str(digits), str(decimals), heading],
                         check=True, capture_output=True, text=True).stdout
    return json.loads(out)


# What the print view placed: per page its part, per text its style, place,
# alignment, weight and text, and the number of writing lines.
SHOWN_PAGES = """
return [...document.querySelectorAll('svg.blatt')].map((svg) => ({
  part: svg.classList.contains('key') ? 'key' : 'tasks',
  lines: svg.querySelectorAll('line').length,
  items: [...svg.querySelectorAll('text')].map((t) => ({
    style: t.dataset.style, x: +t.getAttribute('x'), y: +t.getAttribute('y'),
    size: +t.getAttribute('font-size'), bold: t.getAttribute('font-weight') === '700',
    align: t.getAttribute('text-anchor') === 'end' ? 'right' : 'left', text: t.textContent,
    end: +t.getAttribute('x') + t.getComputedTextLength()})),
}));
"""


class WebSheetTest(unittest.TestCase):
    """The worksheet page: the form, and a print view that shows exactly
    the pages the native worksheet layer lays out for the same fields."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix='messwirbel-site-')
        shutil.copytree(SITE, self.folder, dirs_exist_ok=True)
        self.server = Server(self.folder)
        self.browser = Browser(1280, 1024)

    def tearDown(self):
        self.browser.quit()
        self.server.stop()
        shutil.rmtree(self.folder, ignore_errors=True)

    def open(self):
        self.browser.open(self.server.url + 'arbeitsblatt.html')

    def settled(self):
        """Typing is laid out after a pause; the page says when it is done."""
        self.browser.wait(lambda d: d.execute_script("return document.body.dataset.ready === 'true'"))

    def fill(self, control, text):
        field = self.browser.el(control)
        field.clear()
        field.send_keys(text)
        self.settled()

    def choose(self, control, value):
        self.browser.driver.execute_script(
            'const e = document.getElementById(arguments[0]); e.value = arguments[1];'
            'e.dispatchEvent(new Event("change", {bubbles: true}))', control, value)
        self.settled()

    def assert_shows(self, native):
        shown = self.browser.driver.execute_script(SHOWN_PAGES)
        self.assertEqual([p['part'] for p in shown], [p['part'] for p in native['pages']])
        for n, (page, expected) in enumerate(zip(shown, native['pages'])):
            self.assertEqual(len(page['items']), len(expected['items']), n)
            for item, want in zip(page['items'], expected['items']):
                self.assertEqual((item['style'], item['text'], item['align'], item['bold']),
                                 (want['style'], want['text'], want['align'], want['bold']))
                self.assertAlmostEqual(item['x'], want['x'], places=3)
                self.assertAlmostEqual(item['y'], want['y'], places=3)
                # Narrowed only where the text would pass its limit, and then
                # it ends left of it.
                self.assertLessEqual(item['size'], want['size'])
                if want['limit'] > 0:
                    self.assertLessEqual(item['end'], want['limit'] + 0.05, item['text'])
                    if item['size'] < want['size']:
                        self.assertGreater(item['end'], want['limit'] - 2, item['text'])
            self.assertEqual(page['lines'], sum(1 for i in expected['items'] if i['rule'] > 0), n)

    def printed_pages(self, only=None):
        """Prints as the print dialog does, with the page's own A4 size."""
        if only:
            self.browser.driver.execute_script('document.body.classList.add(arguments[0])', only)
        pdf = self.browser.driver.execute_cdp_cmd('Page.printToPDF', {'preferCSSPageSize': True})
        self.browser.driver.execute_script(
            'document.body.classList.remove("nur-aufgaben", "nur-loesungen")')
        path = os.path.join(self.folder, 'printed.pdf')
        with open(path, 'wb') as out:
            out.write(base64.b64decode(pdf['data']))
        info = subprocess.run(['pdfinfo', path], check=True, capture_output=True, text=True).stdout
        fields = dict(line.split(':', 1) for line in info.splitlines() if ':' in line)
        self.assertIn('(A4)', fields['Page size'])
        return int(fields['Pages'])

    def test_form_as_the_window_and_print_view_as_the_native_layout(self):
        b = self.browser
        self.open()
        self.assertEqual([b.el('familie%d' % f).is_selected() for f in range(7)],
                         [True] * 4 + [False] * 3)
        self.assertIn('Längenmaße (m)', b.text('familien'))
        self.assertTrue(b.el('zerlegen').is_selected())
        self.assertTrue(b.el('natuerlich').is_selected())
        self.assertEqual((b.value('anzahl'), b.value('gruppen')), ('20', '1'))
        self.assertRegex(b.value('nummer'), r'^[1-9][0-9]{4}$')
        self.assertEqual(b.el('ueberschrift').get_attribute('placeholder'),
                         'Größen zerlegen – mit natürlichen Zahlen')
        # Each game mode, groups and limits, as a teacher clicks and types them.
        cases = [
            (('+++++--', 0, 1, 40, 2, '4711'), lambda: (
                b.click('familie4'), b.click('verbinden'), b.click('komma'),
                self.fill('anzahl', '40'), self.fill('gruppen', '2'))),
            (('+------', 1, 0, 10, 3, '4294967295', 'km,m,cm', 4, -1, 'Längen üben'), lambda: (
                [b.click('familie%d' % f) for f in (1, 2, 3, 4)], b.click('zerlegen'),
                b.click('natuerlich'), self.fill('anzahl', '10'), self.fill('gruppen', '3'),
                self.fill('einheiten', 'km,m,cm'), self.choose('stellen', '4'),
                self.fill('ueberschrift', 'Längen üben'))),
            # A heading too wide for its line is narrowed as on paper.
            (('+------', 1, 1, 10, 3, '4294967295', 'km,m,cm', 4, 2, 'W' * 50), lambda: (
                b.click('komma'), self.choose('nachkomma', '2'),
                self.fill('ueberschrift', 'W' * 50))),
        ]
        for fields, act in cases:
            number = fields[5]
            act()
            self.fill('nummer', number)
            self.assert_shows(native_sheet(*fields))
        self.assertEqual(b.driver.title, 'Arbeitsblatt-4294967295')
        headings = b.driver.execute_script(
            'return [...document.querySelectorAll("svg.blatt text")].filter((t) =>'
            ' t.textContent.startsWith("WWW")).map((t) => +t.getAttribute("font-size"))')
        self.assertTrue(headings and all(size < 5.6 for size in headings), headings)
        b.screenshot('web-arbeitsblatt-form.png')
        # Printed: every page on an A4 sheet of its own, the key apart on request.
        native = native_sheet(*cases[-1][0])
        tasks = sum(1 for p in native['pages'] if p['part'] == 'tasks')
        self.assertEqual(self.printed_pages(), len(native['pages']))
        self.assertEqual(self.printed_pages('nur-aufgaben'), tasks)
        self.assertEqual(self.printed_pages('nur-loesungen'), len(native['pages']) - tasks)
        self.assertFalse(b.shown('loesungenDrucken'))
        b.click('loesungenApart')
        self.assertTrue(b.shown('loesungenDrucken'))

    def test_reached_from_the_game_and_invalid_fields_answered_by_the_engine(self):
        b = self.browser
        b.open(self.server.url)
        b.click('arbeitsblaetter')
        b.wait(lambda d: d.current_url.endswith('/arbeitsblatt.html'))
        b.wait(lambda d: d.execute_script("return !!document.getElementById('familie0')"))
        self.settled()
        self.fill('nummer', '4294967296')
        self.assertEqual(b.text('hinweis'),
                         'Die Nummer des Blattes ist eine ganze Zahl von 0 bis 4294967295.')
        self.assertEqual(b.driver.execute_script('return document.querySelectorAll("svg.blatt").length'), 0)
        self.assertFalse(b.el('drucken').is_enabled())
        self.fill('nummer', '12')
        self.assertFalse(b.shown('hinweis'))
        self.assertTrue(b.el('drucken').is_enabled())
        self.fill('einheiten', 'km,Meter')
        self.assertTrue(b.text('hinweis').startswith('Einheiten: unbekannte Einheit „Meter“'))
        self.fill('einheiten', '')
        for f in range(4):
            b.click('familie%d' % f)
        self.assertEqual(b.text('hinweis'), 'Bitte mindestens eine Größe wählen.')
        b.click('familie0')
        # A count the spin box could not hold is kept within its bounds.
        self.choose('anzahl', '99')
        self.assertEqual(b.value('anzahl'), '40')
        self.choose('gruppen', 'x')
        self.assertEqual(b.value('gruppen'), '1')
        self.assert_shows(native_sheet('+------', 1, 0, 40, 1, '12'))
        # "Neue Nummer" draws a number of five digits, as the window's does.
        b.click('neueNummer')
        self.assertRegex(b.value('nummer'), r'^[1-9][0-9]{4}$')

    def test_offline_after_a_first_visit(self):
        b = self.browser
        # Straight to the worksheet page: its files are kept though the
        # service worker served none of them on this first visit.
        self.open()
        kept = ('arbeitsblatt.html', 'arbeitsblatt.js', 'messwirbel-sheet.wasm',
                'fonts/blatt-sans-bold.woff2', 'fonts/blatt-sans.woff2')
        b.wait(lambda d: d.execute_script(
            'return caches.keys().then((names) => Promise.all(names.map((n) => caches.open(n)))).then('
            '(caches) => Promise.all(arguments[0].map((f) => Promise.all(caches.map((c) => c.match(f)))'
            '.then((hits) => hits.some((h) => !!h))))).then((all) => all.every((x) => x))', list(kept)))
        b.offline(self.server)
        self.open()
        self.fill('nummer', '4711')
        self.assertEqual(b.driver.execute_script(
            'return [...document.fonts].filter((f) => f.family.includes("MW Blatt") && f.status === "loaded").length'), 2)
        self.assert_shows(native_sheet('++++---', 1, 0, 20, 1, '4711'))


def main():
    global SITE, TRACE, SHEETS, SHOTS
    SITE, TRACE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    SHEETS = os.path.join(os.path.dirname(TRACE), 'messwirbel-sheet-json')
    SHOTS = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else None
    argv = [sys.argv[0]] + sys.argv[4:]
    unittest.main(argv=argv, verbosity=2)


if __name__ == '__main__':
    main()
