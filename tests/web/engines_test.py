#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Messwirbel-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game played once in Firefox ESR and in WebKitGTK: pose, type, judge.

Usage: engines_test.py SITE_DIR TRACE_TOOL [SCREENSHOT_DIR]
Firefox is driven over its own WebDriver BiDi socket (Debian has no
geckodriver); WebKitGTK runs in a process of its own under Xvfb
(webkit_page.py). Both check that no label's text is clipped with their
fonts, and the page's layout at a phone's width.
"""

import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import websocket

import browser_test
from browser_test import DEFAULT_MODE, DEFAULT_SELECTION, Server, keys_for

HERE = os.path.dirname(os.path.abspath(__file__))

# The smoke as one script per step, the same for both engines: each step
# returns a value, or null while it waits.
CLIPPED = """(() => {
  const seen = (e) => e.getClientRects().length > 0;
  const text = (e) => { const r = document.createRange();
    r.selectNodeContents(e.querySelector(':scope > [aria-hidden="true"]') || e); return r.getBoundingClientRect(); };
  const out = [];
  for (const e of [...document.querySelectorAll('#Messwirbel .label, #Messwirbel button')].filter(seen)) {
    if (e.closest('#unten')) continue;
    if (getComputedStyle(e).overflowX !== 'visible' && e.scrollWidth > e.clientWidth + 1) out.push(e.id);
    let panel = e.parentElement.closest('.panel');
    while (getComputedStyle(panel).display === 'contents') panel = panel.parentElement.closest('.panel');
    const p = panel.getBoundingClientRect(), t = text(e);
    if (t.width && (t.left < p.left - 0.5 || t.right > p.right + 0.5)) out.push(e.id);
  }
  const a = text(document.getElementById('SpieltypL')), b = text(document.getElementById('AuswahlL'));
  if (a.right > b.left - 0.5 && a.top < b.bottom && b.top < a.bottom) out.push('SpieltypL over AuswahlL');
  return JSON.stringify(out);
})()"""
READY = "document.body.dataset.ready === 'true' ? 'ready' : null"
STATE = """JSON.stringify({verdict: (document.querySelector('#KommentarL [aria-hidden]') ||
  document.getElementById('KommentarL')).textContent, input: document.getElementById('EingabeE').value,
  start: document.getElementById('StartBB').textContent, enabled: !document.getElementById('StartBB').disabled,
  large: document.documentElement.classList.contains('gross'),
  scroll: document.documentElement.scrollWidth - document.documentElement.clientWidth,
  game: document.getElementById('SpieltypL').textContent})"""


def click(control):
    return "document.getElementById('%s').click(), 'ok'" % control


def keypad(text):
    """Clicks on the keypad's keys for text, the longest unit key first."""
    return """(() => { const t = %s; let i = 0;
      const units = [...document.querySelectorAll('#units button')].map((k) => k.dataset.key);
      while (i < t.length) {
        const unit = units.filter((u) => t.startsWith(u, i)).sort((a, b) => b.length - a.length)[0];
        const key = unit || t[i];
        document.querySelector('#Tastatur button[data-key="' + key + '"]').click();
        i += key.length;
      }
      return 'ok'; })()""" % json.dumps(text)


class Firefox:
    """Firefox ESR, headless, over WebDriver BiDi."""

    def __init__(self, width, height):
        self.profile = tempfile.mkdtemp(prefix='messwirbel-firefox-')
        with open(os.path.join(self.profile, 'user.js'), 'w', encoding='utf-8') as prefs:
            prefs.write('user_pref("browser.shell.checkDefaultBrowser", false);\n'
                        'user_pref("datareporting.policy.dataSubmissionEnabled", false);\n'
                        'user_pref("intl.accept_languages", "de");\n')
        self.process = subprocess.Popen(
            ['firefox-esr', '--headless', '--no-remote', '--profile', self.profile,
             '--remote-debugging-port', '0', '--width', str(width), '--height', str(height)],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        self.socket = None
        try:
            self.connect(width, height)
        except BaseException:
            self.quit()
            raise

    def connect(self, width, height):
        port = None
        deadline = time.time() + 180
        while port is None and time.time() < deadline:
            line = self.process.stderr.readline()
            if 'WebDriver BiDi listening on ws://' in line:
                port = line.split('ws://')[1].strip()
        if port is None:
            raise RuntimeError('Firefox did not open its WebDriver BiDi socket')
        # Firefox refuses a socket that names an origin.
        self.socket = websocket.create_connection('ws://%s/session' % port, timeout=120,
                                                  suppress_origin=True)
        self.serial = 0
        self.send('session.new', {'capabilities': {}})
        tree = self.send('browsingContext.getTree', {})
        self.context = tree['contexts'][0]['context']
        self.send('browsingContext.setViewport', {'context': self.context,
                                                  'viewport': {'width': width, 'height': height}})

    def send(self, method, params):
        self.serial += 1
        self.socket.send(json.dumps({'id': self.serial, 'method': method, 'params': params}))
        while True:
            reply = json.loads(self.socket.recv())
            if reply.get('id') != self.serial:
                continue
            if reply.get('type') == 'error':
                raise RuntimeError('%s: %s' % (method, reply.get('message')))
            return reply['result']

    def navigate(self, url):
        self.send('browsingContext.navigate', {'context': self.context, 'url': url, 'wait': 'complete'})

    def run(self, script):
        result = self.send('script.evaluate', {'expression': script, 'awaitPromise': True,
                                               'target': {'context': self.context}})['result']
        return result.get('value')

    def type_keys(self, text):
        actions = []
        for c in text:
            actions += [{'type': 'keyDown', 'value': c}, {'type': 'keyUp', 'value': c}]
        self.send('input.performActions', {'context': self.context, 'actions': [
            {'type': 'key', 'id': 'keyboard', 'actions': actions}]})

    def screenshot(self, path):
        data = self.send('browsingContext.captureScreenshot', {'context': self.context})['data']
        with open(path, 'wb') as out:
            out.write(base64.b64decode(data))

    def quit(self):
        if self.socket:
            try:
                self.send('session.end', {})
            except (RuntimeError, OSError, websocket.WebSocketException):
                pass
            self.socket.close()
        self.process.terminate()
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


def until(run, script, timeout=30):
    deadline = time.time() + timeout
    while time.time() < deadline:
        value = run(script)
        if value is not None:
            return value
        time.sleep(0.05)
    raise AssertionError('timed out: ' + script[:80])


class OtherEnginesTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix='messwirbel-site-')
        shutil.copytree(browser_test.SITE, self.folder, dirs_exist_ok=True)
        self.server = Server(self.folder)
        self.keys = keys_for(11, DEFAULT_MODE, DEFAULT_SELECTION)

    def tearDown(self):
        self.server.stop()
        shutil.rmtree(self.folder, ignore_errors=True)

    def state(self, run):
        return json.loads(run(STATE))

    def play(self, run, type_keys):
        """Pose, type the right answer, judge: as in Chromium."""
        until(run, READY)
        start = self.state(run)
        self.assertEqual(start['game'], 'Spieltyp: Größen verbinden (mit natürlichen Zahlen)')
        self.assertEqual(json.loads(run(CLIPPED)), [])
        run(click('StartBB'))
        self.assertEqual(self.state(run)['start'], 'Eingabe prüfen')
        key = self.keys[0][0]
        half = len(key) // 2
        run(keypad(key[:half]))
        type_keys(key[half:])
        self.assertEqual(self.state(run)['input'], key)
        run(click('StartBB'))
        self.assertEqual(self.state(run)['verdict'], 'r i c h t i g !')
        until(run, "document.getElementById('PunkteL').textContent === '%d' ? 'ok' : null" % self.keys[0][2])

    def test_firefox(self):
        firefox = Firefox(1024, 768)
        try:
            firefox.navigate(self.server.url + '?seed=11')
            self.play(firefox.run, lambda text: (
                firefox.run("document.getElementById('EingabeE').focus(), 'ok'"), firefox.type_keys(text)))
            if browser_test.SHOTS:
                firefox.screenshot(os.path.join(browser_test.SHOTS, 'a11y-firefox-1024x768.png'))
            # A phone's width: the large view, nothing sideways.
            firefox.send('browsingContext.setViewport', {'context': firefox.context,
                                                         'viewport': {'width': 390, 'height': 844}})
            state = json.loads(until(firefox.run, "document.documentElement.classList.contains('gross') ? "
                                     + STATE + ' : null'))
            self.assertEqual(state['scroll'], 0)
            self.assertEqual(json.loads(firefox.run(CLIPPED)), [])
            if browser_test.SHOTS:
                firefox.screenshot(os.path.join(browser_test.SHOTS, 'a11y-firefox-390x844.png'))
        finally:
            firefox.quit()

    def test_webkit(self):
        shots = browser_test.SHOTS or ''
        steps = {'ready': READY, 'clipped': CLIPPED, 'state': STATE, 'pose': click('StartBB'),
                 'key': self.keys[0][0], 'points': str(self.keys[0][2]), 'keypad': keypad(self.keys[0][0]),
                 'judge': click('StartBB')}
        out = subprocess.run(['xvfb-run', '-a', '-s', '-screen 0 1280x1024x24', sys.executable,
                              os.path.join(HERE, 'webkit_page.py'), self.server.url + '?seed=11',
                              json.dumps(steps), shots],
                             capture_output=True, text=True, timeout=300)
        self.assertEqual(out.returncode, 0, out.stderr[-3000:])
        report = json.loads(out.stdout.strip().splitlines()[-1])
        self.assertEqual(report['start']['game'], 'Spieltyp: Größen verbinden (mit natürlichen Zahlen)')
        self.assertEqual(report['clipped'], [])
        self.assertEqual(report['posed']['start'], 'Eingabe prüfen')
        self.assertEqual(report['typed']['input'], self.keys[0][0])
        self.assertEqual(report['judged']['verdict'], 'r i c h t i g !')
        self.assertTrue(report['counted'])
        self.assertTrue(report['phone']['large'])
        self.assertEqual(report['phone']['scroll'], 0)
        self.assertEqual(report['phoneClipped'], [])


def main():
    browser_test.SITE = os.path.abspath(sys.argv[1])
    browser_test.TRACE = os.path.abspath(sys.argv[2])
    browser_test.SHOTS = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else None
    unittest.main(argv=[sys.argv[0]] + sys.argv[4:], verbosity=2)


if __name__ == '__main__':
    main()
