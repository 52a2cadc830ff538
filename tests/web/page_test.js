// The web page in Debian's chromium, as a user and a screen reader meet it:
// the box a run shows, the grid's spreadsheet habits, the analysis following
// every key, generated cases against the native program, what the
// accessibility tree says, the layout at phone, desktop and zoomed sizes,
// and the printed report. Run by tests/web/page_check.sh.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { open } = require('./browser.js');

const SITE = process.env.KITCHENPLAN_SITE;
const CASES = process.env.KITCHENPLAN_CASES; // eight texts a line, TAB between
const ANSWERS = process.env.KITCHENPLAN_ANSWERS; // the native batch's answers to them
const SHOTS = process.env.KITCHENPLAN_SCREENSHOTS; // a folder for the screenshots
const DOCS_PNG = process.env.KITCHENPLAN_DOCS_PNG; // the README's picture, if asked for

const WORKED = ['61', '85', '32', '0', '60', '51', '0', '37'];
const BAD_ENTRY = 'Введены не корректные\r\nначальные данные.';
// The order Tab takes through the cells: row by row, as they stand.
const TAB_ORDER = [0, 4, 1, 5, 2, 6, 3, 7];
const cell = (index) => `#grid input[data-cell="${index}"]`;

let chromium;
let page;

before(async () => {
  chromium = await open(SITE);
  page = await chromium.newPage('ru-RU');
  await chromium.browser
    .defaultBrowserContext()
    .overridePermissions(chromium.url.replace(/\/$/, ''), [
      'clipboard-read',
      'clipboard-write',
      'clipboard-sanitized-write',
    ]);
});

after(async () => {
  if (chromium) await chromium.close();
});

async function press(key, modifier) {
  if (modifier) await page.keyboard.down(modifier);
  // Headless chromium runs the editing commands it is told of.
  const commands = { KeyC: ['Copy'], KeyV: ['Paste'] }[key];
  await page.keyboard.press(key, commands ? { commands } : {});
  if (modifier) await page.keyboard.up(modifier);
}

// The texts a block from a spreadsheet has: rows of TAB-separated cells.
function block(cells) {
  let text = '';
  for (let row = 0; row < 4; ++row) text += `${cells[row]}\t${cells[row + 4]}\n`;
  return text;
}

async function clipboard() {
  return page.evaluate(() => navigator.clipboard.readText());
}

async function paste(selector, text) {
  await page.click(selector);
  await page.evaluate((t) => navigator.clipboard.writeText(t), text);
  await press('KeyV', 'Control');
}

// Types each text into its cell, moving on with Tab, as a user would.
async function typeCells(cells) {
  await page.click(cell(0));
  await press('KeyA', 'Control');
  for (const index of TAB_ORDER) {
    await page.keyboard.type(cells[index]);
    await page.keyboard.press('Tab');
  }
}

async function gridTexts() {
  return page.$$eval('#grid input[data-cell]', (inputs) => {
    const texts = [];
    for (const input of inputs) texts[Number(input.dataset.cell)] = input.value;
    return texts;
  });
}

// What the open box shows: its text, the text as drawn, the lines it takes,
// and whether it has the error sign.
async function readBox() {
  await page.waitForSelector('dialog#box[open]');
  return page.$eval('dialog#box', (box) => {
    const textNode = box.querySelector('#box-text');
    const range = document.createRange();
    range.selectNodeContents(textNode);
    const lines = new Set([...range.getClientRects()].map((r) => Math.round(r.top))).size;
    const icon = box.querySelector('#box-icon');
    return {
      caption: box.querySelector('#box-caption').textContent,
      text: textNode.textContent,
      drawn: textNode.innerText,
      lines,
      error: getComputedStyle(icon).display !== 'none',
      modal: box.matches(':modal'),
    };
  });
}

async function closeBox(how) {
  if (how === 'click') await page.click('#box-ok');
  else await page.keyboard.press(how);
  await page.waitForSelector('dialog#box:not([open])');
  await page.waitForFunction(() => document.activeElement.matches('#grid input[data-cell]'));
  return true;
}

const summary = () => page.$eval('#summary-body', (node) => node.textContent);

// --- The box ---------------------------------------------------------------

const BOX_CASES = [
  {
    name: 'the worked example, typed',
    how: 'type',
    cells: WORKED,
    kind: 'message',
    text: '32  28',
    lines: 1,
    close: 'Enter',
  },
  {
    name: 'a bad entry, typed',
    how: 'type',
    cells: ['61', '85', '32', '0', '6O', '51', '0', '37'],
    kind: 'message',
    text: BAD_ENTRY,
    lines: 2,
    close: 'Escape',
  },
  {
    name: 'a division by zero, pasted',
    how: 'paste',
    cells: Array(8).fill('0'),
    kind: 'error',
    text: 'Floating point division by zero.',
    lines: 1,
    close: 'click',
  },
  {
    name: 'an invalid operation, pasted',
    how: 'paste',
    cells: ['10', '10', '32', '0', '10', '10', '0', '37'],
    kind: 'error',
    text: 'Invalid floating point operation.',
    lines: 1,
    close: 'Enter',
  },
  {
    name: 'a huge result, pasted',
    how: 'paste',
    cells: ['2218', '2219', '-26', '-76', '-1675499379', '-1676254790', '-21', '-57'],
    kind: 'message',
    text: '1675501502  1,26568891389938E15',
    lines: 1,
    close: 'Escape',
  },
  // 61 with leading zeros: read whole, or the answer changes.
  {
    name: 'a cell of 300,000 characters, through the script',
    how: 'script',
    cells: ['0'.repeat(299998) + '61', ...WORKED.slice(1)],
    kind: 'message',
    text: '32  28',
    lines: 1,
    close: 'Escape',
  },
];

// A test that failed with the box open leaves it to the next.
async function noBox() {
  if (await page.$('dialog#box[open]')) await closeBox('Escape');
}

for (const c of BOX_CASES) {
  test(`the box: ${c.name}`, async () => {
    await noBox();
    if (c.how === 'script') {
      await page.evaluate((cells) => window.kitchenplan.answer(cells), c.cells);
    } else {
      if (c.how === 'type') await typeCells(c.cells);
      else await paste(cell(0), block(c.cells));
      await page.click('#run');
    }
    const box = await readBox();
    assert.equal(box.caption, 'Kitchenplan');
    assert.equal(box.text, c.text);
    // Two spaces stay two (the drawn text would have one otherwise); the
    // line break breaks the line.
    assert.equal(box.drawn, c.text);
    assert.equal(box.lines, c.lines);
    assert.equal(box.error, c.kind === 'error');
    assert.ok(box.modal, 'the box is modal');
    assert.ok(await closeBox(c.close), 'the focus is back in the grid');
    // Nothing typed is cut or changed by a run.
    assert.deepEqual(await gridTexts(), c.cells);
  });
}

// --- The grid's habits -----------------------------------------------------

test('the grid: arrows and Tab move between cells, a block pastes to the right and down, Ctrl+C and Delete', async () => {
  await noBox();
  await paste(cell(0), block(WORKED));
  const focused = () => page.evaluate(() => document.activeElement.dataset.cell);
  await page.click(cell(0));
  await page.keyboard.press('ArrowDown');
  assert.equal(await focused(), '1');
  await page.keyboard.press('ArrowRight');
  assert.equal(await focused(), '5');
  await page.keyboard.press('Tab');
  assert.equal(await focused(), '2');
  await page.keyboard.press('ArrowUp');
  assert.equal(await focused(), '1');

  // From Сборка А, Кухни В: what falls outside the grid is dropped.
  await paste(cell(6), 'a\tb\tc\nd\te\tf\ng\th\ti\n');
  assert.deepEqual(await gridTexts(), ['61', '85', '32', '0', '60', '51', 'a', 'd']);

  await page.click(cell(1));
  await page.keyboard.down('Shift');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.up('Shift');
  await press('KeyC', 'Control');
  assert.equal(await clipboard(), '85\t51\n32\ta\n');

  await page.keyboard.press('Delete');
  assert.deepEqual(await gridTexts(), ['61', '', '', '0', '60', '', '', 'd']);

  // With the mouse: a drag over cells, a click with Shift.
  const at = async (index) => {
    const box = await (await page.$(cell(index))).boundingBox();
    return [box.x + box.width / 2, box.y + box.height / 2];
  };
  await page.mouse.move(...(await at(0)));
  await page.mouse.down();
  await page.mouse.move(...(await at(4)), { steps: 4 });
  await page.mouse.up();
  await press('KeyC', 'Control');
  assert.equal(await clipboard(), '61\t60\n');
  await page.click(cell(3));
  await page.keyboard.down('Shift');
  await page.click(cell(7));
  await page.keyboard.up('Shift');
  await press('KeyC', 'Control');
  assert.equal(await clipboard(), '0\td\n');
  // A single value goes in at the cursor, as in any text field.
  await page.click(cell(1));
  await paste(cell(1), '7');
  assert.equal((await gridTexts())[1], '7');
});

test('the grid: a click into a cell selects its text, so that typing replaces it; a click into the cell being edited places the caret', async () => {
  await noBox();
  await paste(cell(0), block(WORKED));
  await page.click(cell(5));
  assert.deepEqual(
    await page.$eval(cell(5), (n) => [n.selectionStart, n.selectionEnd]),
    [0, 2],
    'the whole of "51" selected',
  );
  await page.keyboard.type('7');
  assert.equal((await gridTexts())[5], '7');
  // Being edited now: the click puts the caret where it falls (past the
  // text's end, in the middle of the cell) and typing goes on from there.
  await page.click(cell(5));
  assert.deepEqual(await page.$eval(cell(5), (n) => [n.selectionStart, n.selectionEnd]), [1, 1]);
  await page.keyboard.type('2');
  assert.equal((await gridTexts())[5], '72');
  // Another cell: selected whole again.
  await page.click(cell(0));
  assert.deepEqual(await page.$eval(cell(0), (n) => [n.selectionStart, n.selectionEnd]), [0, 2]);
  await page.keyboard.type('9');
  assert.equal((await gridTexts())[0], '9');
});

// --- The analysis ------------------------------------------------------------

test("the analysis follows every key; the box keeps the program's answer at other prices", async () => {
  await noBox();
  await typeCells(WORKED);
  // No click: the analysis already shows the typed grid.
  await page.waitForFunction(() =>
    document.querySelector('#summary-body').textContent.includes('32  28: стоимость 830'),
  );

  await page.click('#price-a', { clickCount: 3 });
  await page.keyboard.type('5');
  await page.waitForFunction(() =>
    document
      .querySelector('#summary-body')
      .textContent.includes('Лучший целый план при ценах 5 и 12,5: 23  37, стоимость 577,5'),
  );
  // The star, and what pointing at it tells, on the whole plan 23  37 as
  // the chart draws it; the ring stays on 32  28.
  const marks = await page.$$eval('#chart title', (titles) =>
    titles.map((t) => {
      const mark = t.parentElement;
      let x;
      let y;
      if (mark.tagName === 'circle') {
        x = Number(mark.getAttribute('cx'));
        y = Number(mark.getAttribute('cy'));
      } else if (mark.tagName === 'polygon') {
        const points = mark
          .getAttribute('points')
          .trim()
          .split(/\s+/)
          .map((p) => p.split(',').map(Number));
        x = points.reduce((sum, p) => sum + p[0], 0) / points.length;
        y = points.reduce((sum, p) => sum + p[1], 0) / points.length;
      }
      return { info: t.textContent, x, y };
    }),
  );
  const mark = (start) => marks.filter((m) => m.info.startsWith(start));
  const [star] = mark('Лучший целый план');
  // The star names the candidates the table lists for its plan, as the plan's own words do.
  assert.equal(star.info, 'Лучший целый план 23  37 (кандидаты 3, 5): стоимость 577,5 при ценах 5 и 12,5');
  const [plan] = mark('Целый план 23  37 ');
  assert.ok(Math.hypot(star.x - plan.x, star.y - plan.y) < 0.5, 'the star is on 23  37');
  const [ring] = mark('Ответ программы 32  28');
  assert.equal(ring.info, 'Ответ программы 32  28 (кандидат 2): стоимость 510 при ценах 5 и 12,5');
  const [answerPlan] = mark('Целый план 32  28 ');
  assert.ok(Math.hypot(ring.x - answerPlan.x, ring.y - answerPlan.y) < 0.5, 'the ring is on 32  28');
  await page.click('#run');
  assert.equal((await readBox()).text, '32  28');
  await closeBox('Escape');

  // A price that is not one is refused with its reason, kept as typed, and
  // the rest stays at the last accepted prices: 1, on the way to "1e3".
  await page.click('#price-a', { clickCount: 3 });
  await page.keyboard.type('1e3');
  await page.waitForFunction(() => document.querySelector('#shown-at').textContent === 'показано при ценах 1 и 12,5');
  assert.equal(
    await page.$eval('#price-a-reason', (n) => n.textContent),
    'не число: только цифры и одна запятая или точка',
  );
  assert.equal(await page.$eval('#price-a', (n) => n.getAttribute('aria-invalid')), 'true');
  assert.equal(await page.$eval('#price-a', (n) => n.value), '1e3');
  assert.ok((await summary()).includes('Лучший целый план при ценах 1 и 12,5: 23  37, стоимость 485,5'));
  // Paper leaves the fields out: the core's note says first what was refused.
  assert.equal(
    await page.$eval('#refused-note', (n) => n.textContent),
    'Цена Кухни А — не число: только цифры и одна запятая или точка; показано при ценах 1 и 12,5.',
  );

  await page.click('#program-prices');
  await page.waitForFunction(() =>
    document.querySelector('#summary-body').textContent.startsWith('При ценах 15 и 12,5'),
  );
  assert.deepEqual(await page.$$eval('#price-a, #price-b', (l) => l.map((n) => n.value)), ['15', '12,5']);
  assert.equal(await page.$eval('#shown-at', (n) => n.textContent), '');
  assert.equal(await page.$eval('#refused-note', (n) => n.textContent), '');

  // +E %: 1001 is refused with its reason, 25 taken.
  await page.click('#expand', { clickCount: 3 });
  await page.keyboard.type('1001');
  await page.waitForFunction(() => document.querySelector('#expand-reason').textContent === 'целое число от −99 до 1000, кроме 0');
  assert.equal(await page.$eval('#expand', (n) => n.value), '1001');
  await page.click('#expand', { clickCount: 3 });
  await page.keyboard.type('25');
  await page.waitForFunction(() =>
    [...document.querySelectorAll('#departments th')].some((th) => th.textContent === '+25 % мощности'),
  );

  // The curve over another entry and range, and back to its default range.
  await page.select('#curve-entry', '6');
  await page.waitForFunction(() =>
    document.querySelector('#curve-title').textContent.startsWith('Кривая по числу «Сборка А, Кухни В» от 0 до 100'),
  );
  await page.click('#curve-to', { clickCount: 3 });
  await page.keyboard.type('40');
  await page.waitForFunction(() => document.querySelector('#curve-title').textContent.includes('от 0 до 40'));
  // An end that is not a whole number of 32 bits is refused by the core with
  // its reason; the curve stays over the range accepted last, and leaving
  // the field shows that range again.
  // On the way to a refused text, what reads is taken ("4" of "4x"); the
  // last key's refusal leaves it.
  const title = () => page.$eval('#curve-title', (n) => n.textContent);
  for (const typed of ['4x', '2147483648', '1,5']) {
    await page.click('#curve-from', { clickCount: 3 });
    await page.keyboard.type(typed.slice(0, -1));
    await page.waitForFunction((t) => document.querySelector('#curve-from').value === t, {}, typed.slice(0, -1));
    const before = await title();
    await page.keyboard.type(typed.slice(-1));
    await page.waitForFunction(
      () => document.querySelector('#curve-range-reason').textContent === 'целое число от -2147483648 до 2147483647',
    );
    assert.equal(await page.$eval('#curve-from', (n) => n.getAttribute('aria-invalid')), 'true');
    assert.equal(await page.$eval('#curve-to', (n) => n.getAttribute('aria-invalid')), 'false');
    assert.equal(await title(), before, typed);
  }
  await page.keyboard.press('Tab');
  await page.waitForFunction(() => document.querySelector('#curve-range-reason').textContent === '');
  assert.equal(await page.$eval('#curve-from', (n) => n.value), '1');
  assert.equal(await page.$eval('#curve-from', (n) => n.getAttribute('aria-invalid')), 'false');
  assert.ok((await title()).includes('от 1 до 40'));
  await page.click('#curve-default');
  await page.waitForFunction(() => document.querySelector('#curve-title').textContent.includes('от 0 до 100'));
  assert.equal(await page.$eval('#curve-to', (n) => n.value), '100');
  // Pointing at the curve tells the entry and both values there.
  const box = await (await page.$('#curve')).boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.waitForSelector('#curve-tip:not([hidden])');
  assert.match(await page.$eval('#curve-tip', (n) => n.textContent), /^Сборка А, Кухни В = \d+\n/);
  // And without pointing: the arrow keys walk the samples, read out as they go.
  await page.focus('#curve-default');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Home');
  await page.keyboard.press('ArrowRight');
  assert.match(await page.$eval('#curve-point', (n) => n.textContent), /^Сборка А, Кухни В = 1\nОтвет программы: /);

  await page.click('#copy-text');
  assert.equal(await clipboard(), await page.evaluate(() => window.kitchenplan.document().text));
  assert.deepEqual(page.errors, []);
});

// Orders and demand: the core reads the four fields as typed; the chart
// draws a bound as a line of its own; a least quantity no department can
// carry is named with the department, and emptying the field takes it back.
test('orders and demand: the bounds drawn, a refused quantity, committed orders nothing carries', async () => {
  await noBox();
  await typeCells(WORKED);
  await page.click('#program-prices');
  await page.waitForFunction(() => document.querySelector('#summary-body').textContent.includes('32  28: стоимость 830'));
  const boundLines = () => page.$$eval('#chart line, #chart path', (nodes) =>
    nodes.filter((n) => n.getAttribute('stroke-dasharray') === '8 3 2 3').length);
  // The legend names the dashes only while a bound draws one.
  const legendNamesBounds = () =>
    page.$eval('#chart-legend', (n) => n.textContent.includes('границы заказов и спроса'));
  assert.equal(await boundLines(), 0);
  assert.equal(await legendNamesBounds(), false);
  await page.click('#max-b', { clickCount: 3 });
  await page.keyboard.type('20');
  await page.waitForFunction(() => !document.querySelector('#summary-body').textContent.includes('32  28: стоимость 830'));
  assert.equal(await boundLines(), 1);
  assert.equal(await legendNamesBounds(), true);
  // A quantity that is not a whole number: its reason, the last bounds kept.
  await page.keyboard.type('x');
  await page.waitForFunction(() => document.querySelector('#max-b-reason').textContent !== '');
  assert.equal(await page.$eval('#max-b', (n) => n.getAttribute('aria-invalid')), 'true');
  assert.equal(await boundLines(), 1);
  for (let i = 0; i < 3; i += 1) await page.keyboard.press('Backspace');
  await page.waitForFunction(() => document.querySelector('#summary-body').textContent.includes('32  28: стоимость 830'));
  assert.equal(await page.$eval('#max-b-reason', (n) => n.textContent), '');
  // Assembly A handles 32 of A alone: 40 committed cannot be carried.
  await page.click('#min-a', { clickCount: 3 });
  await page.keyboard.type('40');
  await page.waitForFunction(() => document.querySelector('#summary-body').textContent.includes('«Сборка А» не вместит заказанные 40  0'));
  await page.click('#min-a', { clickCount: 3 });
  await page.keyboard.press('Backspace');
  await page.waitForFunction(() => document.querySelector('#summary-body').textContent.includes('32  28: стоимость 830'));
  assert.deepEqual(page.errors, []);
});

// After a bad entry nothing is drawn empty: each part says why in the
// core's words, or shows nothing.
test('a bad entry: each part says why, no empty table or plot', async () => {
  const p = await chromium.newPage('ru-RU');
  await p.evaluate((cells) => window.kitchenplan.answer(cells), ['61', '85', '32', '0', '6O', '51', '0', '37']);
  await p.keyboard.press('Escape');
  const shown = () =>
    p.evaluate(() => {
      const visible = (id) => {
        const box = document.getElementById(id).getBoundingClientRect();
        return box.width > 0 && box.height > 0;
      };
      const text = (id) => (visible(id) ? document.getElementById(id).textContent : '');
      return {
        drawn: ['chart', 'curve', 'candidates', 'departments', 'chart-legend', 'curve-legend'].filter(visible),
        chart: text('chart-bad'),
        departments: text('departments-unavailable'),
        curve: text('curve-unavailable'),
      };
    });
  const doc = await p.evaluate(() => window.kitchenplan.document());
  assert.ok(doc.report.badEntry);
  const now = await shown();
  assert.deepEqual(now.drawn, []);
  assert.equal(now.chart, doc.report.badEntryText);
  assert.equal(now.departments, doc.departments.unavailable || '');
  // The page lays out whatever the core says of the parts it has no table
  // or curve for.
  await p.evaluate(async (d) => {
    const { render } = await import('./panel.js');
    render(
      { ...d, departments: { ...d.departments, unavailable: 'отделы: почему' }, curveNote: 'кривая: почему' },
      { draw() {} },
    );
  }, doc);
  const told = await shown();
  assert.deepEqual(told.drawn, []);
  assert.equal(told.departments, 'отделы: почему');
  assert.equal(told.curve, 'кривая: почему');
  assert.deepEqual(p.errors, []);
  await p.close();
});

// A key rewrites the analysis in place, keeping the nodes it can (a row, a
// mark, a label): whatever came before, it must then be what a page opened
// on the same grid and prices lays out. Rows, legend entries and marks come
// and go between these grids, and a bad entry empties the tables.
test('after every key the analysis is what a fresh page lays out', async () => {
  const phone = { width: 390, height: 844, isMobile: true, hasTouch: true };
  const wide = ['1873450929', '2045813311', '1500000000', '0', '1965532213', '1712346578', '0', '1999999999'];
  const steps = [
    [WORKED, '15'],
    [WORKED, '5'],
    [['61', '85', '32', '0', '6O', '51', '0', '37'], '5'],
    [wide, '5'],
    [['61', '0', '32', '0', '60', '0', '0', '37'], '12'],
    [WORKED, '15'],
  ];
  const settled = (q) => q.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const shown = (q) => q.$$eval('#analysis > section:not(.curve-section)', (parts) => parts.map((n) => n.outerHTML));
  const typed = await chromium.newPage('ru-RU', phone);
  await typed.click('#analysis-toggle');
  for (const [cells, price] of steps) {
    if ((await typed.$eval('#price-a', (n) => n.value)) !== price) {
      await typed.click('#price-a', { clickCount: 3 });
      await typed.keyboard.type(price);
    }
    await typed.evaluate((c) => window.kitchenplan.answer(c), cells);
    await typed.keyboard.press('Escape');
    await settled(typed);
    const fresh = await chromium.newPage('ru-RU', phone);
    await fresh.click('#analysis-toggle');
    await settled(fresh);
    await fresh.$eval('#price-a', (n, a) => (n.value = a), price);
    await fresh.evaluate((c) => window.kitchenplan.answer(c), cells);
    await fresh.keyboard.press('Escape');
    await settled(fresh);
    const [now, anew] = [await shown(typed), await shown(fresh)];
    assert.equal(now.length, anew.length);
    now.forEach((part, i) => assert.equal(part, anew[i], `${cells.join(' ')} at ${price}`));
    assert.deepEqual(fresh.errors, []);
    await fresh.close();
  }
  assert.deepEqual(typed.errors, []);
  await typed.close();
});

// --- The same answers as the native program ----------------------------------

const unescape = (text) => text.replace(/\\(.)/g, (_, c) => ({ r: '\r', n: '\n', '\\': '\\' })[c]);

test("generated cases through the page's own path answer as the native batch does", async () => {
  // The batch reads a line as far as LF, or CR LF.
  const cases = fs
    .readFileSync(CASES, 'utf8')
    .split('\n')
    .filter((l) => l !== '')
    .map((line) => line.replace(/\r$/, '').split('\t'));
  const answers = fs
    .readFileSync(ANSWERS, 'utf8')
    .split('\n')
    .filter((l) => l !== '')
    .map((line) => {
      const [kind, text] = line.split('\t');
      return { kind, text: unescape(text) };
    });
  assert.equal(answers.length, cases.length);
  assert.ok(cases.length >= 300, `${cases.length} cases`);
  // A point for the decimal separator, as the batch writes under LC_ALL=C.
  const english = await chromium.newPage('en-US');
  const got = await english.evaluate((list) => list.map((cells) => window.kitchenplan.answer(cells)), cases);
  const wrong = [];
  got.forEach((answer, i) => {
    if (answer.kind !== answers[i].kind || answer.text !== answers[i].text)
      wrong.push({ cells: cases[i], page: answer, batch: answers[i] });
  });
  assert.deepEqual(wrong.slice(0, 5), [], `${wrong.length} of ${cases.length} differ`);
  const kinds = new Set(answers.map((a) => a.text));
  for (const text of ['Floating point division by zero.', 'Invalid floating point operation.', BAD_ENTRY])
    assert.ok(kinds.has(text), `the cases include ${text}`);
  assert.deepEqual(english.errors, []);
  await english.close();
});

// --- What a screen reader finds ------------------------------------------------

function flatten(node, list = []) {
  list.push(node);
  for (const child of node.children || []) flatten(child, list);
  return list;
}

test('the accessibility tree: cells by row and column, the chart and the curve described, every control named', async () => {
  const page = await chromium.newPage('ru-RU');
  await page.evaluate((cells) => window.kitchenplan.answer(cells), WORKED);
  await page.keyboard.press('Escape');
  const doc = await page.evaluate(() => window.kitchenplan.document());
  const nodes = flatten(await page.accessibility.snapshot());
  const names = (role) => nodes.filter((n) => n.role === role).map((n) => n.name);
  // The grid's names as the window's grid has them: "Кухни А" and "Кухни В"
  // end in Cyrillic letters, "Сборка B" in a Latin one.
  const products = ['Кухни \u0410', 'Кухни \u0412'];
  const departments = ['Штамповка', 'Отделка', 'Сборка \u0410', 'Сборка B'];
  assert.deepEqual(await page.$$eval('#grid thead th', (l) => l.map((n) => n.textContent)), products);
  assert.deepEqual(await page.$$eval('#grid tbody th', (l) => l.map((n) => n.textContent)), departments);
  const cells = names('textbox');
  for (const product of products) {
    for (const department of departments)
      assert.ok(cells.includes(`${department}, ${product}`), `${department}, ${product}`);
  }
  // A name or description is heard with its white space collapsed.
  const heard = (text) => text.replace(/\s+/g, ' ');
  const chart = nodes.find((n) => n.role === 'image' && n.name === 'График');
  assert.ok(chart, 'the chart is an image named "График"');
  assert.equal(chart.description, heard(doc.chartDescription));
  assert.ok(chart.description.includes('Лучший целый план: 32 28'));
  const curve = nodes.find((n) => n.role === 'image' && n.name === doc.words.curveChartName);
  assert.ok(curve, 'the curve is an image with its name');
  assert.equal(curve.description, heard(doc.curve.description));
  const controls = nodes.filter((n) => ['textbox', 'button', 'combobox', 'spinbutton'].includes(n.role));
  assert.ok(controls.length >= 18, `${controls.length} controls`);
  assert.deepEqual(
    controls.filter((n) => !n.name).map((n) => n.role),
    [],
    'every control has a name',
  );
  assert.ok(names('button').includes('Расчитать'));

  await page.click('#run');
  await page.waitForSelector('dialog#box[open]');
  const dialog = flatten(await page.accessibility.snapshot()).find((n) => n.role === 'alertdialog');
  assert.equal(dialog.name, 'Kitchenplan');
  assert.equal(dialog.description, '32 28');
  await page.keyboard.press('Escape');
  // The box's error sign is named too.
  await page.evaluate(() => window.kitchenplan.answer(Array(8).fill('0')));
  const sign = flatten(await page.accessibility.snapshot()).find((n) => n.role === 'image' && n.name === 'Ошибка');
  assert.ok(sign, 'the error sign is an image named "Ошибка"');
  await page.close();
});

// The page's words and colours come from the core: its files type none of
// the analysis's words and none of the palette's colours.
test("the page's words and colours are the core's", async () => {
  const doc = await page.evaluate(() => window.kitchenplan.document());
  const code = (file) =>
    fs
      .readFileSync(path.join(SITE, file), 'utf8')
      .replace(/<!--[\s\S]*?-->/g, '')
      .replace(/\/\*[\s\S]*?\*\//g, '')
      .replace(/^\s*\/\/.*$/gm, '');
  // index.html has the core's words, to show before the core has loaded
  // (habits_test.js holds each where the core puts it); besides them only
  // what the page says while the core loads, or if it cannot, and the
  // window's own button, as its form has it.
  const html = code('index.html')
    .replace(/<p class="loading"[^>]*>[^<]*<\/p>/, '')
    .replace(/ data-failed="[^"]*"/g, '')
    .replace(/(<button[^>]*id="run"[^>]*>)[^<]*/, '$1');
  const russian = /[\u0400-\u04ff]+/g;
  for (const file of ['app.js', 'grid.js', 'panel.js', 'svg.js', 'marks.js', 'plan_chart.js', 'curve.js', 'core.js', 'style.css'])
    assert.deepEqual(code(file).match(russian), null, `${file} has no words of its own`);
  const words = new Set(Object.values(doc.words).flat());
  const texts = [...html.matchAll(/>([^<]+)</g), ...html.matchAll(/(?:aria-label|title)="([^"]*)"/g)]
    .map((m) => m[1].trim())
    .filter((t) => /[\u0400-\u04ff]/.test(t));
  assert.ok(texts.length >= 40, `${texts.length} texts`);
  assert.deepEqual(
    texts.filter((t) => !words.has(t)),
    [],
    "index.html's words are the core's",
  );

  const hex = ([r, g, b]) => `#${[r, g, b].map((v) => v.toString(16).padStart(2, '0')).join('')}`;
  const css = code('style.css').toLowerCase();
  const { departments, ...named } = doc.palette;
  for (const [key, value] of [...Object.entries(named), ...departments.map((c, i) => [`department-${i}`, c])]) {
    assert.ok(!css.includes(hex(value)), `style.css does not repeat ${key} (${hex(value)})`);
  }
  // The page is drawn in them: the text, a kept verdict, the focus ring.
  const colours = await page.evaluate(() => {
    const style = getComputedStyle(document.documentElement);
    return {
      text: style.color,
      custom: style.getPropertyValue('--verdict-kept').trim(),
      focus: style.getPropertyValue('--focus').trim(),
    };
  });
  const rgb = ([r, g, b]) => `rgb(${r}, ${g}, ${b})`;
  assert.equal(colours.text, rgb(doc.palette.text));
  assert.equal(colours.custom, `rgb(${doc.palette.verdictKept.slice(0, 3).join(' ')})`);
  assert.equal(colours.focus, `rgb(${doc.palette.focus.slice(0, 3).join(' ')})`);
});

// --- Sizes -----------------------------------------------------------------------

const SIZES = [
  { name: '1366x768', viewport: { width: 1366, height: 768 }, wide: true, docs: true },
  { name: '390x844', viewport: { width: 390, height: 844, isMobile: true, hasTouch: true } },
  { name: '360x740', viewport: { width: 360, height: 740, isMobile: true, hasTouch: true } },
  // 200 % zoom: half as many CSS pixels, each drawn twice as large.
  { name: '1366x768-zoom200', viewport: { width: 683, height: 384, deviceScaleFactor: 2 } },
];

for (const size of SIZES) {
  test(`the layout at ${size.name}: no sideways scrolling, the analysis reached by keyboard`, async () => {
    const p = await chromium.newPage('ru-RU', size.viewport);
    await p.evaluate((cells) => window.kitchenplan.answer(cells), WORKED);
    await p.keyboard.press('Escape');
    await p.waitForSelector('dialog#box:not([open])');
    const shown = () => p.$eval('#analysis', (n) => getComputedStyle(n).display !== 'none');
    assert.equal(await shown(), Boolean(size.wide), 'the analysis is open on a wide screen only');
    // Everything the keyboard reaches, from the top: Tab after Tab.
    const reached = new Set();
    await p.evaluate(() => document.activeElement.blur());
    for (let i = 0; i < 60; ++i) {
      await p.keyboard.press('Tab');
      const id = await p.evaluate(
        () => document.activeElement.id || document.activeElement.dataset.cell || document.activeElement.className,
      );
      if (id === 'analysis-toggle' && !(await shown())) await p.keyboard.press('Enter');
      reached.add(id);
    }
    for (const id of [
      '0',
      '7',
      'run',
      'price-a',
      'price-b',
      'program-prices',
      'expand',
      'copy-text',
      'print',
      'curve-entry',
      'curve-from',
      'curve-to',
      'curve-default',
      'curve',
    ]) {
      assert.ok(reached.has(id), `Tab reaches ${id}`);
    }
    assert.ok(await shown());
    const overflow = await p.evaluate(
      () => document.documentElement.scrollWidth - document.documentElement.clientWidth,
    );
    assert.equal(overflow, 0, 'the page does not scroll sideways');
    // Nor does anything stick out of the page where it cannot be scrolled
    // to (a box that scrolls itself, a table's, may hold more).
    const outside = await p.evaluate(() => {
      const right = document.documentElement.clientWidth;
      const scrolls = (e) => ['auto', 'scroll'].includes(getComputedStyle(e).overflowX);
      return [...document.querySelectorAll('body *')]
        .filter((e) => {
          if (e.closest('dialog, [hidden]') || (e.parentElement && e.parentElement.closest('svg'))) return false;
          for (let a = e.parentElement; a; a = a.parentElement) if (scrolls(a)) return false;
          const box = e.getBoundingClientRect();
          return box.width > 0 && box.right > right + 0.5;
        })
        .map((e) => e.id || e.className || e.tagName);
    });
    assert.deepEqual(outside, [], "everything lies within the page's width");
    // The curve is drawn once its box has its width.
    await p.waitForFunction(() => document.querySelector('#curve').childElementCount > 0);
    if (SHOTS) {
      await p.evaluate(() => window.scrollTo(0, 0));
      if (size.wide) await p.focus(cell(0));
      await p.screenshot({ path: path.join(SHOTS, `page-${size.name}.png`), fullPage: !size.wide });
      if (size.docs && DOCS_PNG) fs.copyFileSync(path.join(SHOTS, `page-${size.name}.png`), DOCS_PNG);
    }
    assert.deepEqual(p.errors, []);
    await p.close();
  });
}

// --- The chart's labels ------------------------------------------------------

// Every label of the chart stands clear of every other, of the answer's
// ring and of the best plan's star; every point keeps its label. As the
// page draws them, at the worked example's three telling prices, wide and
// on a phone.
test("the chart's labels: none over another, the ring or the star; every point labelled", async () => {
  const sizes = [
    { width: 1366, height: 768 },
    { width: 390, height: 844, isMobile: true, hasTouch: true },
  ];
  for (const viewport of sizes) {
    const p = await chromium.newPage('ru-RU', viewport);
    await p.evaluate((cells) => window.kitchenplan.answer(cells), WORKED);
    await p.keyboard.press('Escape');
    if (viewport.isMobile) await p.click('#analysis-toggle');
    for (const price of ['15', '10', '5']) {
      await p.click('#price-a', { clickCount: 3 });
      await p.keyboard.type(price);
      await p.waitForFunction(
        (a) => window.kitchenplan.document().prices.aText === a && document.querySelector('#chart g.labels'),
        {},
        price,
      );
      const drawn = await p.evaluate(() => {
        const chart = window.kitchenplan.document().chart;
        const box = (node) => {
          const r = node.getBoundingClientRect();
          return { x: r.x, y: r.y, w: r.width, h: r.height };
        };
        const titled = (info) => [...document.querySelectorAll('#chart title')].find((t) => t.textContent === info);
        return {
          labels: [...document.querySelectorAll('#chart g.label')].map((g) => ({ text: g.textContent, ...box(g) })),
          ring: box(titled(chart.answerInfo).parentElement),
          star: box(titled(chart.bestInfo).parentElement),
          points: [
            ...chart.plans.filter((plan) => plan.inside).map((plan) => plan.label),
            ...chart.candidates.filter((c) => c.corner?.inside && !c.whole).map((c) => String(c.k)),
          ],
        };
      });
      const where = `at ${viewport.width} px, price A ${price}`;
      // Rounding to a tenth of a pixel may make neighbours touch.
      const over = (a, b) =>
        Math.min(a.x + a.w, b.x + b.w) - Math.max(a.x, b.x) > 0.2 &&
        Math.min(a.y + a.h, b.y + b.h) - Math.max(a.y, b.y) > 0.2;
      const { labels } = drawn;
      for (let i = 0; i < labels.length; ++i) {
        for (let j = i + 1; j < labels.length; ++j)
          assert.ok(!over(labels[i], labels[j]), `"${labels[i].text}" and "${labels[j].text}" overlap ${where}`);
        assert.ok(!over(labels[i], drawn.ring), `"${labels[i].text}" covers the ring ${where}`);
        assert.ok(!over(labels[i], drawn.star), `"${labels[i].text}" covers the star ${where}`);
      }
      const texts = labels.map((l) => l.text);
      for (const point of drawn.points) assert.ok(texts.includes(point), `"${point}" is labelled ${where}`);
    }
    if (SHOTS) await (await p.$('#chart-box')).screenshot({ path: path.join(SHOTS, `chart-${viewport.width}.png`) });
    assert.deepEqual(p.errors, []);
    await p.close();
  }
});

// The curve's "сейчас 61" stands where it hides neither line.
test("the curve's current value hides no line", async () => {
  for (const viewport of [
    { width: 1366, height: 768 },
    { width: 390, height: 844, isMobile: true, hasTouch: true },
  ]) {
    const p = await chromium.newPage('ru-RU', viewport);
    await p.evaluate((cells) => window.kitchenplan.answer(cells), WORKED);
    await p.keyboard.press('Escape');
    if (viewport.isMobile) await p.click('#analysis-toggle');
    for (const price of ['15', '5']) {
      await p.click('#price-a', { clickCount: 3 });
      await p.keyboard.type(price);
      await p.waitForFunction(
        (a) => window.kitchenplan.document().prices.aText === a && document.querySelector('#curve .current-label'),
        {},
        price,
      );
      // Every pixel of the label's box, against the strokes of both lines.
      const hidden = await p.evaluate(() => {
        const box = document.querySelector('#curve .current-label rect');
        if (!box) return 'no box: no clear place found';
        const [x, y, w, h] = ['x', 'y', 'width', 'height'].map((k) => Number(box.getAttribute(k)));
        const lines = [...document.querySelectorAll('#curve path')];
        const svg = document.querySelector('#curve');
        const point = svg.createSVGPoint();
        for (let px = x; px <= x + w; px += 1) {
          for (let py = y; py <= y + h; py += 1) {
            point.x = px;
            point.y = py;
            if (lines.some((line) => line.isPointInStroke(point))) return `a line at ${px}, ${py}`;
          }
        }
        return null;
      });
      assert.equal(hidden, null, `at ${viewport.width} px, price A ${price}`);
    }
    await p.close();
  }
});

// The curve is a thousand runs: swept while its section is in sight, not
// on the keys typed while it is out of sight, and again once it comes back.
test('the curve is worked out while it is in sight', async () => {
  const p = await chromium.newPage('ru-RU', { width: 390, height: 844 });
  await p.evaluate((cells) => window.kitchenplan.answer(cells), WORKED);
  await p.keyboard.press('Escape');
  await p.waitForSelector('dialog#box:not([open])');
  const current = () => p.evaluate(() => window.kitchenplan.document().curve?.current);
  assert.equal(await current(), 61);
  // The analysis closed on a phone: a key changes the entry, not the curve.
  await p.click(cell(0), { clickCount: 3 });
  await p.keyboard.type('70');
  await p.waitForFunction(() => window.kitchenplan.document().report.headline.length > 0);
  assert.equal(await p.evaluate(() => document.querySelector(`#grid input[data-cell="0"]`).value), '70');
  assert.equal(await current(), 61);
  // In sight: the curve over the entry as it is now, and the keys typed
  // then follow it.
  await p.click('#analysis-toggle');
  await p.evaluate(() => document.querySelector('#curve-box').scrollIntoView());
  await p.waitForFunction(() => window.kitchenplan.document().curve?.current === 70);
  await p.click(cell(0), { clickCount: 3 });
  await p.keyboard.type('72');
  await p.evaluate(() => document.querySelector('#curve-box').scrollIntoView());
  await p.waitForFunction(() => window.kitchenplan.document().curve?.current === 72);
  assert.deepEqual(p.errors, []);
  await p.close();
});

// --- Print ---------------------------------------------------------------------------

// The report prints on one A4 page whatever the grid: the worked example,
// and grids of 32-bit entries, whose numbers make every text longer.
const PRINTED = [
  { name: 'the worked example', cells: WORKED },
  {
    name: 'a grid of 32-bit entries',
    cells: ['1873450929', '2045813311', '1500000000', '0', '1965532213', '1712346578', '0', '1999999999'],
  },
  {
    name: 'a grid of the 32-bit extremes',
    cells: [
      '-2147483648',
      '2147483647',
      '-2147483648',
      '2147483647',
      '2147483647',
      '-2147483648',
      '2147483647',
      '-2147483648',
    ],
  },
  { name: 'a grid of the largest entries', cells: Array(8).fill('2147483647') },
];

test('print gives the report on one A4 page', async () => {
  const p = await chromium.newPage('ru-RU', { width: 390, height: 844 });
  const folder = fs.mkdtempSync(path.join(require('os').tmpdir(), 'kitchenplan-print-'));
  for (const c of PRINTED) {
    await p.evaluate((cells) => window.kitchenplan.answer(cells), c.cells);
    await p.keyboard.press('Escape');
    const pdf = path.join(folder, 'report.pdf');
    await p.pdf({ path: pdf, format: 'A4' });
    const info = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
    assert.match(info, /^Pages:\s+1$/m, `${c.name} prints on one page`);
    const text = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' }).replace(/\s+/g, ' ');
    const doc = await p.evaluate(() => window.kitchenplan.document());
    const parts = [
      doc.report.headline,
      doc.report.candidatesTitle,
      doc.departments.unavailable || doc.departments.title,
    ];
    for (const part of [...parts, doc.curve.title])
      assert.ok(text.includes(part.replace(/\s+/g, ' ')), `${c.name}: the page has "${part}"`);
    // When and by which version, as the desktop report says it.
    assert.match(text, /\d\d\.\d\d\.\d{4} \d\d:\d\d kitchenplan \d+\.\d+\.\d+/, `${c.name}: the date and version`);
    if (c.cells === WORKED) {
      for (const part of ['Штамповка и Сборка А', 'Узкое место'])
        assert.ok(text.includes(part), `the page has "${part}"`);
      // Candidate 4 is dropped: on paper as on the screen its value is the
      // 0 the program compares.
      assert.match(text, /Отделка и Сборка А 32; 31,8 32 31 перегружает «Штамповка»: 104,13 % 0/);
    }
    if (SHOTS) fs.copyFileSync(pdf, path.join(SHOTS, `print-${PRINTED.indexOf(c)}.pdf`));
  }
  fs.rmSync(folder, { recursive: true, force: true });
  await p.close();
});

// The core's code is fetched once, by the page's head, and compiled there
// (a failed load is habits_test.js's).
test("the core's code: fetched once and compiled from the page's head", async () => {
  const p = await chromium.browser.newPage();
  await p.setCacheEnabled(false);
  const fetched = [];
  p.on('request', (request) => {
    if (request.url().endsWith('/kitchenplan-core.wasm')) fetched.push(request.url());
  });
  await p.goto(chromium.url);
  await p.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  assert.equal(fetched.length, 1, 'the .wasm is fetched once');
  assert.ok(await p.evaluate(async () => (await globalThis.kitchenplanCoreCode) instanceof WebAssembly.Module));
  await p.close();
});
