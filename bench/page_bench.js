// The web page in Debian's chromium, headless, from a local server on this
// machine, as it is and on a phone-class CPU: how long until the page takes
// keys, how long from a key to the analysis laid out (and drawn), and how
// many bytes the page loads.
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
// it, to the next animation frame after that (its callback runs as the
// frame that shows the answer is made), and to a task posted from there,
// which runs once that frame is drawn.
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
    requestAnimationFrame(() => {
      const frame = performance.now() - start;
      setTimeout(() => window.keyTimes.push({ laidOut, frame, drawn: performance.now() - start, core, layout }));
    });
  });
}

async function typeKeys(page, selector, texts) {
  await page.evaluate(listen);
  await page.click(selector, { clickCount: 3 });
  await page.tracing.start({ categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline'] });
  for (const key of texts) {
    const before = await page.evaluate(() => window.keyTimes.length);
    await page.keyboard.press(key);
    await page.waitForFunction((n) => window.keyTimes.length > n, {}, before);
  }
  const busy = keyThreadTimes(JSON.parse(Buffer.from(await page.tracing.stop()).toString()).traceEvents);
  const times = await page.evaluate(() => window.keyTimes);
  return times.map((t, i) => ({ ...t, busy: busy[i] ?? NaN }));
}

// The page's main thread's own CPU time for each key, from its keydown to
// the next key's (its scripts, style, layout, paint, and whatever else ran
// there meanwhile), out of a trace: thread time, which a loaded machine
// delays but does not lengthen, so that builds compare across sittings.
// Under the CPU throttling it is the time before the throttling.
function keyThreadTimes(events) {
  const calls = new Map();
  for (const e of events) {
    if (e.name === 'FunctionCall' && /^http:\/\/127\.0\.0\.1/.test(e.args?.data?.url ?? ''))
      calls.set(e.tid, (calls.get(e.tid) ?? 0) + 1);
  }
  const tid = [...calls].sort((a, b) => b[1] - a[1])[0]?.[0];
  const main = events.filter((e) => e.tid === tid && e.ph === 'X' && e.dur !== undefined).sort((a, b) => a.ts - b.ts);
  const keys = main.filter((e) => e.name === 'EventDispatch' && e.args?.data?.type === 'keydown').map((e) => e.ts);
  const busy = keys.map(() => 0);
  let end = -Infinity;
  let key = -1;
  for (const e of main) {
    if (e.name !== 'RunTask' || e.ts < end) continue; // a task within a task
    end = e.ts + e.dur;
    while (key + 1 < keys.length && keys[key + 1] <= end) ++key;
    if (key >= 0) busy[key] += (e.tdur ?? e.dur) / 1000;
  }
  return busy;
}

// The two machines the page is timed on: this one as it is, and a
// phone-class one (Chromium's CPU throttling at 4, a phone's screen and
// touch), where the analysis is opened as a reader of it would.
const PROFILES = [
  { name: 'desktop', viewport: { width: 1366, height: 768 }, throttle: 1 },
  {
    name: 'phone (CPU throttled 4x, 390x844, touch)',
    viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    throttle: 4,
  },
];

async function throttle(page, rate) {
  const session = await page.createCDPSession();
  await session.send('Emulation.setCPUThrottlingRate', { rate });
}

// Ready for typing: from the start of navigation, no cache. Resolves to the
// times and, when `bytes` is given, fills it with what the first load fetched.
async function loadTimes(chromium, profile, bytes) {
  const ready = [];
  for (let i = 0; i < loads; ++i) {
    const page = await chromium.browser.newPage();
    await page.setViewport(profile.viewport);
    await page.setCacheEnabled(false);
    // From the server each time, not from the copy the site's service worker keeps.
    await page.setBypassServiceWorker(true);
    await throttle(page, profile.throttle);
    if (i === 0 && bytes) page.on('response', async (response) => bytes.set(response.url(), await response.buffer()));
    await page.goto(chromium.url);
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
    ready.push(await page.evaluate(() => performance.getEntriesByName('kitchenplan-ready')[0].startTime));
    await page.close();
  }
  return ready;
}

(async () => {
  const chromium = await open(site);
  try {
    const bytes = new Map();
    for (const profile of PROFILES) {
      console.log(`${profile.name}:`);
      const ready = await loadTimes(chromium, profile, bytes.size === 0 ? bytes : null);
      console.log(
        `  ready for typing, from navigation (no cache, ${loads} loads): median ${ms(median(ready))}, ` +
          `90th percentile ${ms(quantile(ready, 0.9))}, first ${ms(ready[0])}, slowest ${ms(Math.max(...ready))}`,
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
        const page = await chromium.newPage('ru-RU', profile.viewport);
        // Where the analysis sits under the grid, it is opened, as by a
        // reader who follows it while typing.
        await page.evaluate(() => {
          const toggle = document.getElementById('analysis-toggle');
          if (toggle && !toggle.hidden && !document.body.classList.contains('analysis-open')) toggle.click();
        });
        await throttle(page, profile.throttle);
        await page.evaluate((c) => window.kitchenplan.answer(c), cells);
        await page.keyboard.press('Escape');
        const times = await typeKeys(page, selector, digits);
        const first = times[0];
        const warm = times.slice(10);
        const column = (key) => warm.map((t) => t[key]);
        const both = (key) => `${ms(median(column(key)))} / ${ms(quantile(column(key), 0.9))}`;
        console.log(
          `  per key, ${name} (${warm.length} keys after the first 10; median / 90th percentile): ` +
            `laid out ${both('laidOut')}, next frame ${both('frame')}, drawn ${both('drawn')}; ` +
            `first key ${ms(first.laidOut)} / ${ms(first.frame)} / ${ms(first.drawn)}; ` +
            `of it the core ${ms(median(column('core')))}, ` +
            `the page's layout ${ms(median(column('layout')))} (medians); ` +
            `the main thread's CPU time per key ${both('busy')}`,
        );
        await page.close();
      }
    }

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
  } finally {
    await chromium.close();
  }
})();
