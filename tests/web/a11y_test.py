#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Messwirbel-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page on every screen and for every reader, in headless Chromium.

Usage: a11y_test.py SITE_DIR TRACE_TOOL AXE_JS [SCREENSHOT_DIR]
AXE_JS is axe-core's axe.min.js (tests/web/run fetches it with npm). The
layout is measured at the tablet, desktop and phone sizes with touch, with
the height a device keyboard leaves and at 200 % and 400 % zoom; axe-core's
WCAG 2.1 A and AA rules run on the game, the selection panel, the victory
panel, the worksheet page and the statement on accessibility. FIGURES=file
writes the measured figures there as JSON.
"""

import json
import os
import shutil
import sys
import tempfile
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import browser_test
from browser_test import DEFAULT_MODE, DEFAULT_SELECTION, Browser, Server, keys_for

AXE = None
FIGURES = {}

# Per shown target (buttons, links, check-box rows, the keyboard switch):
# its size, whether it lies inside the page's width, and whether anything
# covers it. Labels' texts: clipped by their box, or running over another
# label's text or out of their panel. And the task text's size on screen.
MEASURE = """
const root = document.documentElement;
const seen = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
const name = (e) => e.id || (e.dataset.key !== undefined ? 'key ' + e.dataset.key : e.textContent.trim());
const task = document.getElementById('AufgabeE');
const taskPx = parseFloat(getComputedStyle(task).fontSize) * task.getBoundingClientRect().height / task.offsetHeight;
const why = [getComputedStyle(task).fontSize, task.getBoundingClientRect().height, task.offsetHeight, root.className];
const targets = [...document.querySelectorAll('button, a[href], #GrAuswahlGB label, #systemTastaturL')]
  .filter(seen).filter((e) => !e.closest('[aria-hidden="true"]'));
const sizes = [], outside = [], covered = [];
for (const t of targets) {
  t.scrollIntoView({ block: 'center', inline: 'nearest' });
  const r = t.getBoundingClientRect();
  sizes.push([Math.min(r.width, r.height), name(t), r.width, r.height]);
  if (r.left < -0.5 || r.right > root.clientWidth + 0.5) outside.push(name(t));
  for (const [x, y] of [[r.left + 3, r.top + 3], [r.right - 3, r.top + 3], [r.left + 3, r.bottom - 3],
                        [r.right - 3, r.bottom - 3], [(r.left + r.right) / 2, (r.top + r.bottom) / 2]]) {
    const hit = document.elementFromPoint(x, y);
    if (hit && hit !== t && !t.contains(hit) && !hit.contains(t)) covered.push(name(t) + ' under ' + name(hit));
  }
}
window.scrollTo(0, 0);
// The text as drawn (a reader's copy beside it left out), its line boxes
// trimmed to the glyphs' height.
const textRect = (e) => {
  const range = document.createRange();
  range.selectNodeContents(e.querySelector(':scope > [aria-hidden="true"]') || e);
  const r = range.getBoundingClientRect(), trim = r.height * 0.15;
  return { left: r.left, right: r.right, top: r.top + trim, bottom: r.bottom - trim, width: r.width };
};
const labels = [...document.querySelectorAll('#Messwirbel .label, #Messwirbel button')].filter(seen)
  .filter((e) => e.textContent.trim() !== '' && !e.closest('#unten'));
const clipped = [];
for (const e of labels) {
  const style = getComputedStyle(e);
  if (style.overflowX !== 'visible' && e.scrollWidth > e.clientWidth + 1) clipped.push(e.id + ' clipped');
  let panel = e.parentElement.closest('.panel');
  while (panel && getComputedStyle(panel).display === 'contents') panel = panel.parentElement.closest('.panel');
  const t = textRect(e), p = panel ? panel.getBoundingClientRect() : null;
  if (p && (t.left < p.left - 0.5 || t.right > p.right + 0.5)) clipped.push(e.id + ' out of its panel');
}
for (const a of labels) for (const b of labels) {
  if (a === b || a.contains(b) || b.contains(a) || a.id > b.id) continue;
  const s = textRect(a), t = textRect(b);
  if (s.width && t.width && s.left < t.right - 0.5 && t.left < s.right - 0.5 && s.top < t.bottom - 0.5 &&
      t.top < s.bottom - 0.5) clipped.push(a.id + ' over ' + b.id);
}
sizes.sort((a, b) => a[0] - b[0]);
return { large: root.classList.contains('gross'), taskPx, why, scroll: root.scrollWidth - root.clientWidth,
         smallest: sizes[0], outside, covered, clipped, width: root.clientWidth };
"""

# axe-core reads a text's size from its style and knows nothing of the
# scale the designed window is drawn at: a text that is large as drawn
# (24 px, or 18.66 px bold) needs 3:1, and is judged so here.
AXE_RUN = """
const done = arguments[arguments.length - 1];
const largeAsDrawn = (node) => {
  const e = document.querySelector(node.target[0]);
  const data = (node.any[0] || {}).data || {};
  if (!e || !e.offsetHeight || !(data.contrastRatio >= 3)) return false;
  const px = parseFloat(getComputedStyle(e).fontSize) * e.getBoundingClientRect().height / e.offsetHeight;
  const bold = Number(getComputedStyle(e).fontWeight) >= 700;
  return px >= 24 || (bold && px >= 18.66);
};
axe.run(document, { runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] } })
  .then((r) => done(r.violations
    .map((v) => [v.id, v.nodes.filter((n) => v.id !== 'color-contrast' || !largeAsDrawn(n))])
    .filter(([id, nodes]) => nodes.length)
    .map(([id, nodes]) => id + ': ' + nodes.map((n) => n.target.join(' ') + ' ' +
      JSON.stringify((n.any[0] || {}).data || '')).join(', '))),
        (e) => done(['axe failed: ' + e]));
"""

class Site(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix='messwirbel-site-')
        shutil.copytree(browser_test.SITE, self.folder, dirs_exist_ok=True)
        self.server = Server(self.folder)
        self.browser = None

    def tearDown(self):
        if self.browser:
            self.browser.quit()
        self.server.stop()
        shutil.rmtree(self.folder, ignore_errors=True)

    def start(self, width, height, zoom=1, touch=True):
        self.browser = Browser(width, height)
        self.emulate(width, height, zoom, touch)
        return self.browser

    def emulate(self, width, height, zoom=1, touch=True):
        """A screen of width x height device pixels; browser zoom as fewer,
        larger CSS pixels, as the browser's own zoom makes them."""
        d = self.browser.driver
        d.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': round(width / zoom), 'height': round(height / zoom), 'deviceScaleFactor': zoom,
            'mobile': touch and width < 600})
        d.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': touch, 'maxTouchPoints': 5})

    def measure(self):
        return self.browser.driver.execute_script(MEASURE)

    def axe(self):
        d = self.browser.driver
        if not d.execute_script('return !!window.axe'):
            with open(AXE, encoding='utf-8') as source:
                d.execute_script(source.read())
        d.set_script_timeout(60)
        return d.execute_async_script(AXE_RUN)

    def assert_accessible(self, where):
        self.assertEqual(self.axe(), [], where)

    def assert_laid_out(self, where, large, figures=None, task=True):
        m = self.measure()
        self.assertEqual(m['large'], large, where)
        if task:
            self.assertGreaterEqual(m['taskPx'] or 0, 16, '%s: %s' % (where, m['why']))
        self.assertLessEqual(m['scroll'], 0, where + ': scrolls sideways')
        self.assertEqual(m['outside'], [], where)
        self.assertEqual(m['covered'], [], where)
        self.assertEqual(m['clipped'], [], where)
        self.assertGreaterEqual(m['smallest'][0], 44, '%s: %s' % (where, m['smallest']))
        if figures is not None:
            figures.append(m)
        return m


class LayoutTest(Site):
    # name, width, height, zoom, large view expected
    SCREENS = [
        ('1024x768', 1024, 768, 1, False),
        ('1366x768', 1366, 768, 1, False),
        ('768x1024', 768, 1024, 1, True),
        ('390x844', 390, 844, 1, True),
        ('320x568', 320, 568, 1, True),
        ('1024x768-device-keyboard', 1024, 430, 1, True),
        ('768x1024-device-keyboard', 768, 700, 1, True),
        ('390x844-device-keyboard', 390, 510, 1, True),
        ('1024x768-zoom-200', 1024, 768, 2, True),
        ('1024x768-zoom-400', 1024, 768, 4, True),
    ]
    SHOT = {'390x844': 'a11y-phone-390x844.png', '1024x768-device-keyboard': 'a11y-tablet-keyboard.png',
            '1024x768-zoom-200': 'a11y-zoom-200.png', '320x568': 'a11y-phone-320x568.png',
            '768x1024': 'a11y-768x1024.png', '1024x768': 'a11y-1024x768.png'}

    def test_every_screen_readable_reachable_and_unclipped(self):
        keys = keys_for(11, DEFAULT_MODE, DEFAULT_SELECTION)
        for name, width, height, zoom, large in self.SCREENS:
            with self.subTest(name):
                b = self.start(width, height, zoom)
                b.open(self.server.url + '?seed=11')
                seen = []
                self.assert_laid_out(name + ' at start', large, seen)
                b.click('StartBB')
                b.type_by_keypad(keys[0][0])
                self.assertEqual(b.value('EingabeE'), keys[0][0])
                self.assert_laid_out(name + ' posed', large, seen)
                if name in self.SHOT:
                    b.screenshot(self.SHOT[name])
                b.click('StartBB')
                self.assertEqual(b.verdict(), 'r i c h t i g !')
                b.counted()
                b.click('AuswahlOpenBB')
                self.assert_laid_out(name + ' selection', large, seen, task=False)
                FIGURES[name] = {'large': large, 'taskPx': round(seen[0]['taskPx'], 1),
                                 'deviceTaskPx': round(seen[0]['taskPx'] * zoom, 1),
                                 'scroll': max(m['scroll'] for m in seen),
                                 'smallest': min((m['smallest'] for m in seen), key=lambda s: s[0])}
                b.quit()
                self.browser = None
        # Zoom makes the text larger on the screen, never smaller.
        sizes = [FIGURES['1024x768' + z]['deviceTaskPx'] for z in ('', '-zoom-200', '-zoom-400')]
        self.assertEqual(sizes, sorted(sizes))
        self.assertLess(sizes[0], sizes[1])

    def test_worksheet_form_targets_on_touch(self):
        for width, height in ((1024, 768), (390, 844)):
            b = self.start(width, height)
            b.open(self.server.url + 'arbeitsblatt.html')
            small = b.driver.execute_script("""
              const seen = (e) => e.getClientRects().length > 0;
              const targets = [...document.querySelectorAll('#arbeitsblattFenster label, #arbeitsblattFenster button,'
                + '#arbeitsblattFenster input:not([type=checkbox]):not([type=radio]), #arbeitsblattFenster select,'
                + '#arbeitsblattFenster a')].filter(seen);
              return targets.map((e) => { const r = e.getBoundingClientRect();
                return [Math.min(r.width, r.height), e.id || e.textContent.trim()]; })
                .filter((s) => s[0] < 44);""")
            self.assertEqual(small, [], (width, height))
            self.assertEqual(b.driver.execute_script(
                'return document.documentElement.scrollWidth - document.documentElement.clientWidth'), 0)
            b.quit()
            self.browser = None


class KeyboardAndReaderTest(Site):
    def active(self):
        return self.browser.driver.execute_script(
            'const e = document.activeElement; return e.dataset.key !== undefined ? "key " + e.dataset.key : e.id')

    def press(self, *keys):
        ActionChains(self.browser.driver).send_keys(*keys).perform()

    def test_focus_tab_stops_arrows_and_enter(self):
        b = self.start(1024, 768, touch=False)
        b.open(self.server.url + '?seed=11')
        self.assertEqual(self.active(), 'StartBB')
        # Tab reaches the keypad once, whatever the number of its keys.
        stops = []
        for _ in range(14):
            self.press(Keys.TAB)
            stops.append(self.active())
        cycle = stops[:stops.index('EndeBB', 1)]
        self.assertEqual([s for s in cycle if s.startswith('key ')], ['key 1'], stops)
        for control in ('EndeBB', 'systemTastatur', 'arbeitsblaetter', 'barrierefreiheit'):
            self.assertIn(control, stops)
        keys = keys_for(11, DEFAULT_MODE, DEFAULT_SELECTION)
        b.driver.execute_script('document.getElementById("StartBB").focus()')
        self.press(Keys.ENTER)
        self.assertEqual(self.active(), 'EingabeE')
        # The arrow keys walk the keys, the space bar types one.
        b.driver.execute_script('document.querySelector("#Tastatur button[tabindex=\\"0\\"]").focus()')
        self.assertEqual(self.active(), 'key 1')
        self.press(Keys.ARROW_RIGHT, Keys.ARROW_RIGHT, Keys.ARROW_LEFT)
        self.assertEqual(self.active(), 'key 2')
        self.press(Keys.SPACE)
        self.assertEqual(b.value('EingabeE'), '2')
        self.press(Keys.END)
        self.assertEqual(self.active(), 'key Backspace')
        self.press(Keys.SPACE)
        self.assertEqual(b.value('EingabeE'), '')
        # Enter on a key presses the default button as in the answer line.
        b.el('EingabeE').send_keys(keys[0][0])
        b.driver.execute_script('document.querySelector("#Tastatur button[tabindex=\\"0\\"]").focus()')
        self.press(Keys.ENTER)
        self.assertEqual(b.verdict(), 'r i c h t i g !')
        self.assertEqual(b.value('EingabeE'), keys[0][0])
        # The verdict is read as a word, not spelled.
        self.assertEqual(b.driver.execute_script(
            'return document.querySelector("#KommentarL .sr").textContent'), 'richtig!')
        self.assertEqual(b.driver.execute_script(
            'return document.querySelector("#KommentarL [aria-hidden]").textContent'), 'r i c h t i g !')
        # The view's own words: the verdict as a word, the answer, the points.
        self.assertTrue(b.text('ansage').startswith('richtig. Lösung: ' + keys[0][0]))

    def test_view_words_announced_once(self):
        b = self.start(1024, 768, touch=False)
        b.open(self.server.url + '?seed=11')
        keys = keys_for(11, DEFAULT_MODE, DEFAULT_SELECTION)
        self.assertEqual(b.text('ansage'), '')
        b.click('StartBB')
        b.el('EingabeE').send_keys(keys[0][0] + Keys.ENTER)
        b.counted()
        said = b.text('ansage')
        self.assertTrue(said.startswith('richtig. Lösung: ' + keys[0][0]), said)
        self.assertIn('Punkte: ', said)
        self.assertEqual(b.el('ansage').get_attribute('role'), 'status')
        b.click('StartBB')
        b.el('EingabeE').send_keys('1 km 7 mm' + Keys.ENTER)
        b.counted()
        said = b.text('ansage')
        self.assertTrue(said.startswith('falsch. Lösung: ' + keys[1][0]), said)

    def test_device_keyboard_switch(self):
        b = self.start(1024, 768)
        b.open(self.server.url + '?seed=11')
        self.assertEqual(b.el('EingabeE').get_attribute('inputmode'), 'none')
        b.click('StartBB')
        # A hardware keyboard types, and caret and selection hold.
        b.el('EingabeE').send_keys('12 m' + Keys.HOME + Keys.ARROW_RIGHT)
        b.type_by_keypad('3')
        self.assertEqual(b.value('EingabeE'), '132 m')
        b.click('systemTastaturL')
        self.assertEqual(b.el('EingabeE').get_attribute('inputmode'), 'text')
        self.assertEqual(self.active(), 'EingabeE')
        b.open(self.server.url + '?seed=11')
        self.assertTrue(b.el('systemTastatur').is_selected())
        self.assertEqual(b.el('EingabeE').get_attribute('inputmode'), 'text')
        b.click('systemTastaturL')
        self.assertEqual(b.el('EingabeE').get_attribute('inputmode'), 'none')


class AxeTest(Site):
    def test_game_selection_and_victory(self):
        b = self.start(1024, 768, touch=False)
        b.open(self.server.url + '?seed=7')
        self.assert_accessible('game at start')
        b.click('StartBB')
        b.el('EingabeE').send_keys('1 km 7 mm' + Keys.ENTER)
        b.counted()
        self.assert_accessible('game after a wrong answer')
        b.open(self.server.url + '?seed=7')
        keys = keys_for(7, DEFAULT_MODE, DEFAULT_SELECTION)
        for n, (key, right, score) in enumerate(keys):
            b.click('StartBB')
            b.el('EingabeE').send_keys(key + Keys.ENTER)
            b.counted()
            if n == 0:
                self.assert_accessible('game after a right answer')
                b.click('AuswahlOpenBB')
                self.assert_accessible('selection panel')
                b.click('AuswahlCloseBB')
        self.assertTrue(b.shown('vicP'))
        self.assert_accessible('victory panel')
        self.emulate(390, 844)
        b.wait(lambda d: d.execute_script('return document.documentElement.classList.contains("gross")'))
        self.assert_accessible('victory panel, large view')
        b.screenshot('a11y-victory-390x844.png')

    def test_large_view_worksheet_and_statement(self):
        b = self.start(390, 844)
        b.open(self.server.url + '?seed=3')
        self.assert_accessible('large view at start')
        b.click('StartBB')
        self.assert_accessible('large view posed')
        b.open(self.server.url + 'arbeitsblatt.html')
        self.assert_accessible('worksheet page, phone')
        self.emulate(1280, 1024, touch=False)
        self.assert_accessible('worksheet page')
        b.driver.get(self.server.url + 'barrierefreiheit.html')
        self.assertEqual(b.driver.title, 'Erklärung zur Barrierefreiheit – Messwirbel')
        self.assert_accessible('statement on accessibility')
        # Reached from the game.
        b.open(self.server.url)
        self.assertEqual(b.el('barrierefreiheit').get_attribute('href'), self.server.url + 'barrierefreiheit.html')


def main():
    global AXE
    browser_test.SITE = os.path.abspath(sys.argv[1])
    browser_test.TRACE = os.path.abspath(sys.argv[2])
    AXE = os.path.abspath(sys.argv[3])
    browser_test.SHOTS = os.path.abspath(sys.argv[4]) if len(sys.argv) > 4 else None
    argv = [sys.argv[0]] + sys.argv[5:]
    result = unittest.main(argv=argv, verbosity=2, exit=False).result
    if os.environ.get('FIGURES'):
        with open(os.environ['FIGURES'], 'w', encoding='utf-8') as out:
            json.dump(FIGURES, out, indent=1)
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == '__main__':
    main()
