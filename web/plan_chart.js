// The chart of plans, drawn as SVG from the core's model and the pixels the
// core laid out for the picture's size (its plot, ticks and labels).

import { boundLineStroke, departmentStroke, drawLabels, edgeArrow, marks } from './marks.js';
import { FONT_SIZE, LINE, colour, element, number, plotOf, points, text, ticksAndGrid, titled, transform } from './svg.js';

// Draws `chart` (the document's chart model) into `svg`, `width` by
// `height` pixels, as `layout` (the core's for that size) places it.
export function drawChart(svg, chart, layout, palette, words, width, height) {
  svg.replaceChildren();
  svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
  svg.setAttribute('font-size', FONT_SIZE);
  const p = palette;
  const view = chart.view;
  const plot = plotOf(layout.plot);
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
  ticksAndGrid(frame, plot, t, layout.ticks, p);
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

  const segment = (from, to, attributes) => {
    const [x1, y1] = t.point(from);
    const [x2, y2] = t.point(to);
    element('line', { x1: number(x1), y1: number(y1), x2: number(x2), y2: number(y2), ...attributes }, inside);
  };
  if (chart.valueLine)
    segment(chart.valueLine.from, chart.valueLine.to, {
      stroke: colour(p.valueLine),
      'stroke-width': 1.6,
      'stroke-dasharray': '6 4',
    });
  for (const line of chart.lines) {
    if (line.visible)
      segment(line.visible.from, line.visible.to, departmentStroke(p, line.department, line.endedRun));
  }
  // The orders' and demand's bounds, dashed apart from the departments.
  for (const line of chart.boundLines ?? []) {
    if (line.visible)
      segment(line.visible.from, line.visible.to, boundLineStroke(p));
  }

  // Candidates: each corner as computed, a dotted line to its whole plan,
  // the whole plan kept (dot) or dropped (cross); outside the view an arrow
  // at its edge.
  const candidates = element('g', {}, svg);
  for (const c of chart.candidates) {
    if (c.corner && c.whole && c.corner.inside && c.whole.inside)
      segment(c.corner.at, c.whole.at, { stroke: colour(p.corner), 'stroke-dasharray': '1.5 2' });
  }
  for (const c of chart.candidates) {
    if (!c.corner) continue;
    if (c.corner.inside) titled(marks.corner(candidates, t.point(c.corner.at), p), c.cornerInfo);
    else titled(edgeArrow(candidates, c.corner.at, view, t.clamped, colour(p.corner)), c.cornerInfo);
  }
  for (const plan of chart.plans) {
    const fill = colour(plan.kept ? p.kept : p.dropped);
    if (!plan.inside) {
      titled(edgeArrow(candidates, plan.at, view, t.clamped, fill), plan.info);
      continue;
    }
    const at = t.point(plan.at);
    titled(plan.kept ? marks.kept(candidates, at, p) : marks.cross(candidates, at, fill), plan.info);
  }
  // The ring and the star at their place, or at the view's edge where they
  // lie beyond it, as in the window; their names come with the labels.
  if (chart.answer) titled(marks.answer(candidates, t.clamped(chart.answer.at), p), chart.answerInfo);
  if (chart.best) titled(marks.best(candidates, t.clamped(chart.best.at), p), chart.bestInfo);
  // The fractional optimum last, an outline over the ring and the star,
  // which it lies beside more often than not.
  if (chart.fractional && chart.fractional.inside)
    titled(marks.fractional(candidates, t.point(chart.fractional.at), p), chart.fractionalInfo);
  drawLabels(element('g', { class: 'labels' }, svg), layout.labels, colour(p.labelBackground));
}
