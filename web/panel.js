// The analysis beside the grid: the summary, the what-if fields' notes, the
// chart with its legend, the candidates, the departments and the curve, laid
// out from one document of the core.

import { drawCurve } from './curve.js';
import { legendSymbol } from './marks.js';
import { drawChart } from './plan_chart.js';
import { FONT_SIZE, colour as cssColour, redraw } from './svg.js';

const $ = (id) => document.getElementById(id);

function paragraph(parent, content, className) {
  if (!content) return;
  const p = document.createElement('p');
  setText(p, content);
  if (className) p.className = className;
  parent.appendChild(p);
}

// What must not break across lines: a name of two words ("Сборка А") and
// a number with its groups or its unit ("1 500 000", "104,13 %"). Made from
// the core's names with the first document.
let unbreakable = null;
function setUnbreakable(words) {
  const escape = (name) => name.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
  const names = [...words.departments, ...words.products].filter((name) => /\s/.test(name)).map(escape);
  const number = '[-+−]?\\d[\\d,.]*(?:\u2009\\d[\\d,.]*)*(?: %)?';
  unbreakable = new RegExp([...names, number].join('|'), 'g');
}

// A text the page lays out, with the pieces that must stay on one line in
// spans that keep them so; the text itself is unchanged. A node that holds
// a text already is brought to the new one in place.
function setText(node, content) {
  if (node.firstChild) redraw(node, (copy) => fillText(copy, content));
  else fillText(node, content);
}

function fillText(node, content) {
  if (!unbreakable || !/\s/.test(content)) {
    node.textContent = content;
    return;
  }
  node.replaceChildren();
  let at = 0;
  for (const match of content.matchAll(unbreakable)) {
    if (!/\s/.test(match[0])) continue;
    if (match.index > at) node.append(content.slice(at, match.index));
    const whole = document.createElement('span');
    whole.className = 'whole';
    whole.textContent = match[0];
    node.append(whole);
    at = match.index + match[0].length;
  }
  if (at < content.length) node.append(content.slice(at));
}

function cell(row, tag, content, attributes = {}) {
  const node = document.createElement(tag);
  setText(node, content);
  for (const [key, value] of Object.entries(attributes)) if (value) node.setAttribute(key, value);
  row.appendChild(node);
  return node;
}

function fillTable(table, headers, rows) {
  const head = document.createElement('thead');
  const headRow = head.insertRow();
  for (const header of headers) cell(headRow, 'th', header, { scope: 'col' });
  const body = document.createElement('tbody');
  for (const { cells, className, cellClass, titles } of rows) {
    const row = body.insertRow();
    if (className) row.className = className;
    cells.forEach((content, i) => {
      // The first column names the row, for a screen reader's "row, column".
      cell(row, i === 0 ? 'th' : 'td', content, {
        scope: i === 0 ? 'row' : null,
        class: cellClass ? cellClass(i) : null,
        title: titles ? titles[i] : null,
      });
    });
  }
  redraw(table, (copy) => copy.replaceChildren(head, body));
}

// The captions and names that do not change: set once, from the first
// document. The grid's row and column names too, and each cell's name for a
// screen reader: "Штамповка, Кухни А".
export function setWords(words) {
  const w = words;
  for (const th of document.querySelectorAll('#grid th[data-product]')) th.textContent = w.products[th.dataset.product];
  for (const th of document.querySelectorAll('#grid th[data-department]'))
    th.textContent = w.departments[th.dataset.department];
  // The cells and the entries' names go the same way: kitchens A's four, then B's.
  for (const input of document.querySelectorAll('#grid input[data-cell]'))
    input.setAttribute('aria-label', w.entries[input.dataset.cell]);
  $('box-icon').setAttribute('aria-label', w.errorSign);
  setUnbreakable(w);
  $('analysis-title').textContent = w.title;
  $('analysis-toggle').textContent = w.title;
  $('analysis-toggle').hidden = false;
  $('summary-title').textContent = w.summaryName;
  $('copy-text').textContent = w.copyText;
  $('print').textContent = w.printReport;
  $('price-a-label').textContent = w.priceA;
  $('price-b-label').textContent = w.priceB;
  $('program-prices').textContent = w.programPrices;
  $('program-prices').setAttribute('aria-label', w.programPricesName);
  $('chart-title').textContent = w.chartTab;
  $('candidates-title').textContent = w.candidatesName;
  $('departments-title').textContent = w.expansionTab;
  $('expand-label').textContent = w.expandCaption;
  $('expand').setAttribute('aria-label', w.expandName);
  $('orders-title').textContent = w.ordersTitle;
  for (const name of document.querySelectorAll('.orders-name')) name.textContent = name.dataset.product === '0' ? w.ordersA : w.ordersB;
  for (const label of document.querySelectorAll('.order-least')) label.textContent = w.orderLeast;
  for (const label of document.querySelectorAll('.order-greatest')) label.textContent = w.orderGreatest;
  for (const [id, key] of [['min-a', 'minAName'], ['max-a', 'maxAName'], ['min-b', 'minBName'], ['max-b', 'maxBName']])
    $(id).setAttribute('aria-label', w[key]);
  $('curve-heading').textContent = w.curveTab;
  $('curve-entry-label').textContent = w.curveEntry;
  $('curve-entry').setAttribute('aria-label', w.curveEntryName);
  $('curve-from-label').textContent = w.curveFrom;
  $('curve-from').setAttribute('aria-label', w.curveFromName);
  $('curve-to-label').textContent = w.curveTo;
  $('curve-to').setAttribute('aria-label', w.curveToName);
  $('curve-default').textContent = w.curveDefault;
  $('curve-default').title = w.curveDefaultTip;
  $('curve-over-label').textContent = w.curveOver;
  $('curve-over').setAttribute('aria-label', w.curveOverName);
  $('curve-over').options[0].text = w.curveOverEntry;
  $('curve-over').options[1].text = w.curveOverPrice;
  $('curve-price-label').textContent = w.curvePrice;
  $('curve-price').setAttribute('aria-label', w.curvePriceName);
  w.products.forEach((name, i) => {
    $('curve-price').options[i].text = name;
  });
  $('curve-price-from-label').textContent = w.curveFrom;
  $('curve-price-from').setAttribute('aria-label', w.curvePriceFromName);
  $('curve-price-to-label').textContent = w.curveTo;
  $('curve-price-to').setAttribute('aria-label', w.curvePriceToName);
  $('curve').setAttribute('aria-label', w.curveChartName);
  const select = $('curve-entry');
  select.replaceChildren(...w.entries.map((name, i) => new Option(name, String(i))));
}

// The page's colours are the core's palette, as CSS custom properties
// named after its entries ("verdictKept" is --verdict-kept); before the
// core has loaded, the browser's own colours stand in.
export function setPalette(palette) {
  const style = document.documentElement.style;
  for (const [key, value] of Object.entries(palette)) {
    if (key === 'departments') value.forEach((c, i) => style.setProperty(`--department-${i}`, cssColour(c)));
    else style.setProperty(`--${key.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`)}`, cssColour(value));
  }
}

// The fields' notes and marks are written only where they changed: most
// keys change none of them.
function setPlain(node, content) {
  if (node.textContent !== content) node.textContent = content;
}

function setInvalid(input, invalid) {
  if (input.getAttribute('aria-invalid') !== String(invalid)) input.setAttribute('aria-invalid', String(invalid));
}

function setReason(input, reasonId, reason) {
  setPlain($(reasonId), reason || '');
  setInvalid(input, Boolean(reason));
}

function renderSummary(doc) {
  const r = doc.report;
  // The open scenario's name heads the analysis, on screen and on paper.
  if (r.title) $('analysis-title').textContent = r.title;
  redraw($('summary-body'), (body) => {
    // A bad entry: which cell, here; the box's words in place of the chart.
    if (r.badEntry) {
      paragraph(body, r.badCellText, 'bad');
      return;
    }
    paragraph(body, r.headline, 'headline');
    if (r.note) paragraph(body, r.note, 'note');
    for (const line of [r.pricesLine, r.entriesLine, r.answerLine, r.bestLine, r.comparison, r.stopLine])
      paragraph(body, line);
  });
}

function renderWhatIf(doc) {
  setReason($('price-a'), 'price-a-reason', doc.refused.a);
  setReason($('price-b'), 'price-b-reason', doc.refused.b);
  setReason($('expand'), 'expand-reason', doc.refused.expand);
  for (const [id, key] of [['min-a', 'minA'], ['max-a', 'maxA'], ['min-b', 'minB'], ['max-b', 'maxB']])
    setReason($(id), `${id}-reason`, doc.refused[key]);
  // Both ends of the curve's range are refused for the same reason, said once.
  const { curveFrom, curveTo } = doc.refused;
  setPlain($('curve-range-reason'), curveFrom || curveTo || '');
  setInvalid($('curve-from'), Boolean(curveFrom));
  setInvalid($('curve-to'), Boolean(curveTo));
  // The ends of a price's range may be refused for different reasons: each
  // beside its field. Only a curve over a price has them.
  setReason($('curve-price-from'), 'curve-price-from-reason', doc.refused.curvePriceFrom);
  setReason($('curve-price-to'), 'curve-price-to-reason', doc.refused.curvePriceTo);
  setPlain($('shown-at'), doc.shownAt || '');
  // On paper the fields are not printed: the core's note names what they refused.
  setPlain($('refused-note'), doc.refusedNote);
  setText($('stability'), doc.stability.sentence);
  setText($('stability-exact'), doc.stability.exact);
}

function renderLegend(list, legend, palette) {
  redraw(list, (copy) =>
    copy.replaceChildren(
      ...legend.map((entry) => {
        const item = document.createElement('li');
        if (entry.symbol === 'heading') item.className = 'heading';
        if (entry.symbol === 'idle-department') item.className = 'idle';
        item.append(legendSymbol(entry, palette), document.createTextNode(entry.text));
        return item;
      }),
    ),
  );
}

function renderCandidates(doc) {
  const r = doc.report;
  const verdict = 4;
  // After a bad entry there are no candidates, and no heading over nothing.
  $('candidates').closest('section').hidden = r.badEntry;
  setText($('candidates-caption'), r.badEntry ? '' : r.candidatesTitle);
  fillTable(
    $('candidates'),
    r.headers,
    r.badEntry
      ? []
      : r.rows.map((row) => ({
          cells: row.cells,
          className: row.chosen ? 'chosen' : '',
          cellClass: (i) => (i === verdict ? `${row.outcome} wide` : i === 2 || i === 3 || i === 5 ? 'number' : ''),
          titles: row.cells.map((_, i) => (i === 2 ? row.cornerRounded : '')),
        })),
  );
}

// Where the core says why there is no table (no best plan, a bad entry),
// that sentence stands alone: no empty table, no note about its columns.
function renderDepartments(doc) {
  const d = doc.departments;
  const unavailable = d.unavailable || '';
  setText($('departments-caption'), unavailable ? '' : d.title);
  setText($('departments-unavailable'), unavailable);
  const table = $('departments');
  if (unavailable || d.rows.length === 0) {
    table.replaceChildren();
    table.parentElement.hidden = true;
    $('departments-note').textContent = '';
    return;
  }
  table.parentElement.hidden = false;
  fillTable(
    table,
    d.headers,
    d.rows.map((row) => ({
      cells: row.cells,
      className: [row.bottleneck && 'bottleneck', row.idle && 'idle', row.limitsBest && 'limits']
        .filter(Boolean)
        .join(' '),
      cellClass: (i) => (i === 4 ? 'range' : i === row.cells.length - 1 ? 'wide' : 'number'),
      // The exact fractions behind a rounded figure, on pointing at it.
      titles: row.exact,
    })),
  );
  setText($('departments-note'), d.note);
}

// Why there is no curve (after a bad entry), as the core says it.
function curveNote(doc) {
  return doc.curve ? '' : doc.curveNote;
}

// Across: the entries, or over a price the prices of its samples.
const acrossOf = (curve) => curve.at ?? curve.entries;
const hasCurve = (doc) => Boolean(doc.curve && acrossOf(doc.curve)?.length);

// A picture's size for the width its box has: a height that suits it;
// none while the box is hidden.
function sizeFor(width, ratio, low, high) {
  if (width === 0) return null;
  const w = Math.max(240, width);
  return { width: w, height: Math.round(Math.min(high, Math.max(low, w * ratio))) };
}

// The pictures' sizes on the printed page (style.css, print), in the
// proportions of their boxes there: the chart beside its legend, 60 mm
// high; the curve across the page, 32 mm high.
const PRINTED = { chart: { width: 640, height: 250 }, curve: { width: 880, height: 148 } };

// The pictures are drawn at the width they get, so that their text stays
// at the page's size; print draws them anew at the page's. The widths come
// from the boxes' last layout, so that drawing never waits for a new one;
// a picture is drawn again only when its model or its size changed.
export class Pictures {
  // `curveInfo`, `priceInfo` and `layout` are the core's (core.js): what a
  // sample of the curve tells, what a price of a curve over a price tells,
  // and the pictures' pixels for a size.
  constructor(curveInfo, priceInfo, layout) {
    this.curveInfo = curveInfo;
    this.priceInfo = priceInfo;
    this.layout = layout;
    this.doc = null;
    this.curve = null;
    this.point = -1;
    this.widths = { chart: 0, curve: 0 };
    this.drawn = { chart: null, curve: null };
    this.printing = false;
    const svg = $('curve');
    svg.addEventListener('pointermove', (event) => this.pointAt(event));
    svg.addEventListener('pointerleave', () => this.showPoint(-1, false));
    svg.addEventListener('keydown', (event) => this.onKey(event));
    svg.addEventListener('blur', () => this.showPoint(-1, false));
    const observer = new ResizeObserver((entries) => {
      for (const entry of entries) this.widths[entry.target.dataset.picture] = Math.floor(entry.contentRect.width);
      this.draw();
    });
    observer.observe($('chart-box'));
    observer.observe($('curve-box'));
    addEventListener('beforeprint', () => {
      this.printing = true;
      this.draw();
    });
    addEventListener('afterprint', () => {
      this.printing = false;
      this.draw();
    });
  }

  draw(doc = this.doc) {
    this.doc = doc;
    if (!doc) return;
    this.drawChart(doc);
    this.drawCurve(doc);
  }

  // Whether the model or size a picture shows changed since it was drawn.
  // A curve the core did not sweep again is the very object drawn last, and
  // a fresh one is compared member by member: writing its thousand points
  // out as a text on every key cost more than the rest of the key.
  changed(name, model, size) {
    const last = this.drawn[name];
    if (last && sameModel(last.model, model) && sameModel(last.size, size)) return false;
    this.drawn[name] = { model, size };
    return true;
  }

  drawChart(doc) {
    const size = this.printing ? PRINTED.chart : sizeFor(this.widths.chart, 0.68, 260, 470);
    if (!this.changed('chart', doc.chart, size)) return;
    const svg = $('chart');
    svg.toggleAttribute('hidden', !doc.chart);
    const layout = doc.chart && size ? this.layout({ fontSize: FONT_SIZE, chart: size }).chart : null;
    if (layout)
      redraw(svg, (copy) => drawChart(copy, doc.chart, layout, doc.palette, doc.words, size.width, size.height));
    else svg.replaceChildren();
  }

  drawCurve(doc) {
    const size = this.printing ? PRINTED.curve : sizeFor(this.widths.curve, 0.42, 200, 320);
    if (!this.changed('curve', doc.curve, size)) return;
    const svg = $('curve');
    const drawn = hasCurve(doc);
    svg.toggleAttribute('hidden', !drawn);
    this.point = -1;
    $('curve-tip').hidden = true;
    const layout = drawn && size ? this.layout({ fontSize: FONT_SIZE, curve: size }).curve : null;
    if (layout) {
      this.curve = drawCurve(svg, doc.curve, layout, doc.palette, size.width, size.height);
    } else {
      svg.replaceChildren();
      this.curve = null;
    }
  }

  // Pointing at the curve tells the entry and both values there; over a
  // price, whose lines are straight, the price pointed at.
  pointAt(event) {
    if (!this.curve) return;
    const svg = $('curve');
    const box = svg.getBoundingClientRect();
    const scale = svg.viewBox.baseVal.width / box.width;
    const [x, y] = [(event.clientX - box.left) * scale, (event.clientY - box.top) * scale];
    const index = this.curve.sampleAt(x, y);
    this.showPoint(index, false, index < 0 ? null : this.curve.valueAt(x));
  }

  // The arrow keys walk the samples, for those who do not point.
  onKey(event) {
    if (!this.curve || !this.curve.count) return;
    const last = this.curve.count - 1;
    const at = this.point;
    const next = { ArrowRight: at + 1, ArrowLeft: at - 1, Home: 0, End: last, ArrowUp: at + 10, ArrowDown: at - 10 }[
      event.key
    ];
    if (next === undefined) return;
    event.preventDefault();
    this.showPoint(Math.max(0, Math.min(last, at < 0 && event.key === 'ArrowLeft' ? last : next)), true);
  }

  // Marks the sample `index` (-1: none) and says what it tells; over a
  // price, at `value` (the price pointed at) or else at the sample's price.
  showPoint(index, announce, value = null) {
    this.point = index;
    const tip = $('curve-tip');
    const joined = this.curve?.joined;
    const price = joined && index >= 0 ? (value ?? this.curve.across[index]) : null;
    const at = this.curve ? this.curve.show(index, price) : null;
    const info = index < 0 ? '' : joined ? this.priceInfo(price) : this.curveInfo(index);
    if (!at || !info) {
      tip.hidden = true;
      return;
    }
    tip.textContent = info;
    tip.hidden = false;
    const svg = $('curve');
    const scale = svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
    const box = $('curve-box').clientWidth;
    const x = at.x * scale;
    const width = tip.offsetWidth;
    tip.style.left = `${Math.max(0, Math.min(box - width, x + 12 > box - width ? x - width - 12 : x + 12))}px`;
    tip.style.top = `${at.y * scale + 8}px`;
    if (announce) $('curve-point').textContent = info;
  }
}

// Whether two of the core's documents (or parts of them) hold the same
// values: what comparing their JSON texts would say, without writing them.
export function sameModel(a, b) {
  if (a === b) return true;
  if (typeof a !== 'object' || typeof b !== 'object' || a === null || b === null) return false;
  if (Array.isArray(a)) {
    if (!Array.isArray(b) || a.length !== b.length) return false;
    for (let i = 0; i < a.length; ++i) if (a[i] !== b[i] && !sameModel(a[i], b[i])) return false;
    return true;
  }
  if (Array.isArray(b)) return false;
  const keys = Object.keys(a);
  if (keys.length !== Object.keys(b).length) return false;
  for (const key of keys) if (a[key] !== b[key] && !sameModel(a[key], b[key])) return false;
  return true;
}

// What each part last showed, as text: a part is laid out again only when
// what it shows changed, so that a key typed redoes no more than it must.
const shown = new Map();
function part(name, model, lay) {
  const key = JSON.stringify(model);
  if (shown.get(name) === key) return;
  shown.set(name, key);
  lay();
}

function renderList(list, texts) {
  redraw(list, (copy) =>
    copy.replaceChildren(
      ...texts.map((content) => {
        const item = document.createElement('li');
        item.textContent = content;
        return item;
      }),
    ),
  );
}

// Everything that follows a key typed, from one document.
export function render(doc, pictures) {
  const { report, chart, curve } = doc;
  part('summary', report, () => renderSummary(doc));
  part('what-if', [doc.refused, doc.refusedNote, doc.shownAt, doc.stability], () => renderWhatIf(doc));
  const chartTexts = [chart && chart.title, chart && chart.notes, chart && chart.legend];
  part('chart-texts', [...chartTexts, report.badEntryText, doc.chartDescription], () => {
    setText($('chart-caption'), chart ? chart.title : '');
    renderList($('chart-notes'), chart ? chart.notes : []);
    $('chart-bad').textContent = chart ? '' : report.badEntryText;
    $('chart-description').textContent = doc.chartDescription;
    if (chart) renderLegend($('chart-legend'), chart.legend, doc.palette);
    else $('chart-legend').replaceChildren();
  });
  part('candidates', report, () => renderCandidates(doc));
  part('departments', doc.departments, () => renderDepartments(doc));
  const drawn = hasCurve(doc);
  const curveTexts = drawn && [curve.title, curve.description, curve.legend];
  part('curve-texts', [curveTexts, curveNote(doc)], () => {
    setText($('curve-title'), drawn ? curve.title : '');
    $('curve-description').textContent = drawn ? curve.description : '';
    setText($('curve-unavailable'), curveNote(doc));
    // The curve's legend is the same kind of table as the chart's.
    renderLegend($('curve-legend'), drawn ? curve.legend : [], doc.palette);
  });
  pictures.draw(doc);
}
