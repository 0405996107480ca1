// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Keeps a copy of the page for playing offline. Each build has a cache of
// its own, named by the folder and the content's hash, so a new version
// replaces the old one whole and a second class folder on the same server
// keeps its own. sw-files.js, written by scripts/build-web, names the build
// and its files; the browser compares it byte for byte when it looks for a
// new version. A room preset (messwirbel.DEF) is asked of the server first
// and kept for offline use.
'use strict';

importScripts('sw-files.js');

const Build = self.MesswirbelBuild;
const Scope = self.registration.scope;
// A blank cannot occur in a URL, so one folder's prefix never starts
// another's, not even of a folder inside it.
const Prefix = 'messwirbel ' + Scope + ' ';
const CacheName = Prefix + Build.version;
// Before the folder was in the name: such a cache is this folder's when it
// holds this folder's page.
const OldPrefix = 'messwirbel-';
// The room files a school may put beside the page: the preset of the
// selection and the lesson's settings (the class level).
const RoomFiles = ['messwirbel.DEF', 'unterricht'].map((file) => new URL(file, Scope).href);

const address = (file) => new URL(file, Scope).href;

// Past the browser's HTTP cache: a server that sends no Cache-Control lets
// it keep an old file for a while, and a new version's files may carry
// older dates than the ones they replace, so that even a conditional request
// would be answered "not modified".
const fresh = (file) => new Request(address(file), { cache: 'reload' });

async function isOwn(name) {
  if (name.startsWith(Prefix)) return true;
  if (!name.startsWith(OldPrefix)) return false;
  return !!(await (await caches.open(name)).match(Scope));
}

// This folder's caches of other versions.
async function olderCaches() {
  const names = (await caches.keys()).filter((name) => name !== CacheName);
  const own = await Promise.all(names.map(isOwn));
  return names.filter((name, n) => own[n]);
}

async function anyHolds(names, url) {
  for (const name of names) {
    if (await (await caches.open(name)).match(url)) return true;
  }
  return false;
}

// The worksheet page's files are kept in the new version too where the old
// one kept them, so that page still opens offline after an update. The
// preset comes from the server; unreachable, the old version's copy.
async function install() {
  const older = await olderCaches();
  const cache = await caches.open(CacheName);
  const later = await anyHolds(older, address('arbeitsblatt.html'));
  await cache.addAll(Build.files.concat(later ? Build.later : []).map(fresh));
  await Promise.all(RoomFiles.map((file) => keepRoomFile(cache, older, file)));
}

async function keepRoomFile(cache, older, file) {
  try {
    const response = await fetch(file, { cache: 'no-store' });
    if (response.status === 200) await cache.put(file, response);
  } catch (e) {
    for (const name of older) {
      const kept = await (await caches.open(name)).match(file);
      if (kept) return cache.put(file, kept);
    }
  }
  return undefined;
}

self.addEventListener('install', (event) => {
  event.waitUntil(install().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(olderCaches()
    .then((names) => Promise.all(names.map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The worksheet page asks for its files to be kept: on its first visit it
// was not yet served by this worker, so they passed it by. The answer says
// whether they were newly kept.
async function keepLater() {
  const cache = await caches.open(CacheName);
  const kept = await Promise.all(Build.later.map((file) => cache.match(address(file))));
  if (kept.every((hit) => !!hit)) return false;
  await cache.addAll(Build.later.map(fresh));
  return true;
}

self.addEventListener('message', (event) => {
  if (event.data !== 'keep-later' || event.origin !== self.location.origin) return;
  const reply = event.ports[0];
  event.waitUntil(keepLater()
    .then((added) => reply && reply.postMessage(added ? 'kept' : 'had'))
    .catch(() => reply && reply.postMessage('failed')));
});

// No room file is no fault: its absence is an empty answer, so the page's
// console shows no failed request on every start.
const noRoomFile = () => new Response(null, { status: 204 });

async function roomFile(event, file) {
  const cache = await caches.open(CacheName);
  try {
    const response = await fetch(file, { cache: 'no-store' });
    if (response.status === 200) {
      event.waitUntil(cache.put(file, response.clone()));
      return response;
    }
    if (response.status >= 400 && response.status < 500) {
      event.waitUntil(cache.delete(file));
      return noRoomFile();
    }
  } catch (e) {
    // offline: the kept copy below
  }
  return (await cache.match(file)) || noRoomFile();
}

// The game's own requests of ?seed=N and the like are the one page.
async function answer(event, url) {
  const cache = await caches.open(CacheName);
  const page = url.pathname.endsWith('/') || url.pathname.endsWith('/index.html');
  const hit = await cache.match(event.request, { ignoreSearch: page });
  if (hit) return hit;
  const response = await fetch(event.request);
  const later = Build.later.some((file) => url.pathname === new URL(file, Scope).pathname);
  if (later && response.ok) event.waitUntil(cache.put(event.request, response.clone()));
  return response;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(Scope)) return;
  const url = new URL(request.url);
  const room = RoomFiles.find((file) => url.origin + url.pathname === file);
  if (room) {
    event.respondWith(roomFile(event, room));
  } else {
    event.respondWith(answer(event, url));
  }
});
