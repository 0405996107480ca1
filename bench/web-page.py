#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Messwirbel-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""Figures for the web page, not a test: the bytes a first visit moves
(counted at the server, service worker's copy included; and what a server
that compresses would send) and the time from navigation to a playable
page, over RUNS fresh browser profiles, beside the time a bare page from
the same server takes to load in the same run (the limit: twice that).

Usage: bench/web-page.py [SITE_DIR]   (default build/web/messwirbel)
"""

import gzip
import os
import shutil
import tempfile
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'web'))
import browser_test  # noqa: E402  (the same server and browser as the tests)


class CountingHandler(browser_test._QuietHandler):
    sent = []  # (path, bytes) of every answer

    def copyfile(self, source, outputfile):
        data = source.read()
        outputfile.write(data)
        CountingHandler.sent.append((self.path, data))


def main():
    built = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else 'build/web/messwirbel')
    runs = int(os.environ.get('RUNS', '5'))
    # The site with a bare page beside it: the floor any page of this server has.
    site = tempfile.mkdtemp(prefix='messwirbel-bench-')
    shutil.copytree(built, site, dirs_exist_ok=True)
    with open(os.path.join(site, 'bare.html'), 'w', encoding='utf-8') as bare_page:
        bare_page.write('<!DOCTYPE html><html lang="de"><title>bare</title><p>bare</p></html>\n')
    ready, again, moved, compressed, bare = [], [], [], [], []
    for _ in range(runs):
        CountingHandler.sent = []
        server = browser_test.Server(site)
        server.httpd.RequestHandlerClass = lambda *a, **k: CountingHandler(*a, directory=site, **k)
        browser = browser_test.Browser()
        try:
            browser.driver.get(server.url + 'bare.html')
            bare.append(browser.driver.execute_script(
                'return performance.getEntriesByType("navigation")[0].loadEventEnd'))
            browser.driver.execute_script('localStorage.clear()')
            CountingHandler.sent = []
            browser.open(server.url)
            ready.append(int(browser.driver.execute_script('return document.body.dataset.readyMs')))
            # The service worker's copy of the files comes in as well.
            browser.driver.execute_async_script(
                'const done = arguments[0]; navigator.serviceWorker.ready.then(() => done())')
            time.sleep(0.5)
            moved_first = list(CountingHandler.sent)
            # A later visit: the service worker answers.
            browser.open(server.url)
            again.append(int(browser.driver.execute_script('return document.body.dataset.readyMs')))
            CountingHandler.sent = moved_first
        finally:
            browser.quit()
            server.stop()
        moved.append(sum(len(data) for _, data in CountingHandler.sent))
        compressed.append(sum(len(gzip.compress(data, 6)) for _, data in CountingHandler.sent))
    print('Web page, %d fresh profiles in headless Chromium, served from 127.0.0.1; load average %s:'
          % (runs, ' '.join(open('/proc/loadavg').read().split()[:3])))
    print('| figure | median | worst | limit |')
    print('|---|---|---|---|')
    print('| ready after navigation | %d ms | %d ms | 500 ms |' % (statistics.median(ready), max(ready)))
    print('| ready on a later visit (offline copy) | %d ms | %d ms | |' % (statistics.median(again), max(again)))
    print('| a bare page, loaded | %d ms | %d ms | |' % (statistics.median(bare), max(bare)))
    print('| ready / bare page (medians) | %.2f | | 2 |' % (statistics.median(ready) / max(1, statistics.median(bare))))
    print('| first visit, bytes moved | %.1f kB | %.1f kB | 200 kB |'
          % (statistics.median(moved) / 1000, max(moved) / 1000))
    print('| the same, gzip-compressed | %.1f kB | %.1f kB | |'
          % (statistics.median(compressed) / 1000, max(compressed) / 1000))
    print('files: ' + ', '.join('%s %d' % (path, len(data)) for path, data in CountingHandler.sent))
    shutil.rmtree(site, ignore_errors=True)


if __name__ == '__main__':
    main()
