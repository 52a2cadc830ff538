// The page's address, timed in Debian's chromium: how much of a key goes to
// the address (asking for it to be written), and how long the writing
// itself takes once the key's frame is drawn (encoding the texts and
// history.replaceState), for the worked example and for eight cells of
// 10,000 characters, on this machine and with the CPU throttled four times
// as a phone's. Keys are spaced wider than the page's coalescing interval,
// so that every key has the address written.
// Usage: node bench/address_bench.js [SITE_FOLDER] [KEYS]
'use strict';
const path = require('path');
const { open } = require('../tests/web/browser.js');

const site = path.resolve(process.argv[2] || 'build-wasm/site');
const keys = Number(process.argv[3] || 40);
const quantile = (list, q) => [...list].sort((a, b) => a - b)[Math.min(list.length - 1, Math.floor(q * list.length))];
const pause = (ms) => new Promise((done) => setTimeout(done, ms));

const GRIDS = [
  ['the worked example', ['61', '85', '32', '0', '60', '51', '0', '37']],
  ['8 cells of 10,000 characters', Array.from({ length: 8 }, (_, i) => `${i + 1}${'Ж'.repeat(9999)}`)],
];

async function main() {
  const browser = await open(site, 'chromium');
  try {
    for (const rate of [1, 4]) {
      for (const [name, cells] of GRIDS) {
        const page = await browser.newPage('ru-RU');
        const session = await page.createCDPSession();
        await session.send('Emulation.setCPUThrottlingRate', { rate });
        await page.evaluate((texts) => window.kitchenplan.answer(texts), cells);
        await page.keyboard.press('Escape');
        await page.click('#price-a', { clickCount: 3 });
        const inKey = [];
        const writing = [];
        for (let i = 0; i < keys; i += 1) {
          await page.keyboard.press(i % 2 ? 'Backspace' : '7');
          // Past the interval and the idle wait.
          await pause(rate * 400);
          const { address, addressWrite } = await page.evaluate(() => window.kitchenplan.timings());
          inKey.push(address);
          writing.push(addressWrite);
        }
        const length = await page.evaluate(() => location.href.length);
        const said = (list) =>
          `median ${quantile(list, 0.5).toFixed(2)}, 90% ${quantile(list, 0.9).toFixed(2)}, max ${Math.max(...list).toFixed(2)} ms`;
        console.log(`CPU x${rate}, ${name} (address ${length} characters):`);
        console.log(`  in the key: ${said(inKey)}`);
        console.log(`  writing, after the key's frame: ${said(writing)}`);
        await page.close();
      }
    }
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
