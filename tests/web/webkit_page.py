#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Messwirbel-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the page once in WebKitGTK; started by engines_test.py under Xvfb.

Usage: webkit_page.py URL STEPS_JSON SCREENSHOT_DIR
STEPS_JSON holds the scripts engines_test.py shares with Firefox; the last
line printed is a JSON report of what the page showed after each step.
"""

import json
import os
import sys
import time

import gi

gi.require_version('Gtk', '3.0')
gi.require_version('WebKit2', '4.1')
from gi.repository import GLib, Gtk, WebKit2  # noqa: E402


class Page:
    def __init__(self, width, height):
        self.window = Gtk.Window()
        self.window.set_default_size(width, height)
        self.view = WebKit2.WebView()
        self.window.add(self.view)
        self.window.show_all()

    def pump(self, seconds):
        loop = GLib.MainLoop()
        GLib.timeout_add(int(seconds * 1000), loop.quit)
        loop.run()

    def run(self, script):
        box = {}
        loop = GLib.MainLoop()

        def done(view, result):
            try:
                value = view.evaluate_javascript_finish(result)
                box['value'] = None if value.is_null() or value.is_undefined() else value.to_string()
            except GLib.Error as error:
                box['error'] = error.message
            loop.quit()

        self.view.evaluate_javascript(script, -1, None, None, None, done)
        loop.run()
        if 'error' in box:
            raise RuntimeError(box['error'])
        return box['value']

    def until(self, script, timeout=60):
        deadline = time.time() + timeout
        while time.time() < deadline:
            value = self.run(script)
            if value is not None:
                return value
            self.pump(0.05)
        raise RuntimeError('timed out: ' + script[:80])

    def screenshot(self, path):
        loop = GLib.MainLoop()

        def done(view, result):
            try:
                view.get_snapshot_finish(result).write_to_png(path)
            except (GLib.Error, TypeError, AttributeError) as error:
                print('webkit_page: no screenshot: %s' % error, file=sys.stderr)
            loop.quit()

        self.view.get_snapshot(WebKit2.SnapshotRegion.VISIBLE, WebKit2.SnapshotOptions.NONE, None, done)
        loop.run()


def main():
    url, steps, shots = sys.argv[1], json.loads(sys.argv[2]), sys.argv[3]
    page = Page(1024, 768)
    page.view.load_uri(url)
    page.until(steps['ready'])
    report = {'start': json.loads(page.run(steps['state'])), 'clipped': json.loads(page.run(steps['clipped']))}
    page.run(steps['pose'])
    report['posed'] = json.loads(page.run(steps['state']))
    page.run(steps['keypad'])
    report['typed'] = json.loads(page.run(steps['state']))
    page.run(steps['judge'])
    report['judged'] = json.loads(page.run(steps['state']))
    page.until("document.getElementById('PunkteL').textContent === %s ? 'ok' : null" % json.dumps(steps['points']))
    report['counted'] = True
    if shots:
        page.screenshot(os.path.join(shots, 'a11y-webkit-1024x768.png'))
    page.window.resize(390, 844)
    page.until("document.documentElement.classList.contains('gross') ? 'ok' : null")
    page.pump(0.3)
    report['phone'] = json.loads(page.run(steps['state']))
    report['phoneClipped'] = json.loads(page.run(steps['clipped']))
    if shots:
        page.screenshot(os.path.join(shots, 'a11y-webkit-390x844.png'))
    print(json.dumps(report))


if __name__ == '__main__':
    main()
