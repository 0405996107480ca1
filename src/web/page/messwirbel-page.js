// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The page plays the role of the window: it reports the pupil's clicks and
// keys to the engine (messwirbel-engine.js, C++ compiled to WebAssembly) and
// shows the view the engine returns. No game rule lives here.
'use strict';

(function () {
  const StorageKey = 'messwirbel.DEF';
  const KeyboardKey = 'messwirbel.tastatur'; // the pupil's choice of the device's keyboard
  const DesignedWidth = 658;
  const DesignedHeight = 459;
  const DesignedTaskPx = 11; // the edit lines' font in the designed window
  const ReadableTaskPx = 16;
  const LargestScale = 2;
  const PadHeight = 100; // the keypad's row under the designed window
  // The pupil's card file of missed kinds, only with ?wiederholen=1; it
  // stays in this browser and is sent nowhere.
  const CardsKey = 'messwirbel-karteikasten';
  const returning = new URLSearchParams(location.search).get('wiederholen') === '1';
  const StepMilliseconds = 100; // the engine counts the points one step a tick
  const $ = (id) => document.getElementById(id);
  let api = null;
  let view = null;
  let counting = false;

  // A caption's "&x" underlines x and makes Alt+x press the button.
  function showCaption(element, caption) {
    element.replaceChildren();
    const at = caption.indexOf('&');
    if (at < 0 || at + 1 >= caption.length) {
      element.textContent = caption.replace('&', '');
      element.dataset.accel = '';
      return;
    }
    const u = document.createElement('u');
    u.textContent = caption[at + 1];
    element.append(caption.slice(0, at), u, caption.slice(at + 2));
    element.dataset.accel = caption[at + 1].toLowerCase();
  }

  function setText(id, text) {
    const element = $(id);
    // The designed two-line labels separate their lines by a carriage return.
    const shown = text.replace(/\r/g, '\n');
    if (element.textContent !== shown) element.textContent = shown;
  }

  // A letter-spaced text ("r i c h t i g !") is read as the word it spells.
  function setSpaced(id, text) {
    const element = $(id);
    if (element.dataset.shown === text) return;
    element.dataset.shown = text;
    if (!/^\S( \S)+$/.test(text)) {
      element.textContent = text;
      return;
    }
    const shown = document.createElement('span');
    shown.setAttribute('aria-hidden', 'true');
    shown.textContent = text;
    const spoken = document.createElement('span');
    spoken.className = 'sr';
    spoken.textContent = text.replace(/ /g, '');
    element.replaceChildren(shown, spoken);
  }

  // The view's own words for a screen reader: the verdict, the right answer
  // and the new points. A view without them announces nothing.
  function announce(v) {
    const text = typeof v.announce === 'string' ? v.announce : '';
    const region = $('ansage');
    if (text === region.dataset.said) return;
    region.dataset.said = text;
    region.textContent = text;
  }

  function buildFamilyBoxes(captions) {
    const box = $('GrAuswahlGB');
    captions.forEach((caption, f) => {
      const label = document.createElement('label');
      label.style.top = (18 + 33 * f) + 'px';
      const check = document.createElement('input');
      check.type = 'checkbox';
      check.id = 'FamilyCB' + f;
      check.addEventListener('change', () => act(() => api.tickFamily(f, check.checked ? 1 : 0)));
      const text = document.createElement('span');
      text.textContent = caption;
      label.append(check, text);
      box.append(label);
    });
  }

  function showUnitKeys(units) {
    const holder = $('units');
    if (holder.dataset.units === units.join('\n')) return;
    holder.dataset.units = units.join('\n');
    holder.replaceChildren(...units.map((unit) => {
      const key = document.createElement('button');
      key.type = 'button';
      key.dataset.key = unit;
      key.textContent = unit;
      return key;
    }));
    rovingKeys();
  }

  // The keypad is one Tab stop; the arrow keys move within it.
  function rovingKeys(focused) {
    const keys = [...document.querySelectorAll('#Tastatur button')];
    const current = focused || keys.find((key) => key.tabIndex === 0) || keys[0];
    for (const key of keys) key.tabIndex = key === current ? 0 : -1;
    return keys;
  }

  function onPadKey(event) {
    const keys = rovingKeys();
    const at = keys.indexOf(event.target);
    if (at < 0) return;
    const moves = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1, Home: -at, End: keys.length - 1 - at };
    if (!(event.key in moves)) return;
    event.preventDefault();
    const next = keys[Math.min(keys.length - 1, Math.max(0, at + moves[event.key]))];
    rovingKeys(next);
    next.focus();
  }

  function render(v) {
    view = v;
    $('Messwirbel').hidden = v.ended;
    $('Tastatur').hidden = v.ended;
    $('ended').hidden = !v.ended;
    setText('versionsL', v.versionsL);
    setText('wwwL', v.wwwL);
    $('TitelP').style.backgroundColor = v.TitelP;
    $('WidmungsP').hidden = !v.WidmungsP;
    $('ArbeitsP').hidden = !v.ArbeitsP;
    $('AuswahlP').hidden = !v.AuswahlP;
    setText('AufgabeTitelL', v.AufgabeTitelL);
    $('AufgabeE').value = v.AufgabeE;
    const input = $('EingabeE');
    if ('EingabeE' in v) input.value = v.EingabeE;
    input.readOnly = v.EingabeReadOnly;
    input.style.backgroundColor = v.EingabeColour;
    $('KontrollE').value = v.KontrollE;
    setText('SpieltypL', v.SpieltypL);
    setText('AuswahlL', v.AuswahlL);
    const hints = v.HinweisM.join('\n');
    if ($('HinweisM').dataset.shown !== hints) {
      $('HinweisM').value = hints;
      $('HinweisM').dataset.shown = hints;
      $('HinweisM').scrollTop = 0;
    }
    $('PunkteP').style.backgroundColor = v.PunkteP;
    setSpaced('KommentarL', v.KommentarL);
    setText('PunkteL', String(v.PunkteL));
    setText('ErfolgsL', v.ErfolgsL);
    $('ErfolgsL').style.color = v.ErfolgsColour;
    $('vicP').hidden = !v.vicP;
    setText('vic4L', v.vic4L);
    // In the large view a covering panel hides what it covers.
    const covered = { AufgabeP: v.vicP, PunkteP: v.vicP, HinweisM: v.vicP, unten: v.vicP || v.WidmungsP,
      ArbeitsP: v.WidmungsP, AuswahlP: v.WidmungsP, SteuerP: v.WidmungsP };
    for (const [id, on] of Object.entries(covered)) $(id).classList.toggle('covered', Boolean(on));
    showCaption($('SpieltypBB'), v.SpieltypBB);
    showCaption($('DezbruchBB'), v.DezbruchBB);
    if (!$('FamilyCB0')) buildFamilyBoxes(v.families);
    v.ticked.forEach((ticked, f) => { $('FamilyCB' + f).checked = ticked; });
    showCaption($('StartBB'), v.StartBB);
    $('StartBB').disabled = !v.StartEnabled;
    $('AuswahlOpenBB').disabled = !v.OpenEnabled;
    for (const button of document.querySelectorAll('#Messwirbel button')) {
      button.classList.toggle('default', button.id === v.default);
    }
    showUnitKeys(v.units);
    $('Tastatur').setAttribute('aria-disabled', String(input.readOnly || !v.ArbeitsP || v.vicP));
    if (v.focus === '-') {
      if (document.activeElement) document.activeElement.blur();
    } else if (v.focus) {
      $(v.focus).focus();
    }
    announce(v);
    if (v.message) window.alert(v.message);
    if (v.counting && !counting) {
      counting = true;
      setTimeout(countStep, StepMilliseconds);
    }
  }

  function countStep() {
    counting = false;
    act(() => api.tick());
  }

  function act(call) {
    call();
    render(JSON.parse(api.view()));
  }

  function save() {
    let stored = false;
    try {
      localStorage.setItem(StorageKey, api.saveText());
      stored = true;
    } catch (e) {
      stored = false; // storage switched off or full: the engine says so
    }
    api.saved(stored ? 1 : 0);
  }

  function storedCards() {
    try {
      return localStorage.getItem(CardsKey) || '';
    } catch (e) {
      return ''; // storage switched off: an empty card file
    }
  }

  function storeCards() {
    if (!returning) return;
    try {
      localStorage.setItem(CardsKey, api.cardsText());
    } catch (e) {
      // storage switched off or full: the returns of this session still come
    }
  }

  function typeKey(key) {
    const input = $('EingabeE');
    if (input.readOnly || !view || !view.ArbeitsP || view.vicP) return;
    const start = input.selectionStart ?? input.value.length;
    const end = input.selectionEnd ?? start;
    if (key === 'Backspace') {
      const from = start === end ? Math.max(0, start - 1) : start;
      input.setRangeText('', from, end, 'end');
    } else {
      input.setRangeText(key, start, end, 'end');
    }
  }

  function pressButton(id) {
    const button = $(id);
    if (button && !button.disabled && button.offsetParent !== null) button.click();
  }

  function onKey(event) {
    if (!view) return;
    // A keypad key or the keyboard switch is not in the designed window:
    // Enter there does what it does in the answer line.
    const active = document.activeElement;
    const extra = active && active.closest && active.closest('#unten');
    if (event.key === 'Enter' && !event.altKey && (extra || !(active instanceof HTMLButtonElement)) &&
        !(active instanceof HTMLTextAreaElement) && !(active instanceof HTMLAnchorElement) && view.default) {
      event.preventDefault();
      pressButton(view.default);
      return;
    }
    if (event.altKey && event.key.length === 1) {
      const letter = event.key.toLowerCase();
      for (const button of document.querySelectorAll('#Messwirbel button')) {
        if (button.dataset.accel === letter && !button.disabled && button.offsetParent !== null) {
          event.preventDefault();
          button.click();
          return;
        }
      }
    }
  }

  // The designed window, scaled, where its task text reads at 16 pixels or
  // more; below that the large view in one column (messwirbel.css).
  function fit() {
    const viewport = window.visualViewport;
    const width = document.documentElement.clientWidth || window.innerWidth;
    const height = viewport ? Math.min(window.innerHeight, viewport.height * viewport.scale) : window.innerHeight;
    const scale = Math.min(LargestScale, width / DesignedWidth, (height - PadHeight) / DesignedHeight);
    const large = scale * DesignedTaskPx < ReadableTaskPx;
    const root = document.documentElement;
    if (large !== root.classList.contains('gross')) placePad(large);
    root.classList.toggle('gross', large);
    const pad = $('unten');
    if (large) {
      $('Messwirbel').style.transform = '';
      $('stage').style.left = '';
      pad.style.top = pad.style.width = '';
      return;
    }
    $('Messwirbel').style.transform = 'scale(' + scale + ')';
    $('stage').style.left = Math.max(0, (width - DesignedWidth * scale) / 2) + 'px';
    pad.style.top = (DesignedHeight * scale) + 'px';
    pad.style.width = (DesignedWidth * scale) + 'px';
  }

  // In the column the keypad follows the answer lines in the Tab order too.
  function placePad(large) {
    const pad = $('unten');
    const focused = pad.contains(document.activeElement) ? document.activeElement : null;
    if (large) $('AufgabeP').after(pad);
    else $('Messwirbel').after(pad);
    if (focused) focused.focus();
  }

  // Where the keypad is, the answer line opens no keyboard of the device,
  // unless the pupil asks for it; a keyboard plugged in types all the same.
  function useDeviceKeyboard(on) {
    $('systemTastatur').checked = on;
    $('EingabeE').inputMode = on ? 'text' : 'none';
    try {
      if (on) localStorage.setItem(KeyboardKey, '1');
      else localStorage.removeItem(KeyboardKey);
    } catch (e) {
      // storage switched off: the choice lasts for this visit
    }
  }

  function deviceKeyboardChosen() {
    try {
      return localStorage.getItem(KeyboardKey) === '1';
    } catch (e) {
      return false;
    }
  }

  async function settingsFile() {
    try {
      const stored = localStorage.getItem(StorageKey);
      if (stored !== null) return { bytes: new TextEncoder().encode(stored), kind: 2 };
    } catch (e) {
      // storage switched off: as if nothing was saved
    }
    const preset = await window.MesswirbelOffline.preset();
    return preset ? { bytes: preset, kind: 1 } : { bytes: new Uint8Array(0), kind: 0 };
  }

  // The class level: "?stufe=5", else the room file "unterricht" beside the
  // page, as messwirbel.DEF is found.
  async function classLevel() {
    const given = new URLSearchParams(location.search).get('stufe');
    if (given !== null) return { query: given, room: '' };
    const room = await window.MesswirbelOffline.preset('unterricht');
    return { query: '', room: room ? new TextDecoder().decode(room) : '' };
  }

  function seed() {
    const given = new URLSearchParams(location.search).get('seed');
    if (given !== null && /^\d{1,15}$/.test(given)) return Number(given);
    const words = crypto.getRandomValues(new Uint32Array(2));
    return (words[0] & 0x1fffff) * 4294967296 + words[1];
  }

  function wire() {
    $('StartBB').addEventListener('click', () => act(() => {
      api.startClick($('EingabeE').value);
      storeCards();
    }));
    $('AuswahlOpenBB').addEventListener('click', () => act(() => api.open()));
    $('AuswahlCloseBB').addEventListener('click', () => act(() => api.close()));
    $('SpieltypBB').addEventListener('click', () => act(() => api.toggleType()));
    $('DezbruchBB').addEventListener('click', () => act(() => api.toggleKind()));
    $('AuswahlSaveBB').addEventListener('click', () => act(save));
    $('EndeBB').addEventListener('click', () => {
      act(() => api.end());
      window.close();
    });
    $('TitelL').addEventListener('click', () => act(() => api.dedication()));
    $('WidmungsM').addEventListener('click', () => act(() => api.dedication()));
    $('restart').addEventListener('click', () => location.reload());
    for (const button of document.querySelectorAll('[data-caption]')) showCaption(button, button.dataset.caption);
    // A key must not take the focus from the input line.
    $('Tastatur').addEventListener('pointerdown', (event) => event.preventDefault());
    $('Tastatur').addEventListener('click', (event) => {
      const key = event.target.closest('button[data-key]');
      if (!key) return;
      rovingKeys(key);
      typeKey(key.dataset.key);
    });
    $('Tastatur').addEventListener('keydown', onPadKey);
    $('systemTastatur').addEventListener('change', () => {
      useDeviceKeyboard($('systemTastatur').checked);
      if (!$('EingabeE').readOnly) $('EingabeE').focus();
    });
    document.addEventListener('keydown', onKey);
    window.addEventListener('resize', fit);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', fit);
  }

  async function main() {
    // The settings and the engine load side by side.
    const settingsLoad = settingsFile();
    const levelLoad = classLevel();
    const engine = await MesswirbelEngine();
    api = {
      view: engine.cwrap('mw_view', 'string', []),
      startClick: engine.cwrap('mw_start_click', null, ['string']),
      tick: engine.cwrap('mw_tick', null, []),
      open: engine.cwrap('mw_open', null, []),
      close: engine.cwrap('mw_close', null, []),
      toggleType: engine.cwrap('mw_toggle_type', null, []),
      toggleKind: engine.cwrap('mw_toggle_kind', null, []),
      tickFamily: engine.cwrap('mw_tick_family', null, ['number', 'number']),
      saveText: engine.cwrap('mw_save_text', 'string', []),
      saved: engine.cwrap('mw_saved', null, ['number']),
      dedication: engine.cwrap('mw_dedication', null, []),
      end: engine.cwrap('mw_end', null, []),
      cardsText: engine.cwrap('mw_cards_text', 'string', []),
    };
    const level = await levelLoad;
    const shownLevel = JSON.parse(engine.ccall('mw_class_level', 'string', ['string', 'string'],
      [level.query, level.room]));
    if (shownLevel.fault !== '') window.alert(shownLevel.fault);
    if (shownLevel.caption !== '') document.title = 'Messwirbel – ' + shownLevel.caption;
    const settings = await settingsLoad;
    const at = engine._malloc(settings.bytes.length + 1);
    engine.HEAPU8.set(settings.bytes, at);
    engine.ccall('mw_start', null, ['number', 'number', 'number', 'number'],
      [at, settings.bytes.length, settings.kind, seed()]);
    engine._free(at);
    if (returning) engine.ccall('mw_returning', null, ['string'], [storedCards()]);
    setText('WidmungsM', engine.ccall('mw_dedication_text', 'string', [], []));
    wire();
    useDeviceKeyboard(deviceKeyboardChosen());
    fit();
    // Shown before the first view, so that its focus can land.
    $('Messwirbel').classList.remove('loading');
    render(JSON.parse(api.view()));
    document.body.dataset.readyMs = String(Math.round(performance.now()));
    document.body.dataset.ready = 'true';
  }

  main().catch(window.MesswirbelOffline.failed);
})();
