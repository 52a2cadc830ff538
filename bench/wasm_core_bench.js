// The page's core under node: the time of one key's whole answer (the run,
// the analysis, the departments' ranges and the JSON document) on random
// 32-bit grids, at random prices: without the curve (a request with no
// "curve" member, as while the page's curve is out of sight), and with the
// curve of up to 1,000 points over one entry.
// Usage: node wasm_core_bench.js SITE_FOLDER [COUNT]
'use strict';
const fs = require('fs');
const path = require('path');

const site = path.resolve(process.argv[2]);
const count = Number(process.argv[3] || 1000);
const factory = require(path.join(site, 'kitchenplan-core.js'));
const wasmBinary = fs.readFileSync(path.join(site, 'kitchenplan-core.wasm'));

// A fixed generator, so that every run times the same grids.
let seed = 2026;
function next() {
  seed = (seed * 1103515245 + 12345) % 2147483648;
  return seed;
}

factory({ wasmBinary }).then((core) => {
  const view = core.cwrap('kitchenplan_view', 'string', ['string']);
  const requests = [];
  for (let i = 0; i < count; i++) {
    const cells = Array.from({ length: 8 }, () => String(next()));
    const a = (1 + (next() % 100000000)) / 100;
    const b = (1 + (next() % 100000000)) / 100;
    const entry = next() % 8;
    requests.push({
      plain: JSON.stringify({ cells, prices: { a: String(a), b: String(b) }, separator: ',' }),
      curve: JSON.stringify({
        cells,
        prices: { a: String(a), b: String(b) },
        curve: { product: Math.floor(entry / 4), department: entry % 4 },
        separator: ',',
      }),
    });
  }
  // Wall time, and the process's CPU time, which a machine shared with
  // other work inflates less.
  const timed = (kind) => {
    view(requests[0][kind]); // compiled and warmed once
    const wall = [];
    const cpu = [];
    for (const request of requests) {
      const used = process.cpuUsage();
      const start = process.hrtime.bigint();
      const answer = view(request[kind]);
      wall.push(Number(process.hrtime.bigint() - start) / 1e6);
      const { user, system } = process.cpuUsage(used);
      cpu.push((user + system) / 1e3);
      if (answer.startsWith('{"failure"')) throw new Error(answer);
    }
    const at = (times, q) => {
      const sorted = [...times].sort((x, y) => x - y);
      return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))].toFixed(2);
    };
    return (
      `median ${at(wall, 0.5)} ms, 90th percentile ${at(wall, 0.9)} ms, max ${at(wall, 1)} ms ` +
      `(CPU: median ${at(cpu, 0.5)} ms, 90th percentile ${at(cpu, 0.9)} ms)`
    );
  };
  console.log(`core per key, over ${count} random 32-bit grids at random prices:`);
  console.log(`  without the curve: ${timed('plain')}`);
  console.log(`  with the curve over one entry: ${timed('curve')}`);
});
