// The chart and the curve, drawn as SVG from the core's models. Everything
// here places pixels: the world coordinates, ticks, texts and colours all
// come from the core; nothing drawn decides anything.

const NS = 'http://www.w3.org/2000/svg';
const FONT = '"Liberation Sans", Arial, Helvetica, sans-serif';
const FONT_SIZE = 12;
const SMALL_SIZE = 10.5;
const LINE = 15; // the height of a line of text

// Mark sizes, as in the window.
const MARK_RADIUS = 4;
const ANSWER_RADIUS = 10;
const BEST_RADIUS = 9;

export function colour([red, green, blue, alpha]) {
  return alpha === 255 ? `rgb(${red} ${green} ${blue})` : `rgb(${red} ${green} ${blue} / ${(alpha / 255).toFixed(3)})`;
}

const number = (v) => (Math.round(v * 10) / 10).toString();

function element(name, attributes, parent) {
  const node = document.createElementNS(NS, name);
  for (const [key, value] of Object.entries(attributes)) {
    if (value !== undefined && value !== null) node.setAttribute(key, value);
  }
  if (parent) parent.appendChild(node);
  return node;
}

function text(parent, content, attributes) {
  const node = element('text', attributes, parent);
  node.textContent = content;
  return node;
}

// What pointing at a mark tells, as its tooltip.
function titled(node, info) {
  if (info) element('title', {}, node).textContent = info;
  return node;
}

// Text widths in the face the SVG uses, for placing labels without laying
// the picture out twice.
const measurer = document.createElement('canvas').getContext('2d');
function textWidth(content, size = FONT_SIZE) {
  measurer.font = `${size}px ${FONT}`;
  return measurer.measureText(content).width;
}

// World to pixels, for one plot rectangle and one view.
function transform(plot, view) {
  const sx = plot.width / (view.right - view.left);
  const sy = plot.height / (view.top - view.bottom);
  return {
    sx,
    sy,
    x: (x) => plot.left + (x - view.left) * sx,
    y: (y) => plot.top + plot.height - (y - view.bottom) * sy,
    point: ([x, y]) => [plot.left + (x - view.left) * sx, plot.top + plot.height - (y - view.bottom) * sy],
  };
}

const points = (list, map) => list.map((p) => map(p).map(number).join(',')).join(' ');

// --- Labels ----------------------------------------------------------------

const overlap = (a, b) =>
  Math.max(0, Math.min(a.x + a.w, b.x + b.w) - Math.max(a.x, b.x)) *
  Math.max(0, Math.min(a.y + a.h, b.y + b.h) - Math.max(a.y, b.y));

// Whether two boxes share more than an edge; `gap` pixels apart counts as
// touching too.
const intersects = (a, b, gap = 0) =>
  a.x < b.x + b.w + gap && b.x < a.x + a.w + gap && a.y < b.y + b.h + gap && b.y < a.y + a.h + gap;

// The point of a box nearest `to`, and how far it is.
const nearestOn = (r, [x, y]) => [Math.min(r.x + r.w, Math.max(r.x, x)), Math.min(r.y + r.h, Math.max(r.y, y))];
const distance = (r, at) => {
  const [x, y] = nearestOn(r, at);
  return Math.hypot(x - at[0], y - at[1]);
};

// Whether the segment from `a` to `b` passes through the box (Liang-Barsky).
function crosses(r, [ax, ay], [bx, by]) {
  let low = 0;
  let high = 1;
  const dx = bx - ax;
  const dy = by - ay;
  for (const [p, q] of [
    [-dx, ax - r.x],
    [dx, r.x + r.w - ax],
    [-dy, ay - r.y],
    [dy, r.y + r.h - ay],
  ]) {
    if (p === 0) {
      if (q < 0) return false;
    } else if (p < 0) low = Math.max(low, q / p);
    else high = Math.min(high, q / p);
    if (low > high) return false;
  }
  return true;
}

// `r` moved the least way that puts it inside `area`, as far as it fits.
const inside = (r, a) => ({
  ...r,
  x: Math.min(Math.max(r.x, a.x), Math.max(a.x, a.x + a.w - r.w)),
  y: Math.min(Math.max(r.y, a.y), Math.max(a.y, a.y + a.h - r.h)),
});
const within = (r, a) => r.x >= a.x && r.y >= a.y && r.x + r.w <= a.x + a.w && r.y + r.h <= a.y + a.h;

// How much farther out each ring of places around a point lies; past the
// first, a label gets a leader line to its point.
const RINGS = [0, 10, 22, 36, 54, 76];
// Where along its line a line's label may stand: every 5 %, the middle first.
const ALONG = [0.5];
for (let step = 0.05; step < 0.5; step += 0.05) ALONG.push(0.5 - step, 0.5 + step);

// The order labels are placed in: the answer's and the best plan's names,
// the points' own labels, the departments' lines, the value line.
const RANK = { name: 0, point: 1, line: 2, value: 3 };

// Labels on the plot, as in the window: each is queued with the places it
// may take, in order of preference, while the marks are drawn and take
// their room; then, in the order of RANK, each takes its first place clear
// of everything before it. No label ever lies over another label, the
// answer's ring or the best plan's star. A point's label (and a name) is
// always placed: beside its point where it is clear, nearer to it than to
// any other labelled point, else on a ring farther out with a leader line
// to its mark, and where nothing is clear over the fewest marks. A
// department's name goes over the fewest marks where its line has no clear
// place, and is left out only where every place covers a label, the ring or
// the star (the legend names the line by its colour); the value line's
// equation is left out where it would touch anything.
class LabelPlacer {
  constructor(plot) {
    this.area = { x: plot.left + 2, y: plot.top + 2, w: plot.width - 4, h: plot.height - 4 };
    this.marks = []; // room marks take: covered only where nothing else is left
    this.blocked = []; // the ring and the star: never covered
    this.segments = []; // the departments' lines, which the value line's label keeps off
    this.pending = [];
  }

  // Room a mark of `radius` at a point takes.
  takeAround([x, y], radius, forGood = false) {
    const rect = { x: x - radius, y: y - radius, w: 2 * radius, h: 2 * radius };
    this.marks.push(rect);
    if (forGood) this.blocked.push(rect);
  }

  static size(content, small) {
    return { w: textWidth(content, small ? SMALL_SIZE : FONT_SIZE) + 6, h: (small ? SMALL_SIZE : FONT_SIZE) + 5 };
  }

  // The places around a mark of `radius` at `at`, ring by ring: in each the
  // corners first, upper right first, then the sides.
  static around(size, [x, y], radius) {
    const { w, h } = size;
    const places = [];
    RINGS.forEach((extra, ring) => {
      const gap = radius + 2 + extra;
      for (const [px, py] of [
        [x + gap, y - gap - h],
        [x + gap, y + gap],
        [x - gap - w, y - gap - h],
        [x - gap - w, y + gap],
        [x + gap, y - h / 2],
        [x - gap - w, y - h / 2],
        [x - w / 2, y - gap - h],
        [x - w / 2, y + gap],
      ])
        places.push({ x: px, y: py, w, h, away: ring > 0 });
    });
    return places;
  }

  // The answer's or the best plan's name beside its mark.
  name(content, fill, at, radius) {
    const size = LabelPlacer.size(content, false);
    this.pending.push({ kind: 'name', content, fill, at, radius, places: LabelPlacer.around(size, at, radius) });
  }

  // A point's own label ("3, 5"), small.
  point(content, fill, at, radius) {
    const size = LabelPlacer.size(content, true);
    this.pending.push({
      kind: 'point',
      content,
      fill,
      at,
      radius,
      small: true,
      places: LabelPlacer.around(size, at, radius),
    });
  }

  // A department's name centred on its line.
  line(content, fill, from, to) {
    const { w, h } = LabelPlacer.size(content, false);
    const places = ALONG.map((t) => ({
      x: from[0] + (to[0] - from[0]) * t - w / 2,
      y: from[1] + (to[1] - from[1]) * t - h / 2,
      w,
      h,
    }));
    this.segments.push([from, to]);
    this.pending.push({ kind: 'line', content, fill, places, own: this.segments.length - 1 });
  }

  // The value line's equation on it.
  valueLine(content, fill, from, to) {
    const { w, h } = LabelPlacer.size(content, false);
    const places = ALONG.map((t) => ({
      x: from[0] + (to[0] - from[0]) * t - w / 2,
      y: from[1] + (to[1] - from[1]) * t - h / 2,
      w,
      h,
    }));
    this.pending.push({ kind: 'value', content, fill, places });
  }

  // Decides every label's place: [{ content, fill, small, rect, leader }].
  place() {
    const a = this.area;
    const labels = [...this.pending].sort((x, y) => RANK[x.kind] - RANK[y.kind]);
    const placed = [];
    const taken = []; // the placed labels' boxes
    const owners = labels.filter((l) => l.at).map((l) => l.at);
    // Beside its point a label must stand nearer to it than to any other
    // labelled point, or it would seem to name that one.
    const nearestOwn = (place, at) => {
      const mine = distance(place, at);
      return owners.every((other) => other === at || distance(place, other) >= mine);
    };
    const free = (place) =>
      !taken.some((t) => intersects(place, t, 1)) && !this.blocked.some((b) => intersects(place, b));
    const covered = (place) => this.marks.reduce((sum, m) => sum + overlap(place, m), 0);
    for (const label of labels) {
      const ofPoint = label.kind === 'name' || label.kind === 'point';
      let places = label.places;
      // A point at the plot's edge: its places are moved inside.
      if (ofPoint && !places.some((p) => within(p, a))) places = places.map((p) => inside(p, a));
      const allowed = places.filter((p) => within(p, a) && free(p) && (!ofPoint || p.away || nearestOwn(p, label.at)));
      let chosen = null;
      if (label.kind === 'line' || label.kind === 'value') {
        // Clear of the marks and off the other lines where it can be; a
        // department's name rather over the least of the marks than left
        // out, the value line's equation only where it touches nothing.
        const clear = allowed.filter((p) => covered(p) === 0);
        chosen = clear.find((p) => !this.segments.some(([f, t], i) => i !== label.own && crosses(p, f, t))) ?? clear[0];
        if (!chosen && label.kind === 'line' && allowed.length)
          chosen = allowed.reduce((b, p) => (covered(p) < covered(b) ? p : b));
      } else {
        chosen = allowed.find((p) => covered(p) === 0);
        // Nothing clear: the place over the least of the marks; where every
        // place is over a label, the least of everything.
        if (!chosen && allowed.length) chosen = allowed.reduce((b, p) => (covered(p) < covered(b) ? p : b));
        if (!chosen) {
          const cost = (p) => covered(p) + [...taken, ...this.blocked].reduce((sum, t) => sum + 100 * overlap(p, t), 0);
          chosen = places.reduce((b, p) => (cost(p) < cost(b) ? p : b));
        }
      }
      if (!chosen) continue;
      taken.push(chosen);
      const out = { content: label.content, fill: label.fill, small: Boolean(label.small), rect: chosen, leader: null };
      if (ofPoint && (chosen.away || !nearestOwn(chosen, label.at))) {
        // From the label's edge to the mark's: the leader never crosses the mark.
        const from = nearestOn(chosen, label.at);
        const dx = label.at[0] - from[0];
        const dy = label.at[1] - from[1];
        const length = Math.hypot(dx, dy);
        if (length > label.radius + 1) {
          const k = label.radius / length;
          out.leader = [from, [label.at[0] - dx * k, label.at[1] - dy * k]];
        }
      }
      placed.push(out);
    }
    return placed;
  }

  draw(parent, background) {
    const placed = this.place();
    const leaders = element('g', { class: 'leaders', 'stroke-width': 0.8 }, parent);
    for (const label of placed) {
      if (!label.leader) continue;
      const [[x1, y1], [x2, y2]] = label.leader;
      element('line', { x1: number(x1), y1: number(y1), x2: number(x2), y2: number(y2), stroke: label.fill }, leaders);
    }
    for (const { content, fill, small, rect } of placed) {
      const group = element('g', { class: 'label' }, parent);
      element(
        'rect',
        {
          x: number(rect.x),
          y: number(rect.y),
          width: number(rect.w),
          height: number(rect.h),
          rx: 3,
          fill: background,
        },
        group,
      );
      text(group, content, {
        x: number(rect.x + rect.w / 2),
        y: number(rect.y + rect.h / 2),
        'text-anchor': 'middle',
        'dominant-baseline': 'central',
        fill,
        'font-size': small ? SMALL_SIZE : FONT_SIZE,
      });
    }
  }
}

// --- Marks -----------------------------------------------------------------

function star([x, y], radius) {
  const corners = [];
  for (let i = 0; i < 10; ++i) {
    const r = i % 2 === 0 ? radius : radius * 0.45;
    const angle = -Math.PI / 2 + (i * Math.PI) / 5;
    corners.push(`${number(x + r * Math.cos(angle))},${number(y + r * Math.sin(angle))}`);
  }
  return corners.join(' ');
}

const marks = {
  corner: (parent, [x, y], p) =>
    element(
      'circle',
      {
        cx: number(x),
        cy: number(y),
        r: MARK_RADIUS,
        fill: colour(p.paper),
        stroke: colour(p.corner),
        'stroke-width': 1.3,
      },
      parent,
    ),
  kept: (parent, [x, y], p) =>
    element('circle', { cx: number(x), cy: number(y), r: MARK_RADIUS, fill: colour(p.kept) }, parent),
  cross: (parent, [x, y], fill) => {
    const r = MARK_RADIUS;
    return element(
      'path',
      {
        d: `M${number(x - r)} ${number(y - r)}l${2 * r} ${2 * r}m0 ${-2 * r}l${-2 * r} ${2 * r}`,
        stroke: fill,
        'stroke-width': 2,
        'stroke-linecap': 'round',
        fill: 'none',
      },
      parent,
    );
  },
  answer: (parent, [x, y], p, radius = ANSWER_RADIUS) =>
    element(
      'circle',
      { cx: number(x), cy: number(y), r: radius, fill: 'none', stroke: colour(p.answer), 'stroke-width': 2.4 },
      parent,
    ),
  best: (parent, at, p, radius = BEST_RADIUS) =>
    element(
      'polygon',
      { points: star(at, radius), fill: colour(p.best), stroke: colour(p.bestOutline), 'stroke-width': 1.2 },
      parent,
    ),
  fractional: (parent, [x, y], p) => {
    const r = 5.5;
    return element(
      'polygon',
      {
        points: `${number(x)},${number(y - r)} ${number(x + r)},${number(y)} ${number(x)},${number(y + r)} ${number(x - r)},${number(y)}`,
        fill: 'none',
        stroke: colour(p.valueLine),
        'stroke-width': 1.6,
      },
      parent,
    );
  },
  arrow: (parent, [x, y], [dx, dy], fill) => {
    const bx = x - dx * 9;
    const by = y - dy * 9;
    return element(
      'polygon',
      {
        points: `${number(x)},${number(y)} ${number(bx - dy * 5)},${number(by + dx * 5)} ${number(bx + dy * 5)},${number(by - dx * 5)}`,
        fill,
      },
      parent,
    );
  },
};

function departmentStroke(palette, department, thick) {
  return { stroke: colour(palette.departments[department]), 'stroke-width': thick ? 3.2 : 2, 'stroke-linecap': 'butt' };
}

// The legend's symbol for one entry, 24 by 14 pixels, centred on 0, 0.
export function legendSymbol(entry, palette) {
  const svg = element('svg', { viewBox: '-12 -7 24 14', 'aria-hidden': 'true', focusable: 'false' });
  const p = palette;
  switch (entry.symbol) {
    case 'department':
      element('line', { x1: -11, y1: 0, x2: 11, y2: 0, ...departmentStroke(p, entry.department, entry.thick) }, svg);
      break;
    case 'region':
      element('rect', { x: -11, y: -6, width: 22, height: 12, fill: colour(p.region) }, svg);
      break;
    case 'hull':
      element(
        'rect',
        {
          x: -11,
          y: -6,
          width: 22,
          height: 12,
          fill: colour(p.hullFill),
          stroke: colour(p.hullOutline),
          'stroke-width': 1.6,
        },
        svg,
      );
      break;
    case 'whole-plans':
      for (const dx of [-7, 0, 7]) element('circle', { cx: dx, cy: 0, r: 1.5, fill: colour(p.wholePlanDot) }, svg);
      break;
    case 'corner':
      marks.corner(svg, [0, 0], p);
      break;
    case 'kept':
      marks.kept(svg, [0, 0], p);
      break;
    case 'dropped':
      marks.cross(svg, [0, 0], colour(p.dropped));
      break;
    case 'answer':
      marks.answer(svg, [0, 0], p, ANSWER_RADIUS - 4);
      break;
    case 'best':
      marks.best(svg, [0, 0], p, BEST_RADIUS - 2);
      break;
    case 'value-line':
      element(
        'line',
        { x1: -11, y1: 0, x2: 11, y2: 0, stroke: colour(p.valueLine), 'stroke-width': 1.6, 'stroke-dasharray': '5 3' },
        svg,
      );
      break;
    case 'fractional':
      marks.fractional(svg, [0, 0], p);
      break;
    // The curve's two lines.
    case 'answer-curve':
      element('line', { x1: -11, y1: 0, x2: 11, y2: 0, stroke: colour(p.answer), 'stroke-width': 1.6 }, svg);
      break;
    case 'best-curve':
      element('line', { x1: -11, y1: 0, x2: 11, y2: 0, stroke: colour(p.bestCurve), 'stroke-width': 3.4 }, svg);
      break;
    case 'outside':
      marks.arrow(svg, [7, 0], [1, 0], colour(p.corner));
      break;
    default:
      break; // headings and idle departments have no symbol
  }
  return svg;
}

// --- The chart -------------------------------------------------------------

function finite(v) {
  return typeof v === 'number' && Number.isFinite(v);
}

// A mark outside the view goes to its edge, as an arrow pointing out.
function edgeArrow(group, at, view, map, fill) {
  const side = (v, low, high) => (!finite(v) ? -1 : v < low ? -1 : v > high ? 1 : 0);
  let dx = side(at[0], view.left, view.right);
  let dy = -side(at[1], view.bottom, view.top);
  const length = Math.hypot(dx, dy);
  if (length === 0) return null;
  dx /= length;
  dy /= length;
  const clamp = (v, low, high) => (!finite(v) ? low : Math.min(high, Math.max(low, v)));
  const tip = map([clamp(at[0], view.left, view.right), clamp(at[1], view.bottom, view.top)]);
  return marks.arrow(group, tip, [dx, dy], fill);
}

// Draws `chart` (the document's chart model) into `svg`, `width` by
// `height` pixels.
export function drawChart(svg, chart, palette, words, width, height) {
  svg.replaceChildren();
  svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
  svg.setAttribute('font-size', FONT_SIZE);
  const p = palette;
  const view = chart.view;
  const yLabels = chart.ticks.y.map((t) => t.label);
  const left = Math.max(24, ...yLabels.map((l) => textWidth(l))) + 10;
  const plot = { left, top: LINE + 10, width: 0, height: 0 };
  plot.width = Math.max(40, width - left - 12);
  plot.height = Math.max(40, height - plot.top - 2 * LINE - 14);
  const t = transform(plot, view);
  const bottom = plot.top + plot.height;
  const right = plot.left + plot.width;

  // Grid, ticks, frame, axes and their titles.
  const frame = element('g', {}, svg);
  element(
    'rect',
    { x: plot.left, y: plot.top, width: number(plot.width), height: number(plot.height), fill: colour(p.paper) },
    frame,
  );
  const grid = element('g', { stroke: colour(p.grid), 'stroke-width': 1 }, frame);
  for (const tick of chart.ticks.x)
    element(
      'line',
      { x1: number(t.x(tick.value)), y1: plot.top, x2: number(t.x(tick.value)), y2: number(bottom) },
      grid,
    );
  for (const tick of chart.ticks.y)
    element(
      'line',
      { x1: plot.left, y1: number(t.y(tick.value)), x2: number(right), y2: number(t.y(tick.value)) },
      grid,
    );
  const labels = element('g', { fill: colour(p.muted) }, frame);
  for (const tick of chart.ticks.x)
    text(labels, tick.label, {
      x: number(t.x(tick.value)),
      y: number(bottom + 4 + FONT_SIZE),
      'text-anchor': 'middle',
    });
  for (const tick of chart.ticks.y)
    text(labels, tick.label, {
      x: number(plot.left - 6),
      y: number(t.y(tick.value)),
      'text-anchor': 'end',
      'dominant-baseline': 'central',
    });
  element(
    'rect',
    {
      x: plot.left,
      y: plot.top,
      width: number(plot.width),
      height: number(plot.height),
      fill: 'none',
      stroke: colour(p.frame),
    },
    frame,
  );
  const axes = element('g', { stroke: colour(p.axis), 'stroke-width': 1.4 }, frame);
  if (view.left <= 0 && view.right >= 0)
    element('line', { x1: number(t.x(0)), y1: plot.top, x2: number(t.x(0)), y2: number(bottom) }, axes);
  if (view.bottom <= 0 && view.top >= 0)
    element('line', { x1: plot.left, y1: number(t.y(0)), x2: number(right), y2: number(t.y(0)) }, axes);
  text(frame, words.axisA, {
    x: number(right),
    y: number(bottom + 2 * LINE + 8),
    'text-anchor': 'end',
    'font-weight': 'bold',
    fill: colour(p.text),
  });
  text(frame, words.axisB, {
    x: number(plot.left - 4),
    y: number(plot.top - 7),
    'font-weight': 'bold',
    fill: colour(p.text),
  });

  const clipId = `${svg.id}-plot`;
  const clip = element('clipPath', { id: clipId }, element('defs', {}, svg));
  element(
    'rect',
    { x: plot.left - 1, y: plot.top - 1, width: number(plot.width + 2), height: number(plot.height + 2) },
    clip,
  );
  const inside = element('g', { 'clip-path': `url(#${clipId})` }, svg);
  const placer = new LabelPlacer(plot);

  // The hull under the region: where the region's shading lies over it,
  // both show.
  if (chart.hull.length) {
    element(
      'polygon',
      {
        points: points(chart.hull, t.point),
        fill: colour(p.hullFill),
        stroke: colour(p.hullOutline),
        'stroke-width': 1.6,
      },
      inside,
    );
  }
  if (chart.region.length)
    element('polygon', { points: points(chart.region, t.point), fill: colour(p.region) }, inside);

  // Whole plans as small squares, one path; none when they crowd closer
  // than 4 pixels.
  const spacing = Math.min(t.sx, t.sy);
  if (chart.wholePlans.length && spacing >= 4) {
    const r = Math.min(1.8, Math.max(0.9, spacing / 8));
    const side = number(2 * r);
    let d = '';
    for (const plan of chart.wholePlans) {
      const [x, y] = t.point(plan);
      d += `M${number(x - r)} ${number(y - r)}h${side}v${side}h-${side}z`;
    }
    element('path', { d, fill: colour(p.wholePlanDot) }, inside);
  }

  if (chart.valueLine) {
    const from = t.point(chart.valueLine.from);
    const to = t.point(chart.valueLine.to);
    element(
      'line',
      {
        x1: number(from[0]),
        y1: number(from[1]),
        x2: number(to[0]),
        y2: number(to[1]),
        stroke: colour(p.valueLine),
        'stroke-width': 1.6,
        'stroke-dasharray': '6 4',
      },
      inside,
    );
    placer.valueLine(chart.valueLineLabel, colour(p.valueLine), from, to);
  }

  for (const line of chart.lines) {
    if (!line.visible) continue;
    const from = t.point(line.visible.from);
    const to = t.point(line.visible.to);
    element(
      'line',
      {
        x1: number(from[0]),
        y1: number(from[1]),
        x2: number(to[0]),
        y2: number(to[1]),
        ...departmentStroke(p, line.department, line.endedRun),
      },
      inside,
    );
    placer.line(line.name, colour(p.departments[line.department]), from, to);
  }

  // Candidates: each corner as computed, a dotted line to its whole plan,
  // the whole plan kept (dot) or dropped (cross); outside the view an arrow
  // at its edge.
  const candidates = element('g', {}, svg);
  for (const c of chart.candidates) {
    if (c.corner && c.whole && c.corner.inside && c.whole.inside) {
      const [x1, y1] = t.point(c.corner.at);
      const [x2, y2] = t.point(c.whole.at);
      element(
        'line',
        {
          x1: number(x1),
          y1: number(y1),
          x2: number(x2),
          y2: number(y2),
          stroke: colour(p.corner),
          'stroke-dasharray': '1.5 2',
        },
        inside,
      );
    }
  }
  // A point under the answer's ring or the best plan's star has its label
  // beside that mark, which no label covers.
  const under = (mark, [x, y]) => mark && mark.inside && mark.at[0] === x && mark.at[1] === y;
  const labelRadius = (at) =>
    Math.max(5, under(chart.answer, at) ? ANSWER_RADIUS + 2 : 0, under(chart.best, at) ? BEST_RADIUS + 1 : 0);
  for (const c of chart.candidates) {
    if (!c.corner) continue;
    if (c.corner.inside) {
      const at = t.point(c.corner.at);
      titled(marks.corner(candidates, at, p), c.cornerInfo);
      placer.takeAround(at, 5);
      if (!c.whole) placer.point(String(c.k), colour(p.muted), at, labelRadius(c.corner.at));
    } else {
      titled(edgeArrow(candidates, c.corner.at, view, t.point, colour(p.corner)), c.cornerInfo);
    }
  }
  for (const plan of chart.plans) {
    const fill = colour(plan.kept ? p.kept : p.dropped);
    if (!plan.inside) {
      titled(edgeArrow(candidates, plan.at, view, t.point, fill), plan.info);
      continue;
    }
    const at = t.point(plan.at);
    titled(plan.kept ? marks.kept(candidates, at, p) : marks.cross(candidates, at, fill), plan.info);
    placer.takeAround(at, 5);
    placer.point(plan.label, colour(p.muted), at, labelRadius(plan.at));
  }

  const same =
    chart.answer && chart.best && chart.answer.at[0] === chart.best.at[0] && chart.answer.at[1] === chart.best.at[1];
  if (chart.answer) {
    const at = t.point(chart.answer.at);
    if (chart.answer.inside) {
      titled(marks.answer(candidates, at, p), chart.answerInfo);
      placer.takeAround(at, ANSWER_RADIUS + 2, true);
      placer.name(same ? words.answerIsBestMark : words.answerMark, colour(p.answer), at, ANSWER_RADIUS);
    }
  }
  if (chart.best && chart.best.inside) {
    const at = t.point(chart.best.at);
    titled(marks.best(candidates, at, p), chart.bestInfo);
    placer.takeAround(at, BEST_RADIUS + 1, true);
    if (!same) placer.name(words.bestMark, colour(p.bestLabel), at, BEST_RADIUS);
  }
  // The fractional optimum last, an outline over the ring and the star,
  // which it lies beside more often than not.
  if (chart.fractional && chart.fractional.inside) {
    const at = t.point(chart.fractional.at);
    titled(marks.fractional(candidates, at, p), chart.fractionalInfo);
    placer.takeAround(at, 6);
  }
  placer.draw(element('g', { class: 'labels' }, svg), colour(p.labelBackground));
}

// --- The curve -------------------------------------------------------------

// Runs of neighbouring samples that all have a value, as step lines: each
// value holds until the next sample's entry.
function steps(entries, values, t) {
  let d = '';
  let open = false;
  for (let i = 0; i < entries.length; ++i) {
    const v = values[i];
    if (v === null) {
      open = false;
      continue;
    }
    const x = number(t.x(entries[i]));
    const y = number(t.y(v));
    const starts = !open;
    d += starts ? `M${x} ${y}` : `H${x}V${y}`;
    open = true;
    // The last value holds to the next sample's entry unless it is missing;
    // a run of one sample at the end is a dot.
    if (i + 1 < entries.length && values[i + 1] === null) d += `H${number(t.x(entries[i + 1]))}`;
    else if (starts && i + 1 === entries.length) d += 'h0';
  }
  return d;
}

// The pixel rows the curve's two lines take between columns `x0` and `x1`:
// each value holds from its sample's entry to the next one's.
function rowsTaken(curve, t, x0, x1) {
  const entries = curve.entries;
  let low = Infinity;
  let high = -Infinity;
  for (const values of [curve.answers, curve.bests]) {
    for (let i = 0; i < entries.length; ++i) {
      if (values[i] === null) continue;
      const from = t.x(entries[i]);
      const to = i + 1 < entries.length ? t.x(entries[i + 1]) : from;
      if (to < x0 || from > x1) continue;
      const y = t.y(values[i]);
      low = Math.min(low, y);
      high = Math.max(high, y);
    }
  }
  return { low, high };
}

// Where the current value's label hides neither line nor a stretch's name:
// beside the dashed line, right of it first, as high as it is clear.
function currentLabelPlace(curve, t, plot, x, w, named) {
  const right = plot.left + plot.width;
  const sides = [x + 3, x - 3 - w].filter((left) => left >= plot.left && left + w <= right);
  if (!sides.length) sides.push(Math.max(plot.left, Math.min(right - w, x + 3)));
  const pad = 3; // half the wider line's stroke, and a little room
  const rows = sides.map((left) => rowsTaken(curve, t, left - pad, left + w + pad));
  for (let y = plot.top + 2; y + LINE <= plot.top + plot.height - 2; y += 4) {
    for (let i = 0; i < sides.length; ++i) {
      const box = { x: sides[i], y, w, h: LINE };
      if (rows[i].high >= y - pad && rows[i].low <= y + LINE + pad) continue;
      if (named.some((n) => intersects(box, n))) continue;
      return { x: sides[i], y, clear: true };
    }
  }
  return { x: sides[0], y: plot.top + 2, clear: false };
}

// Draws the curve into `svg`; returns what pointing needs: the sample
// nearest a pixel, and where a sample lies.
export function drawCurve(svg, curve, palette, width, height) {
  svg.replaceChildren();
  svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
  svg.setAttribute('font-size', FONT_SIZE);
  const p = palette;
  const view = curve.view;
  const left = Math.max(24, ...curve.ticks.y.map((tick) => textWidth(tick.label))) + 10;
  const plot = { left, top: LINE + 8, width: Math.max(40, width - left - 12), height: 0 };
  plot.height = Math.max(40, height - plot.top - 2 * LINE - 12);
  const t = transform(plot, view);
  const bottom = plot.top + plot.height;
  const right = plot.left + plot.width;

  const frame = element('g', {}, svg);
  element(
    'rect',
    { x: plot.left, y: plot.top, width: number(plot.width), height: number(plot.height), fill: colour(p.paper) },
    frame,
  );
  const grid = element('g', { stroke: colour(p.grid) }, frame);
  for (const tick of curve.ticks.y)
    element(
      'line',
      { x1: plot.left, y1: number(t.y(tick.value)), x2: number(right), y2: number(t.y(tick.value)) },
      grid,
    );
  const ticks = element('g', { fill: colour(p.muted), stroke: 'none' }, frame);
  for (const tick of curve.ticks.y)
    text(ticks, tick.label, {
      x: number(plot.left - 6),
      y: number(t.y(tick.value)),
      'text-anchor': 'end',
      'dominant-baseline': 'central',
    });
  for (const tick of curve.ticks.x) {
    const x = number(t.x(tick.value));
    element('line', { x1: x, y1: number(bottom), x2: x, y2: number(bottom + 3), stroke: colour(p.muted) }, frame);
    text(ticks, tick.label, { x, y: number(bottom + 4 + FONT_SIZE), 'text-anchor': 'middle' });
  }
  element(
    'rect',
    {
      x: plot.left,
      y: plot.top,
      width: number(plot.width),
      height: number(plot.height),
      fill: 'none',
      stroke: colour(p.axis),
    },
    frame,
  );
  text(frame, `${curve.xTitle} →`, {
    x: number(right),
    y: number(bottom + 2 * LINE + 6),
    'text-anchor': 'end',
    fill: colour(p.axis),
  });
  text(frame, `↑ ${curve.yTitle}`, { x: number(plot.left - 4), y: number(plot.top - 6), fill: colour(p.axis) });

  const clipId = `${svg.id}-plot`;
  const clip = element('clipPath', { id: clipId }, element('defs', {}, svg));
  element('rect', { x: plot.left, y: plot.top, width: number(plot.width), height: number(plot.height) }, clip);
  const inside = element('g', { 'clip-path': `url(#${clipId})` }, svg);

  // Where the program's run ends at an error: shaded, and named where the
  // name fits.
  const named = []; // the boxes of the stretches' names
  for (const gap of curve.gaps) {
    const x1 = t.x(gap.from);
    const x2 = Math.max(t.x(Math.min(gap.to, view.right + 1)), x1 + 2);
    element(
      'rect',
      { x: number(x1), y: plot.top, width: number(x2 - x1), height: number(plot.height), fill: colour(p.errorStretch) },
      inside,
    );
    if (textWidth(gap.name) + 4 <= x2 - x1) {
      const middle = (x1 + Math.min(x2, right)) / 2;
      const half = textWidth(gap.name) / 2 + 2;
      named.push({ x: middle - half, y: plot.top + 2, w: 2 * half, h: FONT_SIZE + 6 });
      text(inside, gap.name, {
        x: number((x1 + Math.min(x2, right)) / 2),
        y: number(plot.top + 4 + FONT_SIZE),
        'text-anchor': 'middle',
        fill: colour(p.errorText),
      });
    } else {
      element(
        'line',
        {
          x1: number(x1),
          y1: plot.top,
          x2: number(x1),
          y2: number(bottom),
          stroke: colour(p.errorText),
          'stroke-dasharray': '1 2',
        },
        inside,
      );
    }
  }

  // The best value's line is wider and below, so that where the two values
  // agree both colours show.
  element(
    'path',
    {
      d: steps(curve.entries, curve.bests, t),
      fill: 'none',
      stroke: colour(p.bestCurve),
      'stroke-width': 3.4,
      'stroke-linecap': 'round',
    },
    inside,
  );
  element(
    'path',
    {
      d: steps(curve.entries, curve.answers, t),
      fill: 'none',
      stroke: colour(p.answer),
      'stroke-width': 1.4,
      'stroke-linecap': 'round',
    },
    inside,
  );

  if (curve.current >= view.left && curve.current <= view.right) {
    const x = t.x(curve.current);
    element(
      'line',
      {
        x1: number(x),
        y1: plot.top,
        x2: number(x),
        y2: number(bottom),
        stroke: colour(p.text),
        'stroke-width': 1.2,
        'stroke-dasharray': '5 3',
      },
      inside,
    );
    const w = textWidth(curve.currentLabel) + 6;
    const place = currentLabelPlace(curve, t, plot, x, w, named);
    const group = element('g', { class: 'current-label' }, inside);
    // Where every place would hide a line, the label has no box: the lines
    // show through its text.
    if (place.clear)
      element(
        'rect',
        { x: number(place.x), y: number(place.y), width: number(w), height: LINE, fill: colour(p.labelBackground) },
        group,
      );
    text(group, curve.currentLabel, {
      x: number(place.x + w / 2),
      y: number(place.y + LINE / 2),
      'text-anchor': 'middle',
      'dominant-baseline': 'central',
      fill: colour(p.text),
    });
  }
  const cursor = element(
    'line',
    { y1: plot.top, y2: number(bottom), stroke: colour(p.axis), 'stroke-width': 1, visibility: 'hidden' },
    svg,
  );

  const entries = curve.entries;
  return {
    // The sample nearest a pixel column, or -1 off the plot.
    sampleAt(x, y) {
      if (!entries.length || x < plot.left - 4 || x > right + 4 || y < plot.top - 4 || y > bottom + 4) return -1;
      const entry = view.left + (x - plot.left) / t.sx;
      let low = 0;
      let high = entries.length - 1;
      while (low < high) {
        const middle = (low + high) >> 1;
        if (entries[middle] < entry) low = middle + 1;
        else high = middle;
      }
      return low > 0 && entry - entries[low - 1] <= entries[low] - entry ? low - 1 : low;
    },
    // Marks a sample (or none, -1); returns its pixel.
    show(index) {
      if (index < 0) {
        cursor.setAttribute('visibility', 'hidden');
        return null;
      }
      const x = number(t.x(entries[index]));
      cursor.setAttribute('x1', x);
      cursor.setAttribute('x2', x);
      cursor.setAttribute('visibility', 'visible');
      return { x: t.x(entries[index]), y: plot.top };
    },
    count: entries.length,
  };
}
