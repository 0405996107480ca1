// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Keeps a copy of the page for playing offline. Each build has a cache of
// its own, named by the content's hash, so a new version replaces the old
// one whole. Only this origin's requests are answered; a room preset
// (messwirbel.DEF) is asked of the server first and kept for offline use.
'use strict';

const Version = '@VERSION@';
const Files = [@FILES@];
// Kept when first asked for: the worksheet page's files, which the game
// never needs.
const Later = [@LATER@];
const Prefix = 'messwirbel-';
const CacheName = Prefix + Version;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CacheName).then((cache) => cache.addAll(Files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith(Prefix) && name !== CacheName).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The worksheet page asks for its files to be kept: on its first visit it
// was not yet served by this worker, so they passed it by.
self.addEventListener('message', (event) => {
  if (event.data === 'keep-later' && event.origin === self.location.origin) {
    event.waitUntil(caches.open(CacheName).then((cache) => cache.addAll(Later)));
  }
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (url.pathname.endsWith('/messwirbel.DEF')) {
    event.respondWith(fetch(request).then((response) => {
      const copy = response.clone();
      caches.open(CacheName).then((cache) => (response.ok ? cache.put(request, copy) : cache.delete(request)));
      return response;
    }).catch(() => caches.match(request).then((hit) => hit || new Response('', { status: 404 }))));
    return;
  }
  const later = Later.some((file) => url.pathname.endsWith('/' + file));
  event.respondWith(caches.match(request, { ignoreSearch: url.pathname.endsWith('/') || url.pathname.endsWith('/index.html') })
    .then((hit) => hit || fetch(request).then((response) => {
      if (later && response.ok) {
        const copy = response.clone();
        caches.open(CacheName).then((cache) => cache.put(request, copy));
      }
      return response;
    })));
});
