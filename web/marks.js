// The marks of the chart and the curve, drawn the same on the plot and in
// their legends, and the labels as the core placed them.

import { boxedText, colour, element, finite, number } from './svg.js';

// Mark sizes, as in the window (the core places the labels around them).
export const MARK_RADIUS = 4;
export const ANSWER_RADIUS = 10;
export const BEST_RADIUS = 9;

export function star([x, y], radius) {
  const corners = [];
  for (let i = 0; i < 10; ++i) {
    const r = i % 2 === 0 ? radius : radius * 0.45;
    const angle = -Math.PI / 2 + (i * Math.PI) / 5;
    corners.push(`${number(x + r * Math.cos(angle))},${number(y + r * Math.sin(angle))}`);
  }
  return corners.join(' ');
}

export const marks = {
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

export function departmentStroke(palette, department, thick) {
  return { stroke: colour(palette.departments[department]), 'stroke-width': thick ? 3.2 : 2, 'stroke-linecap': 'butt' };
}

// The orders' and demand's bounds, dashed apart from the departments.
export function boundLineStroke(palette) {
  return { stroke: colour(palette.boundLine), 'stroke-width': 1.5, 'stroke-dasharray': '8 3 2 3' };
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
    case 'bound-line':
      element('line', { x1: -11, y1: 0, x2: 11, y2: 0, ...boundLineStroke(p) }, svg);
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

// A mark outside the view goes to its edge, as an arrow pointing out.
export function edgeArrow(group, at, view, map, fill) {
  const side = (v, low, high) => (!finite(v) ? -1 : v < low ? -1 : v > high ? 1 : 0);
  let dx = side(at[0], view.left, view.right);
  let dy = -side(at[1], view.bottom, view.top);
  const length = Math.hypot(dx, dy);
  if (length === 0) return null;
  dx /= length;
  dy /= length;
  return marks.arrow(group, map(at), [dx, dy], fill);
}

// The labels the core placed (each with its box, its colour, its size and
// where its leader line runs), leader lines under the boxes.
export function drawLabels(parent, labels, background) {
  const leaders = element('g', { class: 'leaders', 'stroke-width': 0.8 }, parent);
  for (const { leader, colour: fill } of labels) {
    if (!leader) continue;
    const [x1, y1, x2, y2] = leader;
    element('line', { x1: number(x1), y1: number(y1), x2: number(x2), y2: number(y2), stroke: colour(fill) }, leaders);
  }
  for (const label of labels)
    boxedText(parent, label.text, label.box, {
      fill: colour(label.colour),
      background,
      size: label.size,
      className: 'label',
    });
}
