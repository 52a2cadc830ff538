// The curve over one entry or one price, drawn as SVG from the core's model
// and the pixels the core laid out for the picture's size: its plot, ticks,
// the stretches' names and the current value's label.

import { FONT_SIZE, LINE, boxedText, colour, element, number, plotOf, text, transform } from './svg.js';

// Step lines through the samples where `drawn(i)` holds: each value holds
// until the next sample's entry. Where the next sample is drawn by the
// other line, this one runs on to it and steps to its value, so that the
// two meet; a run of one sample at the end is a dot.
function steps(entries, values, t, drawn) {
  let d = '';
  let open = false;
  for (let i = 0; i < entries.length; ++i) {
    const v = values[i];
    if (v === null || !drawn(i)) {
      open = false;
      continue;
    }
    const x = number(t.x(entries[i]));
    const y = number(t.y(v));
    const starts = !open;
    d += starts ? `M${x} ${y}` : `H${x}V${y}`;
    open = true;
    const last = i + 1 === entries.length;
    if (!last && values[i + 1] === null) d += `H${number(t.x(entries[i + 1]))}`;
    else if (!last && !drawn(i + 1)) d += `H${number(t.x(entries[i + 1]))}V${number(t.y(values[i + 1]))}`;
    else if (starts && last) d += 'h0';
  }
  return d;
}

// Straight lines from sample to sample (a curve over a price), on each
// stretch whose two ends `drawn(i, i + 1)` takes; a range of one price is a
// dot.
function straight(across, values, t, drawn) {
  let d = '';
  let open = false;
  for (let i = 0; i + 1 < across.length; ++i) {
    if (values[i] === null || values[i + 1] === null || !drawn(i, i + 1)) {
      open = false;
      continue;
    }
    if (!open) d += `M${number(t.x(across[i]))} ${number(t.y(values[i]))}`;
    d += `L${number(t.x(across[i + 1]))} ${number(t.y(values[i + 1]))}`;
    open = true;
  }
  if (across.length === 1 && values[0] !== null && drawn(0, 0))
    d += `M${number(t.x(across[0]))} ${number(t.y(values[0]))}h0`;
  return d;
}

// Draws the curve into `svg`; returns what pointing needs: the sample
// nearest a pixel, the value across at a pixel, and where a sample lies.
export function drawCurve(svg, curve, layout, palette, width, height) {
  svg.replaceChildren();
  svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
  svg.setAttribute('font-size', FONT_SIZE);
  const p = palette;
  const view = curve.view;
  const plot = plotOf(layout.plot);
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
  for (const tick of layout.ticks.y)
    element(
      'line',
      { x1: plot.left, y1: number(t.y(tick.value)), x2: number(right), y2: number(t.y(tick.value)) },
      grid,
    );
  const ticks = element('g', { fill: colour(p.muted), stroke: 'none' }, frame);
  for (const tick of layout.ticks.y)
    text(ticks, tick.label, {
      x: number(plot.left - 6),
      y: number(t.y(tick.value)),
      'text-anchor': 'end',
      'dominant-baseline': 'central',
    });
  for (const tick of layout.ticks.x) {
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

  // Where the program's run ends at an error: shaded and named, inside a
  // stretch wide enough, else beside its dotted edge.
  for (const gap of layout.gaps) {
    const [x, y, w, h] = gap.band;
    element(
      'rect',
      { x: number(x), y: number(y), width: number(w), height: number(h), fill: colour(p.errorStretch) },
      inside,
    );
    if (!gap.named)
      element(
        'line',
        {
          x1: number(x),
          y1: number(y),
          x2: number(x),
          y2: number(y + h),
          stroke: colour(p.errorText),
          'stroke-dasharray': '1 2',
        },
        inside,
      );
    boxedText(inside, gap.name, gap.box, {
      fill: colour(p.errorText),
      background: gap.named ? null : colour(p.labelBackground),
      className: 'gap-name',
    });
  }

  // The best value's line is wider and below; the answer's over it, dashed
  // where the two agree (as the core says), so that both colours show.
  // Over an entry each value holds until the next sample; over a price
  // both lines run straight from one break point to the next.
  const across = curve.at ?? curve.entries;
  const line = curve.joined
    ? (values, drawn) => straight(across, values, t, drawn)
    : (values, drawn) => steps(across, values, t, drawn);
  const sameBoth = curve.joined ? (i, j) => curve.same[i] && curve.same[j] : (i) => curve.same[i];
  element(
    'path',
    {
      d: line(curve.bests, () => true),
      fill: 'none',
      stroke: colour(p.bestCurve),
      'stroke-width': 3.4,
      'stroke-linecap': 'round',
    },
    inside,
  );
  const answer = { fill: 'none', stroke: colour(p.answer), 'stroke-width': 1.4, 'stroke-linecap': 'round' };
  element('path', { d: line(curve.answers, (i, j) => !sameBoth(i, j)), ...answer }, inside);
  element(
    'path',
    {
      d: line(curve.answers, sameBoth),
      ...answer,
      'stroke-linecap': 'butt',
      'stroke-dasharray': '3 3',
      class: 'same',
    },
    inside,
  );

  if (layout.current) {
    const x = layout.current.x;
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
    // Where no place hides neither line, the label has no box: the lines
    // show through its text.
    boxedText(inside, curve.currentLabel, layout.current.box, {
      fill: colour(p.text),
      background: layout.current.clear ? colour(p.labelBackground) : null,
      className: 'current-label',
    });
  }
  const cursor = element(
    'line',
    { y1: plot.top, y2: number(bottom), stroke: colour(p.axis), 'stroke-width': 1, visibility: 'hidden' },
    svg,
  );

  const entries = across;
  return {
    joined: Boolean(curve.joined),
    across,
    // The value across (entry or price) at a pixel column, within the range.
    valueAt(x) {
      const value = view.left + (x - plot.left) / t.sx;
      return Math.min(entries[entries.length - 1], Math.max(entries[0], value));
    },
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
    // Marks a sample (or none, -1), or the value across `at` where given;
    // returns its pixel.
    show(index, at = null) {
      if (index < 0) {
        cursor.setAttribute('visibility', 'hidden');
        return null;
      }
      const pixel = t.x(at ?? entries[index]);
      cursor.setAttribute('x1', number(pixel));
      cursor.setAttribute('x2', number(pixel));
      cursor.setAttribute('visibility', 'visible');
      return { x: pixel, y: plot.top };
    },
    count: entries.length,
  };
}
