// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The offline copy as the page sees it: registers the service worker (sw.js),
// says when the page is ready without internet and when a new version has
// arrived, asks for the room preset through the worker, and puts a German
// sentence where the game would stay an empty page: opened as a file, or
// its module not loaded. Loaded before the page's own script.
'use strict';

window.MesswirbelOffline = (function () {
  const Texts = {
    ready: 'Bereit für die Nutzung ohne Internet',
    update: 'Neue Version – neu laden',
    failed: 'Messwirbel konnte nicht geladen werden. Bitte die Seite neu laden. Hilft das nicht, ' +
      'fehlt auf dem Server eine Datei aus dem Ordner „messwirbel“ oder der Browser ist zu alt.',
    file: 'Messwirbel läuft im Browser nur, wenn die Seite von einem Webserver kommt, nicht als ' +
      'Datei vom eigenen Rechner. Bitte die Internet-Adresse öffnen, die die Schule nennt. Auf ' +
      'einem Windows- oder Linux-Rechner lässt sich stattdessen das Programm Messwirbel installieren.',
  };
  // The worksheet page says so on its script tag: its files are kept apart.
  const keepsLater = document.currentScript && document.currentScript.hasAttribute('data-later');
  // The first visit waits this long at most for the worker before asking
  // the server for the preset itself.
  const WorkerWaitMilliseconds = 10000;
  const NoticeMilliseconds = 8000;
  const hadController = 'serviceWorker' in navigator && !!navigator.serviceWorker.controller;

  // One live region from the start, so that a screen reader reads what
  // appears in it; a later notice replaces an earlier one.
  let box = null;
  let shown = 0;
  function notice(text, action) {
    if (!box) {
      box = document.createElement('div');
      box.id = 'offlineHinweis';
      box.setAttribute('role', 'status');
      box.hidden = true;
      box.addEventListener('click', () => { if (!box.querySelector('button')) box.hidden = true; });
      document.body.prepend(box);
    }
    if (text === null) return;
    const which = ++shown;
    box.hidden = false;
    if (action) {
      const button = document.createElement('button');
      button.type = 'button';
      button.id = 'neuLaden';
      button.textContent = text;
      button.addEventListener('click', action);
      box.replaceChildren(button);
    } else {
      // Said once; a tap or a while takes it away from the window's title.
      box.textContent = text;
      setTimeout(() => { if (shown === which) box.hidden = true; }, NoticeMilliseconds);
    }
  }

  // Instead of the page: a sentence that says what to do.
  function instead(text) {
    let box = document.getElementById('ladeHinweis');
    if (!box) {
      box = document.createElement('div');
      box.id = 'ladeHinweis';
      box.setAttribute('role', 'alert');
      for (const child of document.body.children) child.hidden = true;
      document.body.append(box);
    }
    box.textContent = text;
    document.body.dataset.failed = 'true';
  }

  const fromFile = location.protocol === 'file:';

  function failed(error) {
    if (error) console.error(error);
    instead(fromFile ? Texts.file : Texts.failed);
  }

  // Resolves true once a worker answers the page's requests, false when none
  // will: no worker in this browser, its install failed, or it took too long.
  function control(registration) {
    if (navigator.serviceWorker.controller) return Promise.resolve(true);
    const coming = registration.installing || registration.waiting;
    // A forced reload passes the worker by until the next visit.
    if (!coming) return Promise.resolve(false);
    return new Promise((resolve) => {
      navigator.serviceWorker.addEventListener('controllerchange', () => resolve(true), { once: true });
      coming.addEventListener('statechange', () => {
        if (coming.state === 'redundant') resolve(false);
      });
      setTimeout(() => resolve(false), WorkerWaitMilliseconds);
    });
  }

  // The worksheet page's files, kept once asked for; said when newly kept.
  function keepLater(registration) {
    const channel = new MessageChannel();
    channel.port1.onmessage = (event) => {
      if (event.data === 'kept') notice(Texts.ready);
    };
    registration.active.postMessage('keep-later', [channel.port2]);
  }

  // The browser's own look for a new worker asks the server "modified since
  // the copy I have?"; a server without Cache-Control, given a new version
  // whose files are dated older than the old ones, answers "no", and the
  // browser compares its old copy. Fetched afresh first, the copy is the
  // new one.
  function lookForUpdate(registration) {
    if (!registration.active) return;
    Promise.all(['sw.js', 'sw-files.js'].map((file) => fetch(file, { cache: 'reload' })))
      .then(() => registration.update())
      .catch(() => {}); // offline: the kept version plays
  }

  function register() {
    if (!('serviceWorker' in navigator)) return Promise.resolve(false);
    // sw.js and sw-files.js are checked with the server at every visit, the
    // imported file too, not only once a day.
    const registered = navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' });
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (hadController) {
        notice(Texts.update, () => location.reload());
      } else if (!keepsLater) {
        notice(Texts.ready);
      }
    });
    if (keepsLater) {
      navigator.serviceWorker.ready.then(keepLater).catch(() => {});
    }
    registered.then(lookForUpdate, () => {});
    return registered.then(control, () => false);
  }

  let controlled = Promise.resolve(false);
  if (fromFile) {
    // Scripts and the module cannot be fetched from a file: say how instead.
    document.addEventListener('DOMContentLoaded', () => instead(Texts.file));
  } else {
    notice(null);
    controlled = register();
  }

  // The room preset beside the page (or another room file: "unterricht"),
  // or null. Asked through the worker,
  // also on the first visit, so that it is kept for offline use and its
  // absence comes back as an empty answer rather than a failed request.
  async function preset(file = 'messwirbel.DEF') {
    if (fromFile) return null;
    await controlled;
    try {
      const response = await fetch(file, { cache: 'no-cache' });
      return response.status === 200 ? new Uint8Array(await response.arrayBuffer()) : null;
    } catch (e) {
      return null;
    }
  }

  return { preset, failed };
}());
