// The page's habits as a user meets them, in Chromium and in Firefox ESR
// (KITCHENPLAN_BROWSER: chromium or firefox): "Копировать текст" whatever
// has the focus, the page opened as a file, what shows while the core
// loads, a core call that fails, the tables at 1366 px less a scrollbar,
// the summary after a bad entry and for a grid without a best plan, and
// axe-core's WCAG 2.1 A/AA rules in four states. Run by
// tests/web/page_check.sh, once for each browser.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { AxePuppeteer } = require('@axe-core/puppeteer');
const { open } = require('./browser.js');

const SITE = process.env.KITCHENPLAN_SITE;
const BROWSER = process.env.KITCHENPLAN_BROWSER || 'chromium';
const SHOTS = process.env.KITCHENPLAN_SCREENSHOTS;
const README = path.join(__dirname, '..', '..', 'README.md');

const WORKED = ['61', '85', '32', '0', '60', '51', '0', '37'];
const TAB_ORDER = [0, 4, 1, 5, 2, 6, 3, 7];
const cell = (index) => `#grid input[data-cell="${index}"]`;
const WIDE = { width: 1366, height: 768 };
// Firefox takes no phone emulation; its page is as narrow all the same.
const PHONE =
  BROWSER === 'chromium' ? { width: 390, height: 844, isMobile: true, hasTouch: true } : { width: 390, height: 844 };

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

async function typeCells(page, cells) {
  await page.click(cell(0));
  for (const index of TAB_ORDER) {
    // Whatever the cell held is selected on arriving; typing replaces it.
    await page.keyboard.type(cells[index]);
    await page.keyboard.press('Tab');
  }
}

// What each copy put on the clipboard: the last text each copy event was
// left holding, in both browsers (Firefox lets no page read the clipboard).
async function watchCopies(page) {
  await page.evaluate(() => {
    window.copies = [];
    // The window hears of the event first: a new copy begins.
    addEventListener('copy', () => window.copies.push([]), { capture: true });
    const setData = DataTransfer.prototype.setData;
    DataTransfer.prototype.setData = function (type, data) {
      if (type === 'text/plain' && window.copies.length) window.copies[window.copies.length - 1].push(data);
      return setData.call(this, type, data);
    };
  });
}

async function lastCopy(page) {
  return page.evaluate(() => {
    const last = window.copies.pop();
    window.copies = [];
    return last && last.length ? last[last.length - 1] : null;
  });
}

// --- "Копировать текст" ---------------------------------------------------------

test('"Копировать текст" copies the analysis after typing in a cell, clicked, tapped or with the focus left in the cell', async () => {
  const ways = [
    { name: 'clicked', viewport: WIDE, press: (page) => page.click('#copy-text') },
    // An access key or a screen reader's "activate" leaves the focus where
    // it is.
    {
      name: 'with the focus in the cell',
      viewport: WIDE,
      press: (page) => page.evaluate(() => document.getElementById('copy-text').click()),
    },
  ];
  if (BROWSER === 'chromium')
    ways.push({
      name: 'tapped',
      viewport: PHONE,
      press: async (page) => {
        const box = await (await page.$('#copy-text')).boundingBox();
        await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
      },
    });
  for (const way of ways) {
    const page = await browser.newPage('ru-RU', way.viewport);
    if (way.viewport === PHONE) await page.click('#analysis-toggle');
    await watchCopies(page);
    await typeCells(page, WORKED.slice(0, 7).concat(['3']));
    // Back into the last cell, and one more key: "37".
    await page.click(cell(7));
    await page.keyboard.press('End');
    await page.keyboard.type('7');
    await page.waitForFunction(() => window.kitchenplan.document().report.entriesLine.includes('0 / 37'));
    await way.press(page);
    const doc = await page.evaluate(() => window.kitchenplan.document());
    assert.equal(await lastCopy(page), doc.text, way.name);
    assert.equal(await page.$eval('#status', (n) => n.textContent), doc.words.copied, way.name);
    if (BROWSER === 'chromium' && way.viewport === WIDE) {
      await browser.browser
        .defaultBrowserContext()
        .overridePermissions(browser.url.replace(/\/$/, ''), ['clipboard-read', 'clipboard-write']);
      assert.equal(await page.evaluate(() => navigator.clipboard.readText()), doc.text, `${way.name}: the clipboard`);
    }
    // The grid's own copy is still the grid's: the cell, as typed.
    await page.click(cell(7));
    await page.keyboard.down('Control');
    await page.keyboard.press('a');
    await page.keyboard.up('Control');
    await page.evaluate(() => document.execCommand('copy'));
    assert.equal(await lastCopy(page), '37\n', `${way.name}: Ctrl+C in a cell`);
    assert.deepEqual(page.errors, []);
    await page.close();
  }
});

// --- Loading -----------------------------------------------------------------------

// The words the page shows before its core has loaded are the core's: each
// text and name index.html gives an element is what the core gives it.
async function wordsAsWritten(page) {
  return page.evaluate(async () => {
    const html = await (await fetch('index.html')).text();
    const written = new DOMParser().parseFromString(html, 'text/html');
    // An element's place: its id, or its nearest id's and the path below.
    const place = (node) => {
      const steps = [];
      for (let n = node; n.tagName !== 'BODY'; n = n.parentElement) {
        if (n.id) return [`#${n.id}`, ...steps.reverse()].join(' > ');
        steps.push(`:nth-child(${[...n.parentElement.children].indexOf(n) + 1})`);
      }
      return ['body', ...steps.reverse()].join(' > ');
    };
    const differ = [];
    let count = 0;
    // The page's own words (loading, a failure) are not the core's.
    const pages = (node) => node.closest('#loading, #run, #box-ok, #box-caption, title, script, style');
    for (const node of written.body.querySelectorAll('*')) {
      if (pages(node)) continue;
      const where = place(node);
      const live = where && document.querySelector(where);
      // An element's own text, without its children's.
      const own = (n) =>
        [...n.childNodes]
          .filter((c) => c.nodeType === Node.TEXT_NODE)
          .map((c) => c.textContent)
          .join('')
          .trim();
      const text = own(node);
      const pairs = [];
      if (text) pairs.push(['text', text, live && own(live)]);
      for (const name of ['aria-label', 'title'])
        if (node.hasAttribute(name)) pairs.push([name, node.getAttribute(name), live && live.getAttribute(name)]);
      for (const [what, html, now] of pairs) {
        ++count;
        if (html !== now) differ.push({ where, what, html, now });
      }
    }
    return { count, differ };
  });
}

test('while the core loads: the labels in place, the button disabled and looking it, a visible loading state', async () => {
  const release = browser.hold('kitchenplan-core.wasm');
  const page = await browser.newPage('ru-RU', WIDE, { wait: false });
  await page.waitForSelector('#run');
  await page.waitForFunction(() => document.readyState === 'complete');
  const before = await page.evaluate(() => {
    const run = document.getElementById('run');
    const enabled = document.getElementById('copy-text');
    const loading = document.getElementById('loading');
    const spinner = getComputedStyle(loading, '::before');
    return {
      ready: document.documentElement.dataset.ready,
      disabled: run.disabled,
      // Disabled looks otherwise than enabled.
      looks: [getComputedStyle(run).color, getComputedStyle(enabled).color],
      loading: loading.textContent,
      turning: spinner.animationName,
      headers: [...document.querySelectorAll('#grid th')].map((th) => th.textContent),
      labels: [...document.querySelectorAll('#analysis label, #analysis h2, #analysis h3:not(.visually-hidden)')].map(
        (n) => n.textContent,
      ),
      busy: document.getElementById('analysis').getAttribute('aria-busy'),
      inert: document.getElementById('analysis').inert,
    };
  });
  await shot(page, 'loading');
  release();
  assert.equal(before.ready, undefined, 'the core is held back');
  assert.ok(before.disabled);
  assert.notEqual(before.looks[0], before.looks[1], 'the disabled button looks disabled');
  assert.equal(before.loading, 'Загрузка…');
  assert.equal(before.turning, 'turning');
  assert.equal(before.busy, 'true');
  assert.ok(before.inert, 'nothing of the analysis takes a click yet');
  assert.deepEqual(
    before.headers.filter((t) => !t.trim()),
    [],
    'every row and column is named',
  );
  assert.deepEqual(
    before.labels.filter((t) => !t.trim()),
    [],
    'every label and heading has its words',
  );
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  const now = await wordsAsWritten(page);
  assert.ok(now.count >= 40, `${now.count} words compared`);
  assert.deepEqual(now.differ, [], "index.html's words are the core's");
  assert.deepEqual(
    await page.evaluate(() => [
      document.getElementById('run').disabled,
      document.getElementById('loading').textContent,
      document.getElementById('analysis').hasAttribute('aria-busy'),
      document.getElementById('analysis').inert,
    ]),
    [false, '', false, false],
  );
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a core that cannot be loaded: said under the button, the button stays disabled', async () => {
  const undo = browser.refuse('kitchenplan-core.wasm');
  const page = await browser.newPage('ru-RU', WIDE, { wait: false });
  await page.waitForFunction(() => document.getElementById('loading').classList.contains('failed'));
  undo();
  const said = await page.$eval('#loading', (n) => ({ text: n.textContent, failed: n.dataset.failed }));
  assert.ok(said.text.startsWith(`${said.failed}: `), said.text);
  assert.ok(await page.$eval('#run', (n) => n.disabled));
  await page.close();
});

// Chromium runs no module script from a file; Firefox runs the page.
test('opened as a file, the page says why it cannot work and how to serve it, as the README does', async () => {
  const page = await browser.newPage('ru-RU', WIDE, { url: `file://${path.resolve(SITE)}/index.html`, wait: false });
  await page.waitForFunction(
    () =>
      document.getElementById('loading').classList.contains('failed') ||
      document.documentElement.dataset.ready === 'true',
    { timeout: 15000 },
  );
  if (BROWSER === 'firefox') {
    assert.equal(await page.$eval('#loading', (n) => n.textContent), '');
    assert.deepEqual(page.errors, []);
    await page.close();
    return;
  }
  const said = await page.$eval('#loading', (n) => ({ text: n.textContent, file: n.dataset.file }));
  assert.equal(said.text, said.file);
  const command = 'python3 -m http.server 8000';
  assert.ok(said.text.includes(command), said.text);
  assert.ok(fs.readFileSync(README, 'utf8').includes(command), 'the README gives the same command');
  // The labels are there all the same.
  assert.equal(await page.$eval('#grid th[data-department="0"]', (n) => n.textContent), 'Штамповка');
  await shot(page, 'file');
  await page.close();
});

test('a core call that fails is said in the status line and the analysis marked, until one succeeds', async () => {
  const page = await browser.newPage('ru-RU', WIDE);
  await page.evaluate(() => window.kitchenplan.answer(['61', '85', '32', '0', '60', '51', '0', '37']));
  await page.keyboard.press('Escape');
  // A lone half of a surrogate pair is no text the core can read.
  const answer = await page.evaluate(() =>
    window.kitchenplan.answer(['\ud800', '85', '32', '0', '60', '51', '0', '37']),
  );
  const shown = () =>
    page.evaluate(() => ({
      status: document.getElementById('status').textContent,
      prefix: document.getElementById('status').dataset.failed,
      stale: document.getElementById('analysis').classList.contains('stale'),
      box: document.getElementById('box').open,
    }));
  const failed = await shown();
  assert.equal(answer.kind, 'failed');
  assert.equal(answer.text, failed.status);
  assert.ok(failed.status.startsWith('Разбор не удался: '), failed.status);
  assert.ok(failed.status.startsWith(failed.prefix), 'the page and the core begin the line alike');
  assert.ok(failed.stale, 'the analysis is marked as not following the grid');
  assert.ok(!failed.box, 'no box for a failed call');
  // Nothing copied from an analysis that is not the grid's.
  await page.click('#copy-text');
  assert.equal((await shown()).status, failed.status);
  await shot(page, 'failed');
  await page.evaluate(() => window.kitchenplan.answer(['61', '85', '32', '0', '60', '51', '0', '37']));
  await page.keyboard.press('Escape');
  const back = await shown();
  assert.equal(back.status, '');
  assert.ok(!back.stale);
  await page.close();
});

// --- Layout ---------------------------------------------------------------------------

// At 1366 px with a 17 px scrollbar (Chromium's viewport less it; Firefox's
// own, whatever its width), on the worked example.
test('the candidates and the departments fit their boxes at 1366 px less a scrollbar', async () => {
  const viewport = BROWSER === 'chromium' ? { width: 1349, height: 768 } : WIDE;
  const page = await browser.newPage('ru-RU', viewport);
  await page.evaluate((cells) => window.kitchenplan.answer(cells), WORKED);
  await page.keyboard.press('Escape');
  const cut = await page.$$eval('.table-box', (boxes) =>
    boxes.map((box) => ({ table: box.firstElementChild.id, by: box.scrollWidth - box.clientWidth })),
  );
  assert.deepEqual(
    cut.filter((c) => c.by > 0),
    [],
  );
  await page.close();
});

test('the summary: no heading over nothing after a bad entry, a sentence said once for a grid without a best plan', async () => {
  const page = await browser.newPage('ru-RU', WIDE);
  await page.evaluate(() => window.kitchenplan.answer(['61', '85', '32', '0', '6O', '51', '0', '37']));
  await page.keyboard.press('Escape');
  const visible = (selector) =>
    page.$eval(selector, (n) => {
      const box = n.getBoundingClientRect();
      return box.width > 0 && box.height > 0;
    });
  assert.ok(!(await visible('#candidates-title')), 'no "Кандидаты" over nothing');
  await page.evaluate(() => window.kitchenplan.answer(Array(8).fill('0')));
  await page.keyboard.press('Escape');
  assert.ok(await visible('#candidates-title'));
  const { headline, lines } = await page.evaluate(() => ({
    headline: window.kitchenplan.document().report.headline,
    lines: [...document.querySelectorAll('#summary-body p')].map((p) => p.textContent),
  }));
  assert.ok(headline.startsWith('Лучшего целого плана нет'), headline);
  assert.equal(lines.filter((l) => l === headline).length, 1, lines.join('\n'));
  await page.close();
});

// --- Contrast ------------------------------------------------------------------------------

// What axe-core cannot judge: the pictures' text over its translucent
// backing, and the borders that show where a field is. Text at 4.5:1
// against the worst it may stand on (the feasible region's shade under a
// label's backing), borders at 3:1 against the page.
test("contrast: the pictures' text at 4.5:1, the fields' and cells' borders at 3:1", async () => {
  const page = await browser.newPage('ru-RU', WIDE);
  await page.evaluate((cells) => window.kitchenplan.answer(cells), WORKED);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => document.querySelector('#curve').childElementCount > 0);
  const low = await page.evaluate(() => {
    const doc = window.kitchenplan.document();
    // "rgb(1 2 3 / 0.5)", "rgb(1, 2, 3)", "rgba(1, 2, 3, 0.5)": r, g, b, alpha.
    const parse = (text) => {
      const n = text.match(/[\d.]+/g).map(Number);
      return [n[0], n[1], n[2], n.length > 3 ? n[3] : 1];
    };
    const over = ([r, g, b, a], [R, G, B]) => [r * a + R * (1 - a), g * a + G * (1 - a), b * a + B * (1 - a)];
    const luminance = (c) =>
      c
        .slice(0, 3)
        .map((v) => v / 255)
        .map((v) => (v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4))
        .reduce((sum, v, i) => sum + v * [0.2126, 0.7152, 0.0722][i], 0);
    const ratio = (a, b) => {
      const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
      return (x + 0.05) / (y + 0.05);
    };
    const [pr, pg, pb, pa] = doc.palette.region;
    const paper = doc.palette.paper.slice(0, 3);
    const shaded = over([pr, pg, pb, pa / 255], paper);
    const found = [];
    for (const text of document.querySelectorAll('#chart text, #curve text')) {
      if (!text.textContent.trim() || text.closest('[hidden]')) continue;
      const backing = text.parentElement.querySelector(':scope > rect');
      const grounds = backing
        ? [paper, shaded].map((g) => over(parse(backing.getAttribute('fill')), g))
        : [paper];
      const colour = parse(getComputedStyle(text).fill);
      const worst = Math.min(...grounds.map((g) => ratio(colour, g)));
      if (worst < 4.5) found.push(`"${text.textContent}" ${worst.toFixed(2)}:1`);
    }
    const page = parse(getComputedStyle(document.body).backgroundColor === 'rgba(0, 0, 0, 0)'
      ? getComputedStyle(document.documentElement).backgroundColor
      : getComputedStyle(document.body).backgroundColor);
    for (const selector of ['#grid tbody td', '#price-a', '#expand', '#curve-from', '#run', '#copy-text']) {
      const node = document.querySelector(selector);
      const colour = parse(getComputedStyle(node).borderTopColor);
      const against = Math.min(ratio(colour, page), ratio(colour, paper));
      if (against < 3) found.push(`the border of ${selector} ${against.toFixed(2)}:1`);
    }
    return found;
  });
  assert.deepEqual(low, []);
  await page.close();
});

// --- axe-core ------------------------------------------------------------------------------

const TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];

async function violations(page) {
  const results = await new AxePuppeteer(page).withTags(TAGS).analyze();
  return results.violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

test('axe-core finds nothing against WCAG 2.1 A and AA: loaded, the worked example typed, the box open, a phone with the analysis open', async () => {
  const page = await browser.newPage('ru-RU', WIDE);
  assert.deepEqual(await violations(page), [], 'loaded');
  await typeCells(page, WORKED);
  // A block selected, as a selection is announced.
  await page.click(cell(1));
  await page.keyboard.down('Shift');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.up('Shift');
  assert.deepEqual(
    await page.$$eval('#grid td[aria-selected="true"] input', (inputs) => inputs.map((n) => n.dataset.cell).sort()),
    ['1', '2', '5', '6'],
  );
  if (BROWSER === 'chromium') {
    // What a screen reader is told: four selected cells of the grid.
    const nodes = [];
    const walk = (node) => {
      nodes.push(node);
      for (const child of node.children || []) walk(child);
    };
    walk(await page.accessibility.snapshot({ interestingOnly: false }));
    assert.equal(nodes.filter((n) => n.role === 'gridcell' && n.selected).length, 4);
  }
  await page.waitForFunction(() => document.querySelector('#summary-body').textContent.includes('32  28'));
  assert.deepEqual(await violations(page), [], 'the worked example typed');
  await page.click('#run');
  await page.waitForSelector('dialog#box[open]');
  assert.deepEqual(await violations(page), [], 'the box open');
  await page.keyboard.press('Escape');
  await page.close();

  const phone = await browser.newPage('ru-RU', PHONE);
  await phone.evaluate((cells) => window.kitchenplan.answer(cells), WORKED);
  await phone.keyboard.press('Escape');
  await phone.click('#analysis-toggle');
  await phone.waitForFunction(() => document.querySelector('#curve').childElementCount > 0);
  assert.deepEqual(await violations(phone), [], '390x844, the analysis open');
  await shot(phone, 'phone');
  await phone.close();
});
