// The user's work kept on the page, in Chromium and in Firefox ESR
// (KITCHENPLAN_BROWSER): the address that follows the grid (awkward texts
// through a new tab, a reload and a changed fragment; links that are not
// ones), and, in Chromium, the site offline and installable through its
// service worker, a new version replacing the old. Run by
// tests/web/page_check.sh.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { AxePuppeteer } = require('@axe-core/puppeteer');
const { open } = require('./browser.js');

const SITE = process.env.KITCHENPLAN_SITE;
const BROWSER = process.env.KITCHENPLAN_BROWSER || 'chromium';
const SHOTS = process.env.KITCHENPLAN_SCREENSHOTS;
const WIDE = { width: 1366, height: 768 };
const PHONE =
  BROWSER === 'chromium' ? { width: 390, height: 844, isMobile: true, hasTouch: true } : { width: 390, height: 844 };
const WORKED = ['61', '85', '32', '0', '60', '51', '0', '37'];
const ZEROS = Array(8).fill('0');
// 15 and 12.5, with the separator of the browser's locale (Firefox's
// profile may keep its own).
const assertProgramPrices = (prices, what) => assert.match(`${prices.a} ${prices.b}`, /^15 12[,.]5$/, what);

let browser;

before(async () => {
  browser = await open(SITE, BROWSER);
});

after(async () => {
  if (browser) await browser.close();
});

const shot = async (page, name) => {
  if (SHOTS) await page.screenshot({ path: path.join(SHOTS, `${BROWSER}-${name}.png`), fullPage: true });
};

// A field's text replaced by typing, as after selecting it all (Firefox's
// driver selects nothing by a triple click).
async function retype(page, selector, text) {
  await page.focus(selector);
  await page.$eval(selector, (field) => field.select());
  await page.keyboard.type(text);
}

// What the page holds as typed, and what it says of the address.
const stateOf = (page) => page.evaluate(() => window.kitchenplan.state());
const messageOf = (page) => page.$eval('#page-message', (n) => n.textContent);

// Waits until the address has been written for the last change.
async function settledHash(page) {
  await page.waitForFunction(async () => {
    const { writeAddress } = await import('./address.js');
    return location.hash === `#${await writeAddress(window.kitchenplan.state())}`;
  });
  return page.evaluate(() => location.hash);
}

// Cells no plain link would keep: separators of the address itself, of a
// spreadsheet's rows and columns, escapes, Cyrillic, a pair of surrogates,
// markup, and a long cell.
const AWKWARD = [
  ['61\t85', 'a\nb\r\nc', 'Кухни «А» — ёж', '#1 & 2 = 3', '100% %E0%A4%A %', '', ' +,;?/ ', '😀'],
  [
    'x'.repeat(10000),
    'Штамповка'.repeat(1200),
    '<img src=x onerror="window.injected=1">',
    '0',
    '%00\u0000',
    "'()!*~",
    '\t\n',
    '60',
  ],
];

test('the address holds the grid, prices and settings as typed: a new tab and a reload show them again', async () => {
  for (const cells of AWKWARD) {
    const page = await browser.newPage('ru-RU', WIDE);
    const before = await page.evaluate(() => history.length);
    await page.evaluate((texts) => window.kitchenplan.answer(texts), cells);
    await page.keyboard.press('Escape');
    // The fields typed into, as a user would.
    for (const [field, text] of [
      ['#price-a', '18'],
      ['#price-b', '11,40'],
      ['#expand', '25'],
    ]) {
      await retype(page, field, text);
    }
    await page.select('#curve-entry', '5');
    await retype(page, '#curve-from', '10');
    const typed = await stateOf(page);
    assert.deepEqual(typed.cells, cells);
    const hash = await settledHash(page);
    assert.equal(await page.evaluate(() => history.length), before, 'typing adds no entries to the history');
    assert.doesNotMatch(hash, /[\s<>"]/, 'the fragment is percent-encoded');
    // A long grid's link goes compressed.
    if (cells[0].length > 1000) assert.match(hash, /^#z=[\w-]{10,2000}$/);

    // A new tab: a link sent to a colleague.
    const other = await browser.newPage('ru-RU', WIDE, { url: `${browser.url}${hash}` });
    assert.deepEqual(await stateOf(other), typed);
    assert.equal(await messageOf(other), '');
    // What the core made of it: the same as where it was typed.
    const summary = (p) => p.evaluate(() => window.kitchenplan.document().report.headline);
    assert.equal(await summary(other), await summary(page));
    await other.close();

    // A reload of the same tab.
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
    assert.deepEqual(await stateOf(page), typed);
    assert.equal(await page.evaluate(() => window.injected), undefined, 'nothing of a cell is run');
    assert.deepEqual(page.errors, []);
    await page.close();
  }
});

test('the bare address starts at zeros and the program prices; a changed fragment fills the page as if typed', async () => {
  const page = await browser.newPage('ru-RU', WIDE);
  const bare = await stateOf(page);
  assert.deepEqual(bare.cells, ZEROS);
  assertProgramPrices(bare.prices);
  assert.equal(await page.evaluate(() => location.hash), '', 'loading writes nothing into a bare address');

  // A link followed in the same tab (or the fragment edited by hand).
  await page.evaluate(() => {
    location.hash = '#c=61,85,32,0,60,51,0,37&a=18&b=11%2C40';
  });
  await page.waitForFunction(() => window.kitchenplan.state().cells[0] === '61');
  const state = await stateOf(page);
  assert.deepEqual(state.cells, WORKED);
  assert.deepEqual(state.prices, { a: '18', b: '11,40' });
  // Nothing is run: no box opens.
  assert.equal(await page.$eval('#box', (box) => box.open), false);
  // Back to the bare address: the bare page.
  await page.evaluate(() => {
    location.hash = '';
  });
  await page.waitForFunction(() => window.kitchenplan.state().cells[0] === '0');
  assertProgramPrices((await stateOf(page)).prices);
  await page.close();
});

// Links that are not ones: the page starts as the bare address would and
// says so, with the bad part as plain text.
const MALFORMED = [
  ['c=1,2,3', /ячеек 3/],
  ['c=%E0%A4%A,0,0,0,0,0,0,0', /ячейка 1: неверная кодировка/],
  ['%3Cimg%20src%3Dx%20onerror%3Dwindow.injected%3D1%3E', /«<img src=x onerror=window.injected=1>»/],
  ['a=18&b=11', /нет ячеек/],
  ['c=0,0,0,0,0,0,0,0&c=1,1,1,1,1,1,1,1', /дважды/],
  ['c=0,0,0,0,0,0,0,0&a=18', /одна из двух цен/],
  ['c=0,0,0,0,0,0,0,0&k=9', /кривой/],
  ['hello', /не «имя=значение»/],
  ['z=AAAA', /сжатая ссылка повреждена/],
  ['z=#!', /сжатая ссылка повреждена/],
];

test('a malformed address: the bare page, and a message saying what is wrong', async () => {
  for (const [fragment, reason] of MALFORMED) {
    const page = await browser.newPage('ru-RU', WIDE, { url: `${browser.url}#${fragment}` });
    const state = await stateOf(page);
    assert.deepEqual(state.cells, ZEROS, fragment);
    assertProgramPrices(state.prices, fragment);
    const message = await messageOf(page);
    assert.match(message, /^Адрес страницы не прочитан/, fragment);
    assert.match(message, reason, fragment);
    assert.equal(await page.evaluate(() => document.querySelectorAll('img').length), 0, fragment);
    assert.equal(await page.evaluate(() => window.injected), undefined, fragment);
    assert.deepEqual(page.errors, [], fragment);
    if (fragment === 'c=1,2,3') {
      await shot(page, 'address-refused-wide');
      const results = await new AxePuppeteer(page).withTags(['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa']).analyze();
      assert.deepEqual(
        results.violations.map((v) => v.id),
        [],
      );
    }
    // The next key takes the message away and writes a good address.
    await page.click('#grid input[data-cell="0"]');
    await page.keyboard.type('7');
    assert.equal(await messageOf(page), '');
    assert.match(await settledHash(page), /^#c=7,0,0,0,0,0,0,0&/);
    await page.close();
  }
  // The same on a phone, for its screenshot.
  const phone = await browser.newPage('ru-RU', PHONE, { url: `${browser.url}#c=1,2,3` });
  await shot(phone, 'address-refused-phone');
  await phone.close();
});

// --- Scenario files ------------------------------------------------------------------

// Records what "Сохранить сценарий" downloads: the file's name and text.
async function watchDownloads(page) {
  await page.evaluate(() => {
    window.downloads = [];
    const click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () {
      if (this.download) {
        const { download, href } = this;
        window.downloads.push(fetch(href).then((r) => r.text()).then((text) => ({ name: download, text })));
        return undefined;
      }
      return click.call(this);
    };
  });
}
// The downloads so far, once there are `count` (a key may be dispatched
// after the driver's press has returned).
async function downloaded(page, count = 1) {
  await page.waitForFunction((n) => window.downloads.length >= n, { timeout: 5000 }, count).catch(async (error) => {
    throw new Error(`${error.message}; the page says «${await messageOf(page)}», errors ${page.errors}`);
  });
  return page.evaluate(() => Promise.all(window.downloads));
}

// A file dropped on the page, as from a file manager.
async function drop(page, name, bytes) {
  await page.evaluate(
    (fileName, data) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([new Uint8Array(data)], fileName));
      for (const type of ['dragenter', 'dragover', 'drop'])
        document.querySelector('#grid').dispatchEvent(new DragEvent(type, { bubbles: true, cancelable: true, dataTransfer: transfer }));
    },
    name,
    [...bytes],
  );
}

async function typeState(page, cells) {
  await page.evaluate((texts) => window.kitchenplan.answer(texts), cells);
  await page.keyboard.press('Escape');
  await retype(page, '#price-a', '18');
  await retype(page, '#price-b', '11,40');
}

test('a scenario saved and opened again, by the keyboard, the picker and a drop: the same grid, prices and settings, nothing run', async () => {
  const page = await browser.newPage('ru-RU', WIDE);
  await watchDownloads(page);
  const cells = AWKWARD[0];
  await typeState(page, cells);
  await page.select('#curve-entry', '6');
  const typed = await stateOf(page);
  await page.focus('#scenario-save');
  await page.keyboard.press('Enter');
  const [file] = await downloaded(page);
  assert.equal(file.name, 'сценарий.kitchenplan');
  const saved = JSON.parse(file.text);
  assert.equal(saved.kitchenplan, 1);
  assert.deepEqual(saved.cells, cells);
  assert.deepEqual(saved.prices, { a: '18', b: '11,40' });
  await page.close();

  const ways = [
    ['a drop', (p, bytes) => drop(p, 'март.kitchenplan', bytes)],
    // The picker, from the keyboard: Enter on the button asks for the file
    // input's chooser (kept closed here), and the file is given to the input.
    [
      'the picker',
      async (p, bytes) => {
        const where = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'kitchenplan-')), 'март.kitchenplan');
        fs.writeFileSync(where, bytes);
        await p.evaluate(() => {
          window.chooserAsked = false;
          document.querySelector('#scenario-file').addEventListener('click', (event) => {
            window.chooserAsked = true;
            event.preventDefault();
          });
        });
        await p.focus('#scenario-open');
        await p.keyboard.press('Enter');
        await p.waitForFunction(() => window.chooserAsked);
        const input = await p.$('#scenario-file');
        await input.uploadFile(where);
      },
    ],
  ].filter(Boolean);
  for (const [way, openFile] of ways) {
    const other = await browser.newPage('ru-RU', WIDE);
    await watchDownloads(other);
    await openFile(other, Buffer.from(file.text));
    await other.waitForFunction(() => window.kitchenplan.state().cells[0] !== '0');
    assert.deepEqual(await stateOf(other), typed, way);
    assert.equal(await messageOf(other), 'Открыт сценарий: март.kitchenplan', way);
    assert.equal(await other.$eval('#box', (box) => box.open), false, `${way}: nothing is run`);
    // The address follows the opened grid.
    await settledHash(other);
    // Saved again: the same file, under the name it was opened by.
    await other.click('#scenario-save');
    const [again] = await downloaded(other);
    assert.deepEqual(again, { name: 'март.kitchenplan', text: file.text }, way);
    assert.deepEqual(other.errors, [], way);
    await other.close();
  }
});

test("a scenario's name and note title the analysis and its copy, and are saved again", async () => {
  const page = await browser.newPage('ru-RU', WIDE);
  await watchDownloads(page);
  const file = { kitchenplan: 1, name: 'Март', note: 'пресс в ремонте', cells: WORKED };
  await drop(page, 'март.kitchenplan', Buffer.from(JSON.stringify(file)));
  await page.waitForFunction(() => window.kitchenplan.state().cells[0] === '61');
  const doc = await page.evaluate(() => window.kitchenplan.document());
  assert.equal(doc.report.title, 'Март');
  assert.equal(doc.report.note, 'пресс в ремонте');
  assert.match(doc.text, /^Март\n.*\nпресс в ремонте\n/s);
  // And the page shows them: the name as the analysis's heading, the note
  // under the headline.
  await page.waitForFunction(() => document.querySelector('#analysis-title').textContent === 'Март');
  assert.equal(await page.$eval('#summary-body p:nth-child(2)', (n) => n.textContent), 'пресс в ремонте');
  await page.click('#scenario-save');
  const [saved] = await downloaded(page);
  assert.deepEqual([JSON.parse(saved.text).name, JSON.parse(saved.text).note], ['Март', 'пресс в ремонте']);
  await page.close();
});

// --- The curve over a price ---------------------------------------------------

// The worked example's curve over kitchens A's price as the core's batch
// front end works it out: the prices where the best plan changes.
function explainedBreaks(product) {
  const batch = path.join(SITE, '..', 'kitchenplan-batch.js');
  const line = execFileSync('node', [batch, '--explain', '--price-curve', product], {
    input: `${WORKED.join('\t')}\n`,
    encoding: 'utf8',
  });
  const fraction = (text) => {
    const [numerator, denominator = '1'] = text.split('/');
    return Number(numerator) / Number(denominator);
  };
  return JSON.parse(line).price_curve.best.pieces.slice(1).map((piece) => fraction(piece.from));
}

// The vertices of a path of straight lines ("M x y L x y …"), in pixels.
const vertices = (d) => [...d.matchAll(/[ML](-?[\d.]+) (-?[\d.]+)/g)].map((m) => [Number(m[1]), Number(m[2])]);

test('the curve over a price: chosen as in the window, bent where the core says, refused ends kept, saved, opened and linked', async () => {
  const page = await browser.newPage('ru-RU', WIDE);
  await watchDownloads(page);
  await page.evaluate((texts) => window.kitchenplan.answer(texts), WORKED);
  await page.keyboard.press('Escape');
  await page.waitForSelector('dialog#box:not([open])');
  const doc = () => page.evaluate(() => window.kitchenplan.document());
  const words = (await doc()).words;
  // The window's choice and words: "Кривая по: числу таблицы / цене".
  assert.equal(await page.$eval('#curve-over-label', (n) => n.textContent), words.curveOver);
  assert.deepEqual(
    await page.$$eval('#curve-over option', (options) => options.map((o) => o.textContent)),
    [words.curveOverEntry, words.curveOverPrice],
  );
  assert.equal(await page.$eval('.over-price', (n) => n.hidden), true);
  await page.evaluate(() => document.querySelector('.curve-section').scrollIntoView());
  await page.select('#curve-over', 'price');
  await page.waitForFunction(() => window.kitchenplan.document().curve?.over === 'price');
  assert.deepEqual(
    await page.$$eval('.curve-controls .field', (groups) => groups.map((g) => g.hidden)),
    [false, true, true, false, false],
    "the entry's controls give way to the price's",
  );
  assert.equal(await page.$eval('#curve-default', (n) => n.title), words.curvePriceDefaultTip);

  // Its break points are the core's, and the line bends there: the best
  // value's path has a vertex at each, across the price axis.
  const curve = (await doc()).curve;
  const breaks = explainedBreaks('a');
  assert.deepEqual(breaks, [12.5]);
  assert.deepEqual(curve.at, [curve.at[0], ...breaks, curve.at.at(-1)]);
  const title = () => page.$eval('#curve-title', (n) => n.textContent);
  assert.match(await title(), /^Кривая по цене Кухни А от 7[,.]5 до 30, Кухни В по 12[,.]5$/);
  assert.match(await page.$eval('#curve-price-from', (n) => n.value), /^7[,.]5$/);
  await page.waitForFunction(() => document.querySelectorAll('#curve path').length >= 3);
  const best = vertices(await page.$eval('#curve path', (n) => n.getAttribute('d')));
  assert.equal(best.length, 3, 'the best value: straight from the start to the break point to the end');
  const share = (best[1][0] - best[0][0]) / (best[2][0] - best[0][0]);
  assert.ok(Math.abs(share - (12.5 - 7.5) / (30 - 7.5)) < 0.01, `the break point stands at 12,5 across: ${share}`);
  assert.ok(best[1][1] > best[2][1] && best[1][1] < best[0][1], 'the value rises with the price');

  // Pointing at a price tells both plans there: below the break the best
  // plan is 23  37, from it on the answer's 32  28.
  const box = await (await page.$('#curve')).boundingBox();
  const scale = box.width / (await page.$eval('#curve', (n) => n.viewBox.baseVal.width));
  const pointAt = async (x) => {
    await page.mouse.move(box.x + x * scale, box.y + best[1][1] * scale);
    await page.waitForSelector('#curve-tip:not([hidden])');
    return page.$eval('#curve-tip', (n) => n.textContent);
  };
  assert.match(await pointAt(best[1][0] - 6), /^Цена Кухни А = 1[12](?:[,.]\d+)?\n.*\nЛучший целый план: 23  37, /s);
  assert.match(await pointAt(best[2][0] - 1), /^Цена Кухни А = 29[,.]\d+\n.*\nЛучший целый план: 32  28, /s);
  // And by the keyboard: the arrow keys walk the ends and the break points.
  await page.$eval('#curve', (n) => n.focus());
  await page.keyboard.press('Home');
  await page.keyboard.press('ArrowRight');
  assert.match(
    await page.$eval('#curve-point', (n) => n.textContent),
    /^Цена Кухни А = 12[,.]5\nОтвет программы: 32  28, стоимость 750\nЛучший целый план: 32  28, стоимость 750$/,
  );

  // An end that is not a price is refused beside its field, with the price
  // fields' reason; it stays as typed, and the curve over the range
  // accepted last.
  await retype(page, '#curve-price-to', '20');
  await page.waitForFunction(() => / до 20,/.test(document.querySelector('#curve-title').textContent));
  await retype(page, '#curve-price-from', '10,23');
  await page.waitForFunction(() => /от 10[,.]23 до 20/.test(document.querySelector('#curve-title').textContent));
  const before = await title();
  await page.keyboard.type('4');
  await page.waitForFunction(() => document.querySelector('#curve-price-from-reason').textContent !== '');
  assert.equal(await page.$eval('#curve-price-from-reason', (n) => n.textContent), 'не больше двух знаков после запятой');
  assert.equal(await page.$eval('#curve-price-from', (n) => n.getAttribute('aria-invalid')), 'true');
  assert.equal(await page.$eval('#curve-price-to', (n) => n.getAttribute('aria-invalid')), 'false');
  assert.match(await page.$eval('#refused-note', (n) => n.textContent), /^Кривая: цена от — не больше двух знаков после запятой; показано от 10[,.]23 до 20\.$/);
  await page.keyboard.press('Tab');
  assert.equal(await page.$eval('#curve-price-from', (n) => n.value), '10,234', 'nothing typed is lost');
  assert.equal(await title(), before);
  // A scenario is not saved with it: such a file would not open.
  await page.click('#scenario-save');
  await page.waitForFunction(() => document.querySelector('#page-message').textContent !== '');
  assert.match(await messageOf(page), /^Сценарий не сохранён: Кривая: цена от — не больше двух знаков после запятой/);
  await retype(page, '#curve-price-from', '10,25');
  await page.waitForFunction(() => document.querySelector('#curve-price-from-reason').textContent === '');
  await page.select('#curve-price', '1');
  await page.waitForFunction(() => window.kitchenplan.document().curve?.price === 1);
  assert.match(await title(), /^Кривая по цене Кухни В от 6[,.]25 до 25, Кухни А по 15$/, "another price: its default range");
  assert.deepEqual((await doc()).curve.at.slice(1, -1), explainedBreaks('b'));
  await retype(page, '#curve-price-from', '8');
  await page.waitForFunction(() => /от 8 до 25/.test(document.querySelector('#curve-title').textContent));
  const typed = await stateOf(page);
  assert.deepEqual(
    { over: typed.curve.over, price: typed.curve.price, from: typed.curve.priceFrom, to: typed.curve.priceTo },
    { over: 'price', price: 1, from: '8', to: await page.$eval('#curve-price-to', (n) => n.value) },
  );
  await shot(page, 'price-curve-wide');

  // Saved, the choice goes into the file; opened, it comes back as typed.
  await page.evaluate(() => {
    document.querySelector('#page-message').textContent = '';
  });
  await page.click('#scenario-save');
  const [file] = await downloaded(page);
  const saved = JSON.parse(file.text);
  assert.deepEqual([saved.curve.over, saved.curve.price, Number(saved.curve.price_from)], ['price', 'b', 8]);
  const other = await browser.newPage('ru-RU', PHONE);
  await drop(other, 'цена.kitchenplan', Buffer.from(file.text));
  await other.waitForFunction(() => window.kitchenplan.state().cells[0] === '61');
  assert.deepEqual((await stateOf(other)).curve, typed.curve);
  assert.equal(await other.$eval('#curve-over', (n) => n.value), 'price');
  assert.equal(await other.$eval('#curve-price', (n) => n.value), '1');
  // On a phone the analysis opens behind its button.
  await other.click('#analysis-toggle');
  await other.evaluate(() => document.querySelector('.curve-section').scrollIntoView());
  await other.waitForFunction(() => window.kitchenplan.document().curve?.over === 'price');
  assert.match(
    await other.$eval('#curve-title', (n) => n.textContent),
    /^Кривая по цене Кухни В от 8 до 25, Кухни А по 15$/,
  );
  await other.waitForFunction(() => document.querySelectorAll('#curve path').length >= 3);
  await shot(other, 'price-curve-phone');
  await other.close();

  // The address holds it too: a new tab shows the same choice.
  const hash = await settledHash(page);
  assert.match(hash, /&o=1&q=8,/);
  const linked = await browser.newPage('ru-RU', WIDE, { url: `${browser.url}${hash}` });
  assert.deepEqual((await stateOf(linked)).curve, typed.curve);
  await linked.close();

  // Back over the entry: its controls again, the price's choice kept aside.
  await page.select('#curve-over', 'entry');
  await page.waitForFunction(() => window.kitchenplan.document().curve?.over === undefined);
  assert.match(await title(), /^Кривая по числу «Штамповка, Кухни А»/);
  assert.equal(await page.$eval('#curve-price-from', (n) => n.value), '8');
  assert.deepEqual(page.errors, []);
  await page.close();
});

// Files the core refuses: the message names the file and what is wrong,
// and the page keeps what was typed.
const REFUSED = [
  ['текст.kitchenplan', 'просто текст', /«текст\.kitchenplan»/],
  ['латин1.kitchenplan', [0x7b, 0x22, 0xe9, 0x22, 0x7d], /UTF-8/],
  ['семь.kitchenplan', JSON.stringify({ kitchenplan: 1, cells: ['1', '2', '3', '4', '5', '6', '7'] }), /«семь\.kitchenplan»/],
  ['цена.kitchenplan', JSON.stringify({ kitchenplan: 1, cells: WORKED, prices: { a: 'дорого', b: '1' } }), /«цена\.kitchenplan»/],
  ['нуль.kitchenplan', [...Buffer.from(JSON.stringify({ kitchenplan: 1, cells: WORKED })), 0, 0x78], /«нуль\.kitchenplan»/],
  ['<img src=x onerror=window.injected=1>.kitchenplan', '{', /«<img src=x onerror=window\.injected=1>\.kitchenplan»/],
  ['большой.kitchenplan', `{"kitchenplan": 1, "note": "${'я'.repeat(600000)}"}`, /«большой\.kitchenplan»/],
];

test('a file that is not a scenario: the message names it and what is wrong, and nothing changes', async () => {
  const page = await browser.newPage('ru-RU', WIDE);
  await typeState(page, WORKED);
  const typed = await stateOf(page);
  const hash = await settledHash(page);
  for (const [name, content, reason] of REFUSED) {
    await drop(page, name, typeof content === 'string' ? Buffer.from(content) : Buffer.from(content));
    await page.waitForFunction(() => document.querySelector('#page-message').textContent !== '');
    const message = await messageOf(page);
    assert.match(message, /не открыт/, name);
    assert.match(message, reason, `${name}: ${message}`);
    assert.ok(message.includes(`«${name}»`), `${name}: ${message}`);
    assert.deepEqual(await stateOf(page), typed, name);
    assert.equal(await page.evaluate(() => location.hash), hash, name);
    assert.equal(await page.evaluate(() => document.querySelectorAll('#page-message *, img').length), 0, name);
    await page.evaluate(() => {
      document.querySelector('#page-message').textContent = '';
    });
  }
  assert.equal(await page.evaluate(() => window.injected), undefined);
  // A price that is not one is not saved: such a file would not open.
  await watchDownloads(page);
  await retype(page, '#price-a', 'дорого');
  await page.click('#scenario-save');
  await page.waitForFunction(() => document.querySelector('#page-message').textContent !== '');
  assert.match(await messageOf(page), /^Сценарий не сохранён: Цена Кухни А — не число/);
  assert.deepEqual(await downloaded(page, 0), []);
  await drop(page, REFUSED[0][0], Buffer.from(REFUSED[0][1]));
  await page.waitForFunction(() => document.querySelector('#page-message').textContent.includes('не открыт'));
  await shot(page, 'scenario-refused-wide');
  const results = await new AxePuppeteer(page).withTags(['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa']).analyze();
  assert.deepEqual(results.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`), []);
  assert.deepEqual(page.errors, []);
  await page.close();
  const phone = await browser.newPage('ru-RU', PHONE);
  await drop(phone, REFUSED[0][0], Buffer.from(REFUSED[0][1]));
  await phone.waitForFunction(() => document.querySelector('#page-message').textContent !== '');
  await shot(phone, 'scenario-refused-phone');
  await phone.close();
});

// --- Offline and installable (Chromium) --------------------------------------------

const chromiumOnly = { skip: BROWSER !== 'chromium' && 'service workers are checked in Chromium' };

// A page whose service worker has taken it over, with the site's files kept.
async function controlled(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
}

test('installable: the manifest and the icon as Chromium reads them', chromiumOnly, async () => {
  const page = await browser.newPage('ru-RU', WIDE, { serviceWorker: true });
  await controlled(page);
  const session = await page.createCDPSession();
  const { errors } = await session.send('Page.getAppManifest');
  assert.deepEqual(errors, []);
  const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  await page.close();
});

test('offline and replaced: a reload with the server gone still computes; a new version served replaces the old', chromiumOnly, async () => {
  // A copy of the site, so that a new version can be served in its place.
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'kitchenplan-site-'));
  fs.cpSync(SITE, site, { recursive: true });
  const own = await open(site, 'chromium');
  try {
    const page = await own.newPage('ru-RU', WIDE, { url: `${own.url}#c=61,85,32,0,60,51,0,37`, serviceWorker: true });
    await controlled(page);
    const online = await page.evaluate((cells) => window.kitchenplan.answer(cells), WORKED);
    await page.keyboard.press('Escape');

    // A new version: other bytes, a new worker.
    const marker = '<meta name="kitchenplan-test" content="new">';
    const index = path.join(site, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<head>', `<head>\n${marker}`));
    const worker = path.join(site, 'sw.js');
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const REVISION = '([^']*)'/, "const REVISION = '$1-new'"));
    // The reload finds the new worker; once it has the new files and has
    // taken over, the next reload is the new version.
    await page.reload();
    await page.waitForFunction(
      async () => {
        const names = await caches.keys();
        return names.length === 1 && names[0].endsWith('-new') && navigator.serviceWorker.controller?.state === 'activated';
      },
      { timeout: 20000 },
    );
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
    assert.equal(await page.$$eval('meta[name="kitchenplan-test"]', (m) => m.length), 1, 'the new version is shown');
    const kept = await page.evaluate(() => caches.keys());
    assert.equal(kept.length, 1, `the old version's files are dropped: ${kept}`);

    // No network: the server stopped.
    await own.stopServer();
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
    assert.deepEqual((await stateOf(page)).cells, WORKED, 'the address still holds the grid');
    assert.equal(await page.$$eval('meta[name="kitchenplan-test"]', (m) => m.length), 1);
    const offline = await page.evaluate((cells) => window.kitchenplan.answer(cells), WORKED);
    assert.deepEqual(offline, online);
    assert.deepEqual(page.errors, []);
    await page.close();
  } finally {
    await own.close();
    fs.rmSync(site, { recursive: true, force: true });
  }
});
