import { describe, expect, it } from 'vitest';
import {
  dragBand,
  drawnX,
  gridValues,
  labelStep,
  linePath,
  liveSeriesKey,
  milestoneMarks,
  monthLabels,
  panWindow,
  pointAt,
  slideClass,
  toggleHidden,
  valueScale,
  xOf,
  yOf,
  zoomFromDrag,
  zoomSlice,
} from './compareGeometry';

const months = (count: number, from = 2026) =>
  Array.from({ length: count }, (_, i) => `${from + Math.floor(i / 12)}-${String((i % 12) + 1).padStart(2, '0')}-01`);

describe('windows', () => {
  const forty = months(40);
  it.each([
    { name: 'range 12, offset 24 of 40: months 25 to 36', range: 12, offset: 24, zoom: null, want: forty.slice(24, 36) },
    { name: 'no range: the rest from the offset', range: null, offset: 30, zoom: null, want: forty.slice(30) },
    { name: 'range past the end', range: 60, offset: 0, zoom: null, want: forty },
    { name: 'zoomed inside the window', range: 12, offset: 24, zoom: { start: 2, end: 5 }, want: forty.slice(26, 29) },
  ])('$name', ({ range, offset, zoom, want }) => {
    expect(zoomSlice(panWindow(forty, range, offset), zoom)).toEqual(want);
  });

  it('cuts a shorter series at its own length', () => {
    expect(zoomSlice(panWindow(months(10), 12, 0), { start: 8, end: 12 })).toEqual(months(10).slice(8, 10));
  });
});

describe('valueScale', () => {
  it.each([
    { name: 'all above 0: bottom at 0', values: [100, 300], bottom: 0, span: 300, top: 300 },
    { name: 'all below 0: from the smallest to the largest', values: [-500, -100], bottom: -500, span: 400, top: -100 },
    { name: 'across 0', values: [-200, 600], bottom: -200, span: 800, top: 600 },
    { name: 'all 0: span 1', values: [0, 0], bottom: 0, span: 1, top: 1 },
    { name: 'no values', values: [], bottom: 0, span: 1, top: 1 },
  ])('$name', ({ values, bottom, span, top }) => {
    const scale = valueScale(values);
    expect(scale).toEqual({ bottom, span });
    expect(gridValues(scale)).toEqual([0, 1, 2, 3, 4].map((i) => bottom + (span / 4) * i));
    expect(gridValues(scale)[4]).toBe(top);
  });

  it('draws the bottom at 168 and the top at 0', () => {
    const scale = valueScale([100, 300]);
    expect([yOf(0, scale), yOf(300, scale), yOf(150, scale)]).toEqual([168, 0, 84]);
    expect([xOf(0, 5), xOf(4, 5), xOf(0, 1)]).toEqual([0, 608, 0]);
  });
});

describe('linePath', () => {
  it('writes M then L with one decimal', () => {
    expect(linePath([0, 60, 100], valueScale([0, 100]))).toBe('M0.0,168.0 L304.0,67.2 L608.0,0.0');
  });

  // The distance of (px, py) from the segment a-b.
  const fromSegment = ([px, py]: number[], [ax, ay]: number[], [bx, by]: number[]) => {
    const [dx, dy] = [bx - ax, by - ay];
    const t = Math.max(0, Math.min(1, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)));
    return Math.hypot(px - (ax + t * dx), py - (ay + t * dy));
  };

  it.each([
    ['a straight run', Array.from({ length: 1190 }, (_, i) => 5000 + 12.5 * i), 2],
    ['a long plan with yearly bumps and a fall', Array.from({ length: 1190 }, (_, i) => 1e6 * Math.sin(i / 200) + (i % 12 === 11 ? 40_000 : 0) - (i > 700 ? 3e5 : 0)), 400],
    ['a few months', [10, 40, -20, 35, 35, 35, 0], 7],
  ])('%s: leaves out only what the drawn line already passes through, and keeps every peak', (_name, values, most) => {
    const scale = valueScale(values);
    const drawn = linePath(values, scale)!
      .split(' ')
      .map((step) => step.slice(1).split(',').map(Number));
    expect(drawn.length).toBeLessThanOrEqual(most);
    expect(drawn[0]).toEqual([0, Number(yOf(values[0], scale).toFixed(1))]);
    expect(drawn[drawn.length - 1][0]).toBe(608);
    values.forEach((v, i) => {
      const point = [xOf(i, values.length), yOf(v, scale)];
      const nearest = Math.min(...drawn.slice(1).map((b, k) => fromSegment(point, drawn[k], b)));
      // The tolerance, and the rounding to one decimal of both ends.
      expect(nearest).toBeLessThanOrEqual(0.05 + 0.071);
    });
  });
  it('draws exactly 2 points and not 1', () => {
    expect(linePath([1, 2], valueScale([1, 2]))).toBe('M0.0,84.0 L608.0,0.0');
    expect(linePath([1], valueScale([1]))).toBeNull();
  });
});

describe('month labels', () => {
  it.each([
    { count: 100, step: 12, first: '2026', second: '2027' },
    { count: 40, step: 5, first: "Jan '26", second: "Jun '26" },
    { count: 12, step: 1, first: "Jan '26", second: "Feb '26" },
    { count: 7, step: 1, first: "Jan '26", second: "Feb '26" },
    { count: 72, step: 9, first: '2026', second: '2026' },
  ])('$count points: every $step', ({ count, step, first, second }) => {
    expect(labelStep(count)).toBe(step);
    const labels = monthLabels(months(count));
    expect(labels.length).toBe(Math.ceil(count / step));
    expect([labels[0].text, labels[1].text]).toEqual([first, second]);
    expect(labels[1].x).toBeCloseTo(xOf(step, count), 9);
  });
});

describe('milestoneMarks', () => {
  const visible = months(12);
  it.each([
    {
      name: 'a month with two entries joins them',
      milestones: [
        { planned_month: '2026-03-01', label: 'Move', emoji: '🏠' },
        { planned_month: '2026-03-01', label: 'Job', emoji: null },
      ],
      want: [{ month: '2026-03-01', x: xOf(2, 12), text: '🏠 Move · Job' }],
    },
    {
      name: '22 characters stay whole',
      milestones: [{ planned_month: '2026-01-01', label: 'abcdefghijklmnopqrstuv' }],
      want: [{ month: '2026-01-01', x: 0, text: 'abcdefghijklmnopqrstuv' }],
    },
    {
      name: 'longer than 22: the first 21 and "…"',
      milestones: [{ planned_month: '2026-01-01', label: 'abcdefghijklmnopqrstuvw' }],
      want: [{ month: '2026-01-01', x: 0, text: 'abcdefghijklmnopqrstu…' }],
    },
    {
      name: 'an emoji counts as one character',
      milestones: [{ planned_month: '2026-12-01', label: 'abcdefghijklmnopqrstu', emoji: '🎓' }],
      want: [{ month: '2026-12-01', x: 608, text: '🎓 abcdefghijklmnopqrs…' }],
    },
    {
      name: 'outside the visible months: nothing',
      milestones: [{ planned_month: '2030-01-01', label: 'Later' }],
      want: [],
    },
  ])('$name', ({ milestones, want }) => {
    expect(milestoneMarks(milestones, visible)).toEqual(want);
  });

  it('puts a single visible point\'s mark at 0', () => {
    expect(milestoneMarks([{ planned_month: '2026-01-01', label: 'A' }], ['2026-01-01'])[0].x).toBe(0);
  });
});

describe('hover and drag', () => {
  it.each([
    { name: 'left edge of the plot', mouseX: 72, width: 700, n: 13, want: 0 },
    { name: 'right edge of the plot', mouseX: 680, width: 700, n: 13, want: 12 },
    { name: 'middle, drawn at half size', mouseX: 188, width: 350, n: 13, want: 6 },
    { name: 'left of the plot: limited to 0', mouseX: 10, width: 700, n: 13, want: 0 },
    { name: 'right of the plot: limited to n − 1', mouseX: 699, width: 700, n: 13, want: 12 },
    { name: 'rounds to the nearest', mouseX: 72 + 608 * (2.6 / 12), width: 700, n: 13, want: 3 },
  ])('$name', ({ mouseX, width, n, want }) => {
    expect(pointAt(mouseX, width, n)).toBe(want);
  });


  it('finds the hovered point on a chart whose left margin widened for its axis texts', () => {
    // A margin of 100: the view is 728 wide, drawn at 728 pixels.
    expect(pointAt(100, 728, 5, 100)).toBe(0);
    expect(pointAt(708, 728, 5, 100)).toBe(4);
    expect(dragBand(20, 800, 100)).toEqual({ x: 0, width: 608 });
  });

  it('places the hovered point in pixels of the drawn chart', () => {
    expect(drawnX(0, 1400)).toBeCloseTo(144, 9);
    expect(drawnX(608, 1400)).toBeCloseTo(1360, 9);
    expect(drawnX(0, 728, 100)).toBeCloseTo(100, 9);
  });

  it.each([
    { name: 'two neighbouring points do not zoom', a: 4, b: 5, current: null, length: 60, want: null },
    { name: 'three points zoom', a: 6, b: 4, current: null, length: 60, want: { start: 4, end: 7 } },
    { name: 'inside a zoom: from its start', a: 1, b: 3, current: { start: 10, end: 30 }, length: 60, want: { start: 11, end: 14 } },
    { name: 'limited to the window', a: 57, b: 59, current: { start: 2, end: 60 }, length: 60, want: null },
    { name: 'limited, still three', a: 55, b: 59, current: { start: 2, end: 60 }, length: 60, want: { start: 57, end: 60 } },
  ])('$name', ({ a, b, current, length, want }) => {
    expect(zoomFromDrag(a, b, current, length)).toEqual(want);
  });

  it('clips the drag band to the plot', () => {
    expect(dragBand(300, 100)).toEqual({ x: 28, width: 200 });
    expect(dragBand(20, 695)).toEqual({ x: 0, width: 608 });
  });
});

describe('series pills', () => {
  const keys = [liveSeriesKey, '1', '2'];
  it.each([
    { name: 'hides a shown series', hidden: [], key: '1', want: ['1'] },
    { name: 'shows a hidden series', hidden: ['1', liveSeriesKey], key: '1', want: [liveSeriesKey] },
    { name: 'the last shown series stays', hidden: [liveSeriesKey, '1'], key: '2', want: [liveSeriesKey, '1'] },
    { name: 'live hidden, then the only sandbox refused', hidden: [liveSeriesKey], key: '1', keys: [liveSeriesKey, '1'], want: [liveSeriesKey] },
  ])('$name', ({ hidden, key, want, keys: own }) => {
    expect([...toggleHidden(new Set(hidden), key, own ?? keys)].sort()).toEqual([...want].sort());
  });
});

describe('slideClass', () => {
  it.each([
    [0, 12, 'chart-slide-from-right'],
    [12, 0, 'chart-slide-from-left'],
    [5, 5, null],
  ])('%d to %d', (from, to, want) => {
    expect(slideClass(from, to)).toBe(want);
  });
});
