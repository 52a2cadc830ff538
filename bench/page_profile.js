// Where one key's time goes in the page, in Debian's chromium, headless:
// keys typed into a cell of a grid of 32-bit entries (the analysis open
// where it sits under the grid), with a JavaScript CPU profile and a trace
// running. Prints, per key, the profile's self time by kind (the core's
// WebAssembly, its runtime's glue, the page's scripts, the DOM calls, the
// browser's own work), the trace's main-thread time by event (layout,
// style, paint, ...; nested events counted in each) and how many of the
// layout objects each layout had to lay out again. Thread time, so that a
// loaded machine delays it without lengthening it; compare builds in turn.
// Usage: node bench/page_profile.js SITE_FOLDER [KEYS] [THROTTLE]
//   THROTTLE 4: Chromium's CPU throttling and the phone's screen of bench/page_bench.js
'use strict';
const path = require('path');
const { open } = require('../tests/web/browser.js');

const site = path.resolve(process.argv[2] || 'build-wasm/site');
const keys = Number(process.argv[3] || 30);
const rate = Number(process.argv[4] || 1);

const CELLS = ['1873450929', '2045813311', '1500000000', '0', '1965532213', '1712346578', '0', '1999999999'];

// The profile's self time, by kind of code, and the page's scripts by
// function. Sampled in wall time: on a loaded machine a function the
// thread was taken off in collects the wait, so the trace's thread times
// below are the ones to compare.
function byKind(profile, origin) {
  const nodes = new Map(profile.nodes.map((n) => [n.id, n]));
  const kinds = new Map();
  const scripts = new Map();
  profile.samples.forEach((id, i) => {
    const { url, functionName } = nodes.get(id).callFrame;
    const kind = url.endsWith('.wasm')
      ? 'the core (WebAssembly)'
      : url.endsWith('kitchenplan-core.js')
        ? "the core's glue"
        : url.startsWith(origin)
          ? "the page's scripts"
          : url
            ? 'this script, in the page'
            : functionName || '(anonymous)';
    const ms = (profile.timeDeltas[i] ?? 0) / 1000;
    kinds.set(kind, (kinds.get(kind) ?? 0) + ms);
    if (kind === "the page's scripts") {
      const name = `${functionName || '(anonymous)'} ${url.slice(origin.length)}:${nodes.get(id).callFrame.lineNumber + 1}`;
      scripts.set(name, (scripts.get(name) ?? 0) + ms);
    }
  });
  kinds.delete('(idle)');
  return { kinds, scripts };
}

// The page's main thread: the one that runs the page's own scripts most.
function mainThread(events) {
  const calls = new Map();
  for (const e of events)
    if (e.name === 'FunctionCall' && /^http:\/\/127\.0\.0\.1/.test(e.args?.data?.url ?? ''))
      calls.set(e.tid, (calls.get(e.tid) ?? 0) + 1);
  const tid = [...calls].sort((a, b) => b[1] - a[1])[0]?.[0];
  return events.filter((e) => e.tid === tid && e.ph === 'X' && e.dur !== undefined);
}

const print = (title, map, count = 14) => {
  console.log(title);
  for (const [name, ms] of [...map].sort((a, b) => b[1] - a[1]).slice(0, count))
    console.log(`  ${(ms / keys).toFixed(2).padStart(7)} ms  ${name}`);
};

(async () => {
  const chromium = await open(site);
  try {
    const viewport =
      rate > 1
        ? { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }
        : { width: 1366, height: 768 };
    const page = await chromium.newPage('ru-RU', viewport);
    await page.evaluate(() => {
      const toggle = document.getElementById('analysis-toggle');
      if (toggle && !toggle.hidden && !document.body.classList.contains('analysis-open')) toggle.click();
    });
    const session = await page.createCDPSession();
    await session.send('Emulation.setCPUThrottlingRate', { rate });
    await page.evaluate((c) => window.kitchenplan.answer(c), CELLS);
    await page.keyboard.press('Escape');
    await page.click('#grid input[data-cell="1"]', { clickCount: 3 });
    await session.send('Profiler.enable');
    await session.send('Profiler.setSamplingInterval', { interval: 100 });
    await page.tracing.start({ categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline'] });
    await session.send('Profiler.start');
    // Each key's frame drawn before the next: the keys do not pile up.
    for (let i = 0; i < keys; ++i) {
      await page.keyboard.press(i % 2 ? String(1 + (i % 9)) : 'Backspace');
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done))));
    }
    const { profile } = await session.send('Profiler.stop');
    const events = mainThread(JSON.parse(Buffer.from(await page.tracing.stop()).toString()).traceEvents);

    const { kinds, scripts } = byKind(profile, chromium.url);
    print('per key, the profile (self time):', kinds);
    print("per key, the page's scripts by function (self time):", scripts, 12);
    const totals = new Map();
    for (const e of events) totals.set(e.name, (totals.get(e.name) ?? 0) + (e.tdur ?? e.dur) / 1000);
    print('per key, the main thread (trace, thread time; nested events counted in each):', totals, 18);
    const layouts = events.filter((e) => e.name === 'Layout' && e.args?.beginData?.dirtyObjects !== undefined);
    const dirty = layouts.map((e) => e.args.beginData.dirtyObjects).sort((a, b) => a - b);
    if (dirty.length)
      console.log(
        `layouts: ${(layouts.length / keys).toFixed(1)} per key; objects laid out again, median ` +
          `${dirty[Math.floor(dirty.length / 2)]}, in all ${(dirty.reduce((a, b) => a + b, 0) / keys).toFixed(0)} per key, ` +
          `of ${layouts[0].args.beginData.totalObjects}`,
      );
  } finally {
    await chromium.close();
  }
})();
