// Two scenarios side by side on the page, in Debian's chromium: the grid
// pinned as А, edited on as Б; the section's sentences, table and chart as
// the core gives them; the copied text and the printed page; axe-core's
// rules with the section open, wide and on a phone. Run by page_check.sh.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { AxePuppeteer } = require('@axe-core/puppeteer');
const { open } = require('./browser.js');

const SITE = process.env.KITCHENPLAN_SITE;
const SHOTS = process.env.KITCHENPLAN_SCREENSHOTS;
const WORKED = ['61', '85', '32', '0', '60', '51', '0', '37'];
// Finishing handles only 40 of kitchens B: the best plan drops to 32  24.
const FINISHING_40 = ['61', '85', '32', '0', '60', '40', '0', '37'];
const WIDE = { width: 1366, height: 768 };
const PHONE = { width: 390, height: 844, isMobile: true, hasTouch: true };
const TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];
const LESS = 'В сценарии Б лучший план 32  24, на 50 меньше: «Отделка» ограничивает раньше.';

let browser;
before(async () => {
  browser = await open(SITE, 'chromium');
});
after(async () => {
  if (browser) await browser.close();
});

const shot = async (page, name) => {
  if (SHOTS) await page.screenshot({ path: path.join(SHOTS, `compare-${name}.png`), fullPage: true });
};

async function violations(page) {
  const results = await new AxePuppeteer(page).withTags(TAGS).analyze();
  return results.violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

// The grid's texts through the button's own path; the box closed again.
async function enter(page, cells) {
  await page.evaluate((texts) => window.kitchenplan.answer(texts), cells);
  await page.keyboard.press('Escape');
}

async function pinAndEdit(page) {
  await enter(page, WORKED);
  if (await page.$eval('#analysis-toggle', (n) => getComputedStyle(n).display !== 'none'))
    await page.click('#analysis-toggle');
  await page.click('#compare-pin');
  await page.waitForFunction(() => !document.querySelector('#compare').hidden);
  await enter(page, FINISHING_40);
  await page.waitForFunction(
    (less) => document.querySelector('#compare-sentences p')?.textContent === less,
    {},
    LESS,
  );
  await page.waitForFunction(() => document.querySelectorAll('#compare-chart polygon').length >= 2);
}

test('pinned as А and edited on as Б: the sentence, both columns, one chart, the copy', async () => {
  const page = await browser.newPage('ru-RU', WIDE);
  assert.equal(await page.$eval('#compare', (n) => n.hidden), true);
  await pinAndEdit(page);
  const rows = await page.$$eval('#compare-table tr', (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent)));
  assert.deepEqual(rows[0], ['', 'Сценарий А', 'Сценарий Б']);
  assert.deepEqual(
    rows.find((r) => r[0] === 'Лучший целый план'),
    ['Лучший целый план', '32  28', '32  24'],
  );
  // Both best plans named on the chart, each in its scenario's colour.
  const labels = await page.$$eval('#compare-chart .label text', (nodes) => nodes.map((n) => n.textContent));
  assert.deepEqual(labels, ['А: 32  28', 'Б: 32  24']);
  const fills = await page.$$eval('#compare-chart polygon', (nodes) => nodes.slice(0, 2).map((n) => n.getAttribute('fill')));
  assert.notEqual(fills[0], fills[1]);
  // The copy: the analysis, then the comparison.
  const text = await page.evaluate(() => window.kitchenplan.document().text);
  assert.ok(text.indexOf('\nСравнение сценариев\n') > 0);
  assert.ok(text.includes(`${LESS}\n`));
  assert.ok(text.includes('\nЛучший целый план\t32  28\t32  24\n'));
  assert.deepEqual(await violations(page), [], 'comparing, 1366x768');
  await page.$eval('#compare', (n) => n.scrollIntoView());
  await shot(page, 'wide');
  // Ended, the page is as before.
  await page.click('#compare-end');
  await page.waitForFunction(() => window.kitchenplan.document().comparison === null);
  assert.equal(await page.$eval('#compare', (n) => n.hidden), true);
  await page.close();
});

test('on a phone the section fits the width and passes axe-core', async () => {
  const page = await browser.newPage('ru-RU', PHONE);
  await pinAndEdit(page);
  const overflow = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
  assert.equal(overflow, 0, 'no sideways scrolling');
  assert.deepEqual(await violations(page), [], 'comparing, 390x844');
  await page.$eval('#compare', (n) => n.scrollIntoView());
  await shot(page, 'phone');
  await page.close();
});

test('the printed page holds the comparison', async () => {
  const page = await browser.newPage('ru-RU', WIDE);
  await pinAndEdit(page);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kitchenplan-compare-'));
  const pdf = path.join(dir, 'report.pdf');
  await page.pdf({ path: pdf, format: 'A4', printBackground: true });
  const text = execFileSync('pdftotext', [pdf, '-'], { encoding: 'utf8' }).replace(/\s+/g, ' ');
  fs.rmSync(dir, { recursive: true, force: true });
  for (const expected of ['Сравнение сценариев', LESS.replace(/\s+/g, ' '), 'Сценарий Б: допустимые планы'])
    assert.ok(text.includes(expected), `${expected} in ${text}`);
  // The section's own button is not on paper.
  assert.ok(!text.includes('Закончить сравнение'));
  await page.close();
});

test('А from a scenario file: the current grid is Б; a file that is not one changes nothing', async () => {
  const page = await browser.newPage('ru-RU', WIDE);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kitchenplan-compare-'));
  const good = path.join(dir, 'worked.kitchenplan');
  const bad = path.join(dir, 'broken.kitchenplan');
  fs.writeFileSync(good, JSON.stringify({ kitchenplan: 1, cells: WORKED, prices: { a: '15', b: '12,5' } }));
  fs.writeFileSync(bad, '{"kitchenplan": 1, "cells": [');
  try {
    await enter(page, FINISHING_40);
    if (await page.$eval('#analysis-toggle', (n) => getComputedStyle(n).display !== 'none'))
      await page.click('#analysis-toggle');
    const picker = await page.$('#compare-file');
    await picker.uploadFile(bad);
    await page.waitForFunction(() => document.querySelector('#page-message').textContent.includes('broken.kitchenplan'));
    assert.equal(await page.$eval('#compare', (n) => n.hidden), true);
    assert.equal(await page.evaluate(() => window.kitchenplan.document().comparison), null);
    await picker.uploadFile(good);
    await page.waitForFunction(
      (less) => document.querySelector('#compare-sentences p')?.textContent === less,
      {},
      LESS,
    );
    assert.equal(await page.$eval('#page-message', (n) => n.textContent), '');
    // The grid typed is still Б's.
    assert.deepEqual(await page.evaluate(() => window.kitchenplan.state().cells), FINISHING_40);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
    await page.close();
  }
});
