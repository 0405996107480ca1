// SPDX-FileCopyrightText: 2026 Messwirbel-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The worksheet form and its print view. The engine reads the form and lays
// out every page; this script only hands it the fields as typed and places
// the texts it returns, in millimetres on A4, narrowed as the desktop
// painter narrows a text that would pass its right limit.
'use strict';

(function () {
  const Svg = 'http://www.w3.org/2000/svg';
  let api = null;
  let sheet = null;

  const $ = (id) => document.getElementById(id);

  function options(select, first, from, to, special) {
    select.replaceChildren();
    const add = (value, text) => {
      const option = document.createElement('option');
      option.value = String(value);
      option.textContent = text;
      select.append(option);
    };
    add(first, special);
    for (let n = from; n <= to; n += 1) add(n, String(n));
  }

  // The form's captions and bounds come from the engine once.
  function buildForm(reply) {
    const box = $('familien');
    reply.families.forEach((caption, f) => {
      const label = document.createElement('label');
      const input = document.createElement('input');
      input.type = 'checkbox';
      input.id = 'familie' + f;
      input.setAttribute('aria-label', caption.replace(/ \(.*\)$/, ''));
      label.append(input, ' ' + caption);
      box.append(label);
    });
    const b = reply.bounds;
    Object.assign($('anzahl'), { min: b.minTasks, max: b.maxTasks });
    Object.assign($('gruppen'), { min: 1, max: b.maxGroups });
    $('ueberschrift').maxLength = b.maxHeading;
    options($('stellen'), 0, b.leastDigits, b.mostDigits, 'wie im Spiel');
    options($('nachkomma'), -1, 0, b.mostDecimals, 'wie im Spiel');
    $('klassenstufe').replaceChildren(...reply.levels.map((name, n) => {
      const option = document.createElement('option');
      option.value = String(n);
      option.textContent = name;
      return option;
    }));
  }

  // The fields as the engine read them; a field being typed in keeps its text.
  function showChoices(reply) {
    reply.ticked.forEach((on, f) => { $('familie' + f).checked = on; });
    $(reply.split ? 'zerlegen' : 'verbinden').checked = true;
    $(reply.decimal ? 'komma' : 'natuerlich').checked = true;
    const typing = document.activeElement;
    if (typing !== $('anzahl')) $('anzahl').value = reply.count;
    if (typing !== $('gruppen')) $('gruppen').value = reply.groups;
    $('stellen').value = String(reply.digits);
    $('nachkomma').value = String(reply.decimals);
    $('klassenstufe').value = String(reply.level);
    $('ueberschrift').placeholder = reply.placeholder;
  }

  function fields() {
    let families = '';
    for (let f = 0; $('familie' + f); f += 1) families += $('familie' + f).checked ? '+' : '-';
    const whole = (id) => { const n = parseInt($(id).value, 10); return Number.isFinite(n) ? n : 0; };
    return [families, $('zerlegen').checked ? 1 : 0, $('komma').checked ? 1 : 0, whole('anzahl'),
      whole('gruppen'), $('ueberschrift').value, $('nummer').value, $('einheiten').value,
      whole('stellen'), whole('nachkomma'), whole('klassenstufe')];
  }

  function element(name, attributes) {
    const e = document.createElementNS(Svg, name);
    for (const [key, value] of Object.entries(attributes)) e.setAttribute(key, String(value));
    return e;
  }

  // An item's text at its baseline, in its style's font.
  function textOf(item) {
    const text = element('text', {
      x: item.x, y: item.y, 'font-size': item.size, 'font-weight': item.bold ? 700 : 400,
      'text-anchor': item.align === 'right' ? 'end' : 'start',
    });
    text.textContent = item.text;
    text.dataset.style = item.style;
    return text;
  }

  // Narrowed in whole tenths of a millimetre as the painter does, then the
  // writing line behind the text. All texts are placed before any is
  // measured, so the page is laid out once, not once a text.
  function finish(svg, item, text, rules) {
    let width = text.getComputedTextLength();
    if (item.limit > 0 && width > item.limit - item.x && width > 0) {
      const tenths = Math.max(1, Math.floor(item.size * 10 * (item.limit - item.x) / width));
      text.setAttribute('font-size', tenths / 10);
      width = text.getComputedTextLength();
    }
    if (item.rule > 0) {
      const left = item.align === 'right' ? item.x - width : item.x;
      const start = left + width + rules.gap;
      if (item.rule > start) {
        svg.append(element('line', {
          x1: start, y1: item.y + rules.drop, x2: item.rule, y2: item.y + rules.drop,
          stroke: rules.colour, 'stroke-width': rules.width,
        }));
      }
    }
  }

  function render(reply) {
    sheet = reply;
    showChoices(reply);
    $('hinweis').textContent = reply.note;
    $('hinweis').hidden = reply.note === '';
    const tasks = reply.pages.filter((p) => p.part === 'tasks').length;
    const placed = [];
    const svgs = reply.pages.map((page, n) => {
      const svg = element('svg', { viewBox: '0 0 ' + reply.width + ' ' + reply.height, class: 'blatt ' + page.part });
      if (n === tasks - 1) svg.classList.add('last-task');
      svg.setAttribute('aria-label', 'Seite ' + (n + 1));
      for (const item of page.items) {
        const text = textOf(item);
        svg.append(text);
        placed.push([svg, item, text]);
      }
      return svg;
    });
    $('vorschau').replaceChildren(...svgs);
    for (const [svg, item, text] of placed) finish(svg, item, text, reply.rules);
    $('seitenzahl').textContent = reply.pages.length === 0 ? ''
      : reply.pages.length + ' Seiten (Lösungen ab Seite ' + (tasks + 1) + ')';
    $('drucken').disabled = reply.pages.length === 0;
    $('loesungenDrucken').disabled = reply.pages.length === 0;
    document.title = reply.file;
    document.body.dataset.ready = 'true';
  }

  // A class set of 40 tasks takes the engine a few tenths of a second in the
  // browser: typing waits for a pause, a click is answered at once, and the
  // same fields are not laid out twice.
  let shownFields = '';
  let pause = 0;
  function update() {
    clearTimeout(pause);
    const now = fields();
    const key = JSON.stringify(now);
    if (key !== shownFields) {
      shownFields = key;
      render(JSON.parse(api.sheet(...now)));
    }
    document.body.dataset.ready = 'true';
  }

  function typed() {
    document.body.dataset.ready = 'false';
    clearTimeout(pause);
    pause = setTimeout(update, 150);
  }

  // The desktop program writes the key into a file of its own when asked;
  // here it is printed (or saved as PDF) on its own.
  function print(part) {
    document.body.classList.toggle('nur-aufgaben', part === 'tasks');
    document.body.classList.toggle('nur-loesungen', part === 'key');
    const title = document.title;
    document.title = part === 'key' ? sheet.keyFile : sheet.file;
    window.print();
    document.title = title;
    document.body.classList.remove('nur-aufgaben', 'nur-loesungen');
  }

  function wire() {
    const form = $('arbeitsblattFenster');
    form.addEventListener('input', (event) => (event.target.type === 'text' || event.target.type === 'search' ||
      event.target.type === 'number' ? typed() : update()));
    form.addEventListener('change', update);
    form.addEventListener('submit', (event) => event.preventDefault());
    $('neueNummer').addEventListener('click', () => { $('nummer').value = String(api.newNumber()); update(); });
    $('loesungenApart').addEventListener('change', () => { $('loesungenDrucken').hidden = !$('loesungenApart').checked; });
    $('drucken').addEventListener('click', () => print($('loesungenApart').checked ? 'tasks' : 'all'));
    $('loesungenDrucken').addEventListener('click', () => print('key'));
  }

  async function main() {
    const engine = await MesswirbelSheet();
    api = {
      sheet: engine.cwrap('mw_sheet', 'string', ['string', 'number', 'number', 'number', 'number',
        'string', 'string', 'string', 'number', 'number', 'number']),
      newNumber: engine.cwrap('mw_sheet_number', 'number', []),
    };
    const first = JSON.parse(engine.ccall('mw_sheet_defaults', 'string', [], []));
    buildForm(first);
    $('nummer').value = String(first.number);
    wire();
    // Texts are measured for narrowing: the page's font first.
    await Promise.all([document.fonts.load('10px "MW Blatt"'), document.fonts.load('700 10px "MW Blatt"')])
      .catch(() => {});
    render(first);
    shownFields = JSON.stringify(fields());
  }

  main().catch(window.MesswirbelOffline.failed);
}());
