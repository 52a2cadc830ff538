// Two scenarios side by side on the page: the grid pinned as А beside the
// grid as edited on (Б). The core compares them (the request's "compare"
// member, tools/view_json.h) and says what differs; this lays out its
// sentences, its table and its one chart with both regions, and downloads
// the CSV files the core writes.

import { BEST_RADIUS, drawLabels, star } from './marks.js';
import { download } from './scenario_files.js';
import { FONT_SIZE, colour, element, number, plotOf, points, text, ticksAndGrid, transform } from './svg.js';

const $ = (id) => document.getElementById(id);

// The chart's size on paper, beside nothing: across the page.
const PRINTED = { width: 640, height: 300 };

function drawCompareChart(svg, chart, layout, palette, words, width, height) {
  svg.replaceChildren();
  svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
  svg.setAttribute('font-size', FONT_SIZE);
  const p = palette;
  const plot = plotOf(layout.plot);
  const t = transform(plot, chart.view);
  const bottom = plot.top + plot.height;
  const right = plot.left + plot.width;
  element('rect', { x: plot.left, y: plot.top, width: number(plot.width), height: number(plot.height), fill: colour(p.paper) }, svg);
  const labels = ticksAndGrid(svg, plot, t, layout.ticks, p);
  text(labels, words.axisA, { x: number(right), y: number(bottom + 6 + 2 * FONT_SIZE), 'text-anchor': 'end' });
  text(labels, words.axisB, { x: number(plot.left + 4), y: number(plot.top + FONT_SIZE) });
  const clip = `compare-clip-${Math.random().toString(36).slice(2)}`;
  const defs = element('defs', {}, svg);
  const clipPath = element('clipPath', { id: clip }, defs);
  element('rect', { x: plot.left, y: plot.top, width: number(plot.width), height: number(plot.height) }, clipPath);
  const regions = element('g', { 'clip-path': `url(#${clip})` }, svg);
  for (const region of chart.regions) {
    if (!region.polygon.length) continue;
    element(
      'polygon',
      { points: points(region.polygon, t.point), fill: colour(region.fill), stroke: colour(region.outline), 'stroke-width': 2 },
      regions,
    );
  }
  element(
    'rect',
    { x: plot.left, y: plot.top, width: number(plot.width), height: number(plot.height), fill: 'none', stroke: colour(p.frame) },
    svg,
  );
  for (const region of chart.regions) {
    if (!region.best || !region.best.inside) continue;
    element(
      'polygon',
      { points: star(t.point(region.best.at), BEST_RADIUS), fill: colour(region.outline), stroke: colour(p.paper), 'stroke-width': 1.5 },
      svg,
    );
  }
  drawLabels(svg, layout.labels, colour(p.labelBackground));
}

export class Compare {
  // `layout` is the core's (core.js); `csv` its CSV files; `current` the
  // request the page would send now; `changed` asks for a new document;
  // `readFile` reads a scenario file as a request ({ request } or
  // { error }), and `say` shows a refusal.
  constructor({ layout, csv, current, changed, readFile, say }) {
    this.layout = layout;
    this.pinned = null;
    this.doc = null;
    this.width = 0;
    this.drawn = null;
    this.printing = false;
    $('compare-pin').addEventListener('click', () => {
      const request = current();
      delete request.compare;
      // The comparison needs no curve of А.
      if (request.curve) request.curve.shown = false;
      this.pinned = request;
      $('compare').hidden = false;
      changed();
      $('compare-end').focus();
    });
    // А from a file: the current grid stays Б; a refused file changes nothing.
    const picker = $('compare-file');
    $('compare-file-open').addEventListener('click', () => picker.click());
    picker.addEventListener('change', async () => {
      const [file] = picker.files;
      picker.value = '';
      if (!file) return;
      const read = await readFile(file);
      if (read.error !== undefined) {
        say(read.error);
        return;
      }
      say('');
      this.pinned = read.request;
      $('compare').hidden = false;
      changed();
      $('compare-end').focus();
    });
    $('compare-end').addEventListener('click', () => {
      this.pinned = null;
      $('compare').hidden = true;
      changed();
      $('compare-pin').focus();
    });
    const save = (kind, name) => {
      const content = csv(kind);
      if (content) download(content, `${name}.csv`, 'text/csv;charset=utf-8');
    };
    $('csv-departments').addEventListener('click', () => save(0, this.doc.words.departmentsFileName));
    $('csv-curve').addEventListener('click', () => save(1, this.doc.words.curveFileName));
    new ResizeObserver((entries) => {
      for (const entry of entries) this.width = Math.floor(entry.contentRect.width);
      this.draw();
    }).observe($('compare-chart-box'));
    addEventListener('beforeprint', () => {
      this.printing = true;
      this.draw();
    });
    addEventListener('afterprint', () => {
      this.printing = false;
      this.draw();
    });
  }

  setWords(w) {
    $('compare-pin').textContent = w.compare;
    $('compare-pin').title = w.compareTip;
    $('compare-file-open').textContent = w.comparePinFile;
    $('compare-title').textContent = w.compareTitle;
    $('compare-end').textContent = w.compareEnd;
    $('compare-chart').setAttribute('aria-label', w.compareChartName);
    $('csv-departments').textContent = w.departmentsCsv;
    $('csv-curve').textContent = w.curveCsv;
  }

  render(doc) {
    this.doc = doc;
    $('csv-departments').disabled = !doc.departments.rows.length;
    // The core sweeps the curve for its file where it was not shown.
    $('csv-curve').disabled = doc.report.badEntry;
    const c = doc.comparison;
    $('compare').hidden = !c;
    if (!c) return;
    const sentences = $('compare-sentences');
    sentences.replaceChildren(
      ...[c.sentence, ...c.differences].map((line, i) => {
        const p = document.createElement('p');
        p.textContent = line;
        if (i === 0) p.className = 'compare-sentence';
        return p;
      }),
    );
    const table = $('compare-table');
    table.replaceChildren();
    const head = table.createTHead().insertRow();
    for (const header of c.headers) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = header;
      head.appendChild(th);
    }
    const body = table.createTBody();
    for (const row of c.rows) {
      const tr = body.insertRow();
      const th = document.createElement('th');
      th.scope = 'row';
      th.textContent = row.label;
      tr.appendChild(th);
      for (const content of row.cells) {
        const td = tr.insertCell();
        td.textContent = content;
        // What differs stands out in bold, not by colour alone.
        if (row.differs) td.className = 'differs';
      }
    }
    const chart = c.chart;
    $('compare-chart-box').hidden = !chart;
    const notes = $('compare-notes');
    notes.replaceChildren(
      ...(chart ? chart.notes : []).map((note) => {
        const li = document.createElement('li');
        li.textContent = note;
        return li;
      }),
    );
    const legend = $('compare-legend');
    legend.replaceChildren(
      ...(chart ? chart.regions : []).map((region) => {
        const li = document.createElement('li');
        const swatch = document.createElement('span');
        swatch.className = 'swatch';
        swatch.style.background = colour(region.fill);
        swatch.style.borderColor = colour(region.outline);
        li.append(swatch, chart.legend.filter((e) => e.text.includes(` ${region.name}:`)).map((e) => e.text).join('; '));
        return li;
      }),
    );
    $('compare-description').textContent = chart ? chart.description : '';
    this.draw();
  }

  draw() {
    const doc = this.doc;
    const chart = doc && doc.comparison && doc.comparison.chart;
    const size = this.printing
      ? PRINTED
      : this.width
        ? { width: Math.max(240, this.width), height: Math.round(Math.min(420, Math.max(240, this.width * 0.62))) }
        : null;
    const key = JSON.stringify([chart, size]);
    if (key === this.drawn) return;
    this.drawn = key;
    const svg = $('compare-chart');
    const layout = chart && size ? this.layout({ fontSize: FONT_SIZE, compare: size }).compare : null;
    if (layout) drawCompareChart(svg, chart, layout, doc.palette, doc.words, size.width, size.height);
    else svg.replaceChildren();
  }
}
