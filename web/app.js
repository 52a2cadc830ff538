// The page: the window's grid, button and box, and the analysis beside them,
// on the same core as the desktop program. Every key typed asks the core
// for a new document and lays it out; the button shows the box the window
// shows. The page decides nothing itself.

import { Compare } from './compare.js';
import { loadCore } from './core.js';
import { Grid } from './grid.js';
import { Pictures, render, setPalette, setWords } from './panel.js';
import { Address } from './address.js';
import { ScenarioFiles, readScenarioFile } from './scenario_files.js';

const $ = (id) => document.getElementById(id);

// Numbers are written with the decimal separator of the reader's locale, as
// the window writes them with the user's.
const separator = new Intl.NumberFormat().formatToParts(1.5).find((part) => part.type === 'decimal')?.value ?? '.';

const priceA = $('price-a');
const priceB = $('price-b');
const expand = $('expand');
// The orders' fields, in the core's order: A's least and greatest, then B's.
const orderKeys = ['minA', 'maxA', 'minB', 'maxB'];
const orders = { minA: $('min-a'), maxA: $('max-a'), minB: $('min-b'), maxB: $('max-b') };
const curveEntry = $('curve-entry');
const curveFrom = $('curve-from');
const curveTo = $('curve-to');
const curveOver = $('curve-over');
const curvePrice = $('curve-price');
const curvePriceFrom = $('curve-price-from');
const curvePriceTo = $('curve-price-to');

let core = null;
let grid = null;
let pictures = null;
let compare = null; // two scenarios side by side
let programPrices = null; // the texts of 15 and 12,5
let programExpand = null; // and of the percentage
let address = null; // the address that follows the page (address.js)
let scenario = null; // the name and note of the scenario file opened last
let accepted = null; // the last prices, percentage and curve range the core accepted
let userRange = false; // the curve's range as typed, rather than the default
let userPriceRange = false; // likewise the range of a curve over a price
let last = null; // the last document
// The curve is a thousand runs and best plans: the core sweeps it only while
// its section is in sight, while it is being set, for a print and for a
// script's run; otherwise the page keeps what it last drew there.
let curveInView = false;
let curveForced = false;
let curveFresh = false; // the last document carries its curve
// How long the last key's answer and its layout took, for the timing script.
const timings = { core: 0, layout: 0, address: 0 };

const overPrice = () => curveOver.value === 'price';

function request() {
  const index = Number(curveEntry.value || 0);
  const r = {
    cells: grid.values(),
    separator,
    // The range's texts as typed: the core reads them.
    curve: {
      product: Math.floor(index / 4),
      department: index % 4,
      from: userRange ? curveFrom.value : null,
      to: userRange ? curveTo.value : null,
      shown: curveInView || curveForced,
    },
  };
  if (overPrice())
    Object.assign(r.curve, {
      over: 'price',
      price: Number(curvePrice.value),
      priceFrom: userPriceRange ? curvePriceFrom.value : null,
      priceTo: userPriceRange ? curvePriceTo.value : null,
    });
  // The fields' texts as typed; before the first document they are empty
  // and the core takes the program's own.
  if (programPrices) {
    r.prices = { a: priceA.value, b: priceB.value };
    r.expand = expand.value;
    r.orders = Object.fromEntries(orderKeys.map((key) => [key, orders[key].value]));
  }
  if (accepted) r.accepted = accepted;
  // An open scenario titles the report.
  if (scenario) Object.assign(r, scenario);
  if (compare && compare.pinned) r.compare = compare.pinned;
  return r;
}

// Asks the core. Every key is answered, as in the window: a price typed on
// its way to another ("1" of "1e3") is accepted on the way.
function compute() {
  const doc = core.view(request());
  // A refused price, percentage or end of the curve's range leaves the
  // last accepted ones in force.
  accepted = {
    prices: { a: doc.prices.a, b: doc.prices.b },
    expand: doc.expand,
    curve: doc.curveRange,
    orders: doc.orders,
  };
  // Not swept: what was drawn stays until the curve is in sight again.
  curveFresh = doc.curve !== undefined;
  if (!curveFresh) doc.curve = last ? last.curve : null;
  if (!programPrices) {
    programPrices = { a: doc.prices.aText, b: doc.prices.bText };
    priceA.value = programPrices.a;
    priceB.value = programPrices.b;
    expand.value = String(doc.expand);
    programExpand = expand.value;
    setWords(doc.words);
    setPalette(doc.palette);
    compare.setWords(doc.words);
  }
  last = doc;
  return doc;
}

// Lays out the last document.
function show() {
  const doc = last;
  if (doc.curve && curveFresh) {
    curveEntry.value = String(doc.curve.product * 4 + doc.curve.department);
    // The range the curve is drawn over, unless one is being typed: then
    // the fields keep their texts until one is left (as the window's spin
    // boxes do), or the other end would jump where the two cross.
    if (!userRange) {
      curveFrom.value = String(doc.curve.from);
      curveTo.value = String(doc.curve.to);
    }
    // Over a price: its range as the core writes prices.
    if (doc.curve.over === 'price') {
      curvePrice.value = String(doc.curve.price);
      if (!userPriceRange) {
        curvePriceFrom.value = doc.curve.priceFromText;
        curvePriceTo.value = doc.curve.priceToText;
      }
    }
  }
  const start = performance.now();
  render(doc, pictures);
  compare.render(doc);
  timings.layout = performance.now() - start;
  // For the timing script: the page now shows the last key's answer.
  dispatchEvent(new CustomEvent('kitchenplan:updated'));
}

// Every key typed: the core's answer, laid out at once, so that the frame
// the key is drawn in shows the analysis that follows from it; the address
// follows.
function update() {
  if (address) say('');
  refresh();
  const start = performance.now();
  address?.changed();
  timings.address = performance.now() - start;
}

function refresh() {
  if (!core) return;
  // Cleared only where something was said: most keys say nothing.
  if ($('status').firstChild) $('status').textContent = '';
  const start = performance.now();
  if (!answered(compute)) return;
  timings.core = performance.now() - start;
  show();
}

// A call of the core that fails is said in the status line, as the window
// says it, and the analysis is marked as not following the grid; the next
// call that succeeds takes both back.
function answered(call) {
  try {
    call();
  } catch (error) {
    const status = $('status');
    status.textContent = error.status || `${status.dataset.failed}${error.message}`;
    $('analysis').classList.add('stale');
    return false;
  }
  $('analysis').classList.remove('stale');
  return true;
}

// The button: a run on the grid's texts, its answer in the box.
function run() {
  $('status').textContent = '';
  if (!answered(compute)) return null;
  const doc = last;
  show();
  const box = $('box');
  $('box-text').textContent = doc.answer.text;
  $('box-icon').toggleAttribute('hidden', doc.answer.kind !== 'error');
  if (box.open) box.close();
  // The box gives the focus back to where it was when it opened: the grid.
  grid.focusCurrent();
  box.showModal();
  return doc.answer;
}

// An update with the curve, whether in sight or not: it is being set
// (`update`: the address follows), or printed (`refresh`: nothing changed).
function updateWithCurve(then = update) {
  curveForced = true;
  try {
    then();
  } finally {
    curveForced = false;
  }
}

function onRangeTyped() {
  userRange = true;
  updateWithCurve();
}

function onPriceRangeTyped() {
  userPriceRange = true;
  updateWithCurve();
}

// The entry's controls or the price's, as the curve runs over, as the
// window shows them; the default's button says which range it restores.
function showControlsOf() {
  const price = overPrice();
  for (const group of document.querySelectorAll('.over-entry')) group.hidden = price;
  for (const group of document.querySelectorAll('.over-price')) group.hidden = !price;
  if (last?.words) $('curve-default').title = price ? last.words.curvePriceDefaultTip : last.words.curveDefaultTip;
}

// The texts a copy puts on the clipboard, through the copy event, which
// needs no secure origin.
function copyText(content) {
  // Taken before anything below the document sees the event: with the
  // focus or the selection in a cell, the grid would copy its cells.
  const put = (event) => {
    event.clipboardData.setData('text/plain', content);
    event.preventDefault();
    event.stopImmediatePropagation();
  };
  document.addEventListener('copy', put, { once: true, capture: true });
  const done = document.execCommand('copy');
  document.removeEventListener('copy', put, { capture: true });
  return done;
}

// "dd.MM.yyyy HH:mm   kitchenplan X" for the printed page, as the desktop
// report's top line. Set at the start too: not every way of printing
// (a headless browser's PDF) announces itself with beforeprint.
function stampPaper() {
  const now = new Date();
  const two = (n) => String(n).padStart(2, '0');
  const when =
    `${two(now.getDate())}.${two(now.getMonth() + 1)}.${now.getFullYear()} ` +
    `${two(now.getHours())}:${two(now.getMinutes())}`;
  $('printed').textContent = `${when}   kitchenplan ${core.version}`;
}

// What the user typed: the grid, the fields and the curve's settings.
function pageState() {
  return {
    cells: grid.values(),
    prices: { a: priceA.value, b: priceB.value },
    expand: expand.value,
    curve: {
      entry: Number(curveEntry.value || 0),
      from: userRange ? curveFrom.value : null,
      to: userRange ? curveTo.value : null,
      ...(overPrice() && {
        over: 'price',
        price: Number(curvePrice.value),
        priceFrom: userPriceRange ? curvePriceFrom.value : null,
        priceTo: userPriceRange ? curvePriceTo.value : null,
      }),
    },
  };
}

// Fills the page as if typed, and nothing else is run; a member left out
// is the program's own, as on a bare address (null): eight "0", its prices.
function setPageState(state) {
  const given = state ?? {};
  const cells = given.cells ?? Array(8).fill('0');
  cells.forEach((text, i) => grid.setText(i, text));
  priceA.value = given.prices?.a ?? programPrices.a;
  priceB.value = given.prices?.b ?? programPrices.b;
  expand.value = given.expand ?? programExpand;
  curveEntry.value = String(given.curve?.entry ?? 0);
  userRange = given.curve?.from !== null && given.curve?.from !== undefined;
  if (userRange) {
    curveFrom.value = given.curve.from;
    curveTo.value = given.curve.to;
  }
  curveOver.value = given.curve?.over === 'price' ? 'price' : 'entry';
  curvePrice.value = String(given.curve?.price === 1 ? 1 : 0);
  userPriceRange = given.curve?.priceFrom !== null && given.curve?.priceFrom !== undefined;
  if (userPriceRange) {
    curvePriceFrom.value = given.curve.priceFrom;
    curvePriceTo.value = given.curve.priceTo;
  }
  showControlsOf();
  if ($('box').open) $('box').close();
  refresh();
}

// The page's own message (a link or a file it could not open), as plain
// text; cleared by the next change.
function say(text, failed = text !== '') {
  const message = $('page-message');
  if (message.textContent !== text) message.textContent = text;
  message.classList.toggle('failed', failed);
}

function wire() {
  $('run').addEventListener('click', run);
  for (const field of [priceA, priceB, expand, ...Object.values(orders)]) field.addEventListener('input', update);
  $('program-prices').addEventListener('click', () => {
    priceA.value = programPrices.a;
    priceB.value = programPrices.b;
    update();
  });
  curveEntry.addEventListener('change', () => {
    userRange = false;
    updateWithCurve();
  });
  curveFrom.addEventListener('input', onRangeTyped);
  curveTo.addEventListener('input', onRangeTyped);
  // Leaving a field shows the range the curve is drawn over, as the
  // window's spin box does.
  for (const field of [curveFrom, curveTo]) {
    field.addEventListener('change', () => {
      if (!last?.curve) return;
      curveFrom.value = String(last.curve.from);
      curveTo.value = String(last.curve.to);
      updateWithCurve();
    });
  }
  curveOver.addEventListener('change', () => {
    showControlsOf();
    updateWithCurve();
  });
  curvePrice.addEventListener('change', () => {
    userPriceRange = false;
    updateWithCurve();
  });
  curvePriceFrom.addEventListener('input', onPriceRangeTyped);
  curvePriceTo.addEventListener('input', onPriceRangeTyped);
  // Leaving a price's field shows the range drawn, in the core's writing
  // of prices; a refused text stays as typed, beside its reason.
  for (const field of [curvePriceFrom, curvePriceTo]) {
    field.addEventListener('change', () => {
      if (last?.curve?.over !== 'price') return;
      const drawn = [
        [curvePriceFrom, last.curve.priceFromText],
        [curvePriceTo, last.curve.priceToText],
      ];
      for (const [input, text] of drawn) if (input.getAttribute('aria-invalid') !== 'true') input.value = text;
      updateWithCurve();
    });
  }
  $('curve-default').addEventListener('click', () => {
    userRange = false;
    userPriceRange = false;
    updateWithCurve();
  });
  new IntersectionObserver((entries) => {
    curveInView = entries[entries.length - 1].isIntersecting;
    // Scrolling changes nothing typed: the address and the page's message stay.
    if (curveInView && !curveFresh) refresh();
  }).observe(document.querySelector('.curve-section'));
  $('copy-text').addEventListener('click', () => {
    // An analysis that no longer follows the grid is not copied.
    if (last && !$('analysis').classList.contains('stale') && copyText(last.text))
      $('status').textContent = last.words.copied;
  });
  $('print').addEventListener('click', () => print());
  // The paper says when it was printed and by which version, whichever way
  // printing was asked for (the button, Ctrl+P, the browser's menu).
  addEventListener('beforeprint', stampPaper);
  // The paper has the curve, wherever the page was scrolled.
  addEventListener('beforeprint', () => {
    if (!curveFresh) updateWithCurve(refresh);
  });
  const toggle = $('analysis-toggle');
  toggle.addEventListener('click', () => {
    const open = document.body.classList.toggle('analysis-open');
    // The pictures are drawn once the analysis has its size.
    toggle.setAttribute('aria-expanded', String(open));
  });
}

async function start() {
  // For index.html: the scripts run (opened as a file, some browsers run none).
  document.documentElement.dataset.started = 'true';
  const loading = $('loading');
  try {
    core = await loadCore({ separator });
  } catch (error) {
    // Opened as a file, a browser may run the scripts and still refuse the
    // core: the same advice as where it runs none (index.html).
    loading.textContent =
      location.protocol === 'file:' ? loading.dataset.file : `${loading.dataset.failed}: ${error.message}`;
    loading.classList.add('failed');
    throw error;
  }
  grid = new Grid($('grid'), update);
  pictures = new Pictures(
    (index) => core.curveInfo(index),
    (at) => core.priceInfo(at),
    (request) => core.layout(request),
  );
  compare = new Compare({
    layout: (r) => core.layout(r),
    csv: (kind) => core.csv(kind),
    current: () => request(),
    changed: update,
    // А as the file has it, at its own prices and E; it needs no curve.
    readFile: async (file) => {
      const read = await readScenarioFile(core, file);
      if (read.error !== undefined) return read;
      const { cells, prices, expand: percent, curve } = read.state;
      const entry = curve?.entry ?? 0;
      return {
        request: {
          cells,
          separator,
          prices,
          expand: String(percent),
          curve: {
            product: Math.floor(entry / 4),
            department: entry % 4,
            from: curve?.from ?? null,
            to: curve?.to ?? null,
            shown: false,
          },
          name: read.name,
          note: read.note,
        },
      };
    },
    say,
  });
  wire();
  stampPaper();
  if (!answered(compute)) {
    // Said where the grid's user looks, too.
    loading.textContent = $('status').textContent;
    loading.classList.add('failed');
    return;
  }
  show();
  // The grid of the address, unless it is bare; one that is not a link of
  // this page leaves the bare one's grid, and says so.
  address = new Address({
    read: pageState,
    apply: (state) => {
      say('');
      scenario = null;
      setPageState(state);
    },
    refused: (reason) => say(`${$('page-message').dataset.address}${reason}`),
  });
  await address.load();
  // "Открыть сценарий" and "Сохранить сценарий", enabled from here on.
  new ScenarioFiles({
    core,
    words: last.words,
    read: pageState,
    apply: (state, opened) => {
      scenario = opened;
      setPageState(state);
      address.changed();
    },
    say,
  });
  $('run').disabled = false;
  loading.textContent = '';
  loading.classList.remove('failed');
  document.querySelector('main').classList.remove('waiting');
  $('analysis').removeAttribute('aria-busy');
  $('analysis').inert = false;
  // For scripts and tests: a run on given texts, through the button's own
  // path, and what the box then says.
  window.kitchenplan = {
    // The whole document, the curve too: a script may read it, or print
    // in a way that announces nothing.
    answer(cells) {
      grid.setValues(cells);
      curveForced = true;
      const answer = run();
      curveForced = false;
      if (!answer) return { kind: 'failed', text: $('status').textContent };
      return { kind: $('box-icon').hasAttribute('hidden') ? 'message' : 'error', text: $('box-text').textContent };
    },
    document: () => last,
    state: () => pageState(),
    // The address's own writing is timed apart: it waits until the key's
    // frame is drawn.
    timings: () => ({ ...timings, addressWrite: address.lastCost }),
  };
  document.documentElement.dataset.ready = 'true';
  performance.mark('kitchenplan-ready'); // for the timing script
}

start();
