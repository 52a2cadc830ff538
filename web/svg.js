// SVG helpers the pictures share: elements, numbers, colours, and world to
// pixels; and the redrawing of a part in place. Nothing here decides anything.

const NS = 'http://www.w3.org/2000/svg';
export const FONT_SIZE = 12; // the pixels the core lays the labels out for
export const LINE = 15; // the height of a line of text

export function colour([red, green, blue, alpha]) {
  return alpha === 255 ? `rgb(${red} ${green} ${blue})` : `rgb(${red} ${green} ${blue} / ${(alpha / 255).toFixed(3)})`;
}

export const number = (v) => (Math.round(v * 10) / 10).toString();

export function element(name, attributes, parent) {
  const node = document.createElementNS(NS, name);
  for (const [key, value] of Object.entries(attributes)) {
    if (value !== undefined && value !== null) node.setAttribute(key, value);
  }
  if (parent) parent.appendChild(node);
  return node;
}

export function text(parent, content, attributes) {
  const node = element('text', attributes, parent);
  node.textContent = content;
  return node;
}

// What pointing at a mark tells, as its tooltip.
export function titled(node, info) {
  if (info) element('title', {}, node).textContent = info;
  return node;
}

export const finite = (v) => typeof v === 'number' && Number.isFinite(v);

// The core's plot box [left, top, width, height] as the pictures use it.
export const plotOf = ([left, top, width, height]) => ({ left, top, width, height });

// World to pixels, for one plot rectangle and one view; as the core's
// transform, a point outside the view goes to its border first.
export function transform(plot, view) {
  const sx = plot.width / (view.right - view.left);
  const sy = plot.height / (view.top - view.bottom);
  const clamp = (v, low, high) => (!finite(v) ? low : Math.min(high, Math.max(low, v)));
  return {
    sx,
    sy,
    x: (x) => plot.left + (x - view.left) * sx,
    y: (y) => plot.top + plot.height - (y - view.bottom) * sy,
    point: ([x, y]) => [plot.left + (x - view.left) * sx, plot.top + plot.height - (y - view.bottom) * sy],
    clamped: ([x, y]) => [
      plot.left + (clamp(x, view.left, view.right) - view.left) * sx,
      plot.top + plot.height - (clamp(y, view.bottom, view.top) - view.bottom) * sy,
    ],
  };
}

// The grid lines at the core's ticks and the ticks' labels, under the plot
// and left of it, as the chart of plans and the comparison's chart draw
// them; returns the labels' group.
export function ticksAndGrid(parent, plot, t, ticks, palette) {
  const bottom = plot.top + plot.height;
  const right = plot.left + plot.width;
  const grid = element('g', { stroke: colour(palette.grid), 'stroke-width': 1 }, parent);
  for (const tick of ticks.x)
    element(
      'line',
      { x1: number(t.x(tick.value)), y1: plot.top, x2: number(t.x(tick.value)), y2: number(bottom) },
      grid,
    );
  for (const tick of ticks.y)
    element(
      'line',
      { x1: plot.left, y1: number(t.y(tick.value)), x2: number(right), y2: number(t.y(tick.value)) },
      grid,
    );
  const labels = element('g', { fill: colour(palette.muted) }, parent);
  for (const tick of ticks.x)
    text(labels, tick.label, {
      x: number(t.x(tick.value)),
      y: number(bottom + 4 + FONT_SIZE),
      'text-anchor': 'middle',
    });
  for (const tick of ticks.y)
    text(labels, tick.label, {
      x: number(plot.left - 6),
      y: number(t.y(tick.value)),
      'text-anchor': 'end',
      'dominant-baseline': 'central',
    });
  return labels;
}

export const points = (list, map) => list.map((p) => map(p).map(number).join(',')).join(' ');

// A box the core placed, [left, top, width, height], as a label: its
// background and its text centred on it.
export function boxedText(parent, content, [x, y, w, h], { fill, background, size, className }) {
  const group = element('g', { class: className }, parent);
  if (background)
    element('rect', { x: number(x), y: number(y), width: number(w), height: number(h), rx: 3, fill: background }, group);
  text(group, content, {
    x: number(x + w / 2),
    y: number(y + h / 2),
    'text-anchor': 'middle',
    'dominant-baseline': 'central',
    fill,
    'font-size': size,
  });
  return group;
}

// Makes `target` what `source` (drawn anew, detached) is: the same
// attributes, and the same children, keeping each node that is already
// there in the same place with the same name, so that a key typed rewrites
// only the attributes and texts that changed. The browser then styles and
// lays out again only those, not a whole table or picture of new nodes.
// `source` is used up.
export function morph(target, source) {
  if (target.nodeType === Node.ELEMENT_NODE) {
    for (const name of target.getAttributeNames()) if (!source.hasAttribute(name)) target.removeAttribute(name);
    for (const name of source.getAttributeNames()) {
      const value = source.getAttribute(name);
      if (target.getAttribute(name) !== value) target.setAttribute(name, value);
    }
  }
  let old = target.firstChild;
  for (let next = source.firstChild; next; ) {
    const following = next.nextSibling;
    if (old && same(old, next)) {
      if (old.nodeType === Node.ELEMENT_NODE) morph(old, next);
      else if (old.data !== next.data) old.data = next.data;
      old = old.nextSibling;
    } else {
      target.insertBefore(next, old);
    }
    next = following;
  }
  while (old) {
    const following = old.nextSibling;
    old.remove();
    old = following;
  }
}

// Whether `a` may be kept for `b`: a text for a text, an element for one of
// the same name.
const same = (a, b) =>
  a.nodeType === b.nodeType &&
  (a.nodeType === Node.TEXT_NODE ||
    (a.nodeType === Node.ELEMENT_NODE && a.localName === b.localName && a.namespaceURI === b.namespaceURI));

// Draws `target` anew through `draw(copy)` on an empty copy of it (its
// attributes, no children), then brings `target` to what was drawn.
export function redraw(target, draw) {
  const copy = target.cloneNode(false);
  draw(copy);
  morph(target, copy);
}
