// The web page in Debian's chromium, headless, from a local server on this
// machine: how long until the page takes keys, how long from a key to the
// analysis laid out (and drawn), and how many bytes the page loads.
// Usage: node bench/page_bench.js SITE_FOLDER [LOADS] [KEYS]
'use strict';
const path = require('path');
const zlib = require('zlib');
const { open } = require('../tests/web/browser.js');

const site = path.resolve(process.argv[2] || 'build-wasm/site');
const loads = Number(process.argv[3] || 7);
const keys = Number(process.argv[4] || 60);

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor((list.length - 1) / 2)];
const quantile = (list, q) => [...list].sort((a, b) => a - b)[Math.min(list.length - 1, Math.floor(q * list.length))];
const ms = (v) => `${v.toFixed(1)} ms`;

// In the page: the time from each key's keydown to the layout that follows
// it, and to the frame after it (a task posted from the next animation
// frame runs once that frame is drawn).
function listen() {
  window.keyTimes = [];
  let pressed = null;
  addEventListener(
    'keydown',
    (event) => {
      if (pressed === null) pressed = event.timeStamp;
    },
    true,
  );
  addEventListener('kitchenplan:updated', () => {
    if (pressed === null) return;
    const start = pressed;
    pressed = null;
    const laidOut = performance.now() - start;
    const { core, layout } = window.kitchenplan.timings();
    requestAnimationFrame(() =>
      setTimeout(() => window.keyTimes.push({ laidOut, drawn: performance.now() - start, core, layout })),
    );
  });
}

async function typeKeys(page, selector, texts) {
  await page.evaluate(listen);
  await page.click(selector, { clickCount: 3 });
  for (const key of texts) {
    const before = await page.evaluate(() => window.keyTimes.length);
    await page.keyboard.press(key);
    await page.waitForFunction((n) => window.keyTimes.length > n, {}, before);
  }
  return page.evaluate(() => window.keyTimes);
}

(async () => {
  const chromium = await open(site);
  try {
    // Ready for typing: from the start of navigation, no cache.
    const ready = [];
    const bytes = new Map();
    for (let i = 0; i < loads; ++i) {
      const page = await chromium.browser.newPage();
      await page.setCacheEnabled(false);
      if (i === 0) page.on('response', async (response) => bytes.set(response.url(), await response.buffer()));
      await page.goto(chromium.url);
      await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
      ready.push(await page.evaluate(() => performance.getEntriesByName('kitchenplan-ready')[0].startTime));
      await page.close();
    }
    console.log(
      `ready for typing, from navigation (no cache, ${loads} loads): median ${ms(median(ready))}, ` +
        `first ${ms(ready[0])}, slowest ${ms(Math.max(...ready))}`,
    );

    let raw = 0;
    let zipped = 0;
    for (const [url, body] of bytes) {
      raw += body.length;
      zipped += zlib.gzipSync(body, { level: 9 }).length;
      console.log(
        `  ${url.replace(chromium.url, '/')}: ${body.length} bytes, gzipped ${zlib.gzipSync(body, { level: 9 }).length}`,
      );
    }
    console.log(
      `the page and everything it loads: ${bytes.size} files, ${(raw / 1024).toFixed(0)} KiB, ` +
        `gzipped ${(zipped / 1024).toFixed(0)} KiB`,
    );

    // Keys: digits typed into a cell of the worked example, then into a
    // price, then into a cell of a grid of 32-bit entries (a curve of a
    // thousand samples, regions of thousands of whole plans).
    const digits = Array.from({ length: keys }, (_, i) => (i % 2 === 0 ? 'Backspace' : String(1 + (i % 9))));
    const scenarios = [
      ['worked example, a cell', ['61', '85', '32', '0', '60', '51', '0', '37'], '#grid input[data-cell="0"]'],
      ['worked example, price of A', ['61', '85', '32', '0', '60', '51', '0', '37'], '#price-a'],
      [
        '32-bit entries, a cell',
        ['1873450929', '2045813311', '1500000000', '0', '1965532213', '1712346578', '0', '1999999999'],
        '#grid input[data-cell="1"]',
      ],
    ];
    for (const [name, cells, selector] of scenarios) {
      const page = await chromium.newPage('ru-RU', { width: 1366, height: 768 });
      await page.evaluate((c) => window.kitchenplan.answer(c), cells);
      await page.keyboard.press('Escape');
      const times = await typeKeys(page, selector, digits);
      const first = times[0];
      const warm = times.slice(10);
      const laid = warm.map((t) => t.laidOut);
      const drawn = warm.map((t) => t.drawn);
      console.log(
        `per key, ${name}: first key ${ms(first.laidOut)} laid out / ${ms(first.drawn)} drawn; ` +
          `then median ${ms(median(laid))} / ${ms(median(drawn))}, 90th percentile ${ms(quantile(laid, 0.9))} / ` +
          `${ms(quantile(drawn, 0.9))} (${warm.length} keys); of it the core ${ms(median(warm.map((t) => t.core)))}, ` +
          `the page's layout ${ms(median(warm.map((t) => t.layout)))} (medians)`,
      );
      await page.close();
    }
  } finally {
    await chromium.close();
  }
})();
