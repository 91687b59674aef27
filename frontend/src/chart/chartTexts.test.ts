import { describe, expect, it } from 'vitest';
import {
  FLOWER_FONT,
  MILESTONE_FONT,
  MONTH_FONT,
  PAID_OFF_FONT,
  chartTexts,
  plotHeightOf,
  plotWidthOf,
  type ChartTextInput,
  type ChartTexts,
  type DrawnText,
} from './chartTexts';
import { overlaps, textBox, type Box, type TextFace } from './textBoxes';
import { AXIS_FONT, type ChartFrame } from './valueAxis';

// The two charts' frames.
const dashboard: ChartFrame = { viewWidth: 700, viewHeight: 220, margin: { top: 20, right: 24, bottom: 36, left: 72 } };
const compare: ChartFrame = { viewWidth: 700, viewHeight: 220, margin: { top: 16, right: 20, bottom: 36, left: 72 } };

const grid = (frame: ChartFrame, low: number, high: number) =>
  [0, 1, 2, 3, 4].map((k) => ({ value: low + ((high - low) * k) / 4, y: plotHeightOf(frame) * (1 - k / 4) }));

// Every drawn text's box, by what it is.
function drawnBoxes(texts: ChartTexts): { what: string; box: Box }[] {
  const kinds: [readonly (DrawnText | null)[], number, TextFace][] = [
    [texts.axis, AXIS_FONT, 'mono'],
    [texts.months, MONTH_FONT, 'mono'],
    [texts.milestones, MILESTONE_FONT, 'text'],
    [texts.flowers, FLOWER_FONT, 'text'],
    [texts.paidOff, PAID_OFF_FONT, 'text'],
  ];
  return kinds.flatMap(([list, size, face]) =>
    list.flatMap((t) => (t ? [{ what: `"${t.text}" at ${t.x.toFixed(1)},${t.y.toFixed(1)}`, box: textBox(t.text, size, face, t) }] : [])),
  );
}

// What a user would see wrong: two texts that overlap, or a text past the chart's edges.
function faults(frame: ChartFrame, texts: ChartTexts): string[] {
  const view: Box = { left: -texts.marginLeft, top: -frame.margin.top, right: plotWidthOf(frame) + frame.margin.right, bottom: plotHeightOf(frame) + frame.margin.bottom };
  const boxes = drawnBoxes(texts);
  const out: string[] = [];
  boxes.forEach((a, i) => {
    if (a.box.left < view.left || a.box.right > view.right || a.box.top < view.top || a.box.bottom > view.bottom) out.push(`${a.what} is cut`);
    for (const b of boxes.slice(i + 1)) if (overlaps(a.box, b.box)) out.push(`${a.what} overlaps ${b.what}`);
  });
  return out;
}

const monthly = (frame: ChartFrame, n: number, step: number) =>
  Array.from({ length: Math.ceil(n / step) }, (_, k) => ({ x: ((k * step) / (n - 1)) * plotWidthOf(frame), text: "Mar '26" }));

const yearOfMilestones = (frame: ChartFrame, n: number, from: number) =>
  Array.from({ length: 12 }, (_, k) => ({ x: ((from + k) / (n - 1)) * plotWidthOf(frame), text: `🎓 Milestone number ${k + 1}` }));

describe('chartTexts', () => {
  it.each([
    ['a milestone a month over two years, Dashboard', dashboard, 24],
    ['a milestone a month over ten years, Dashboard', dashboard, 120],
    ['a milestone a month over five years, Compare Plans', compare, 60],
    ['a milestone a month over a century, Compare Plans', compare, 1200],
  ])('%s: labels that would overlap are not drawn, their marks stay', (_name, frame, n) => {
    const input: ChartTextInput = { grid: grid(frame, -848_320.33, 25_000), months: monthly(frame, n, Math.max(1, Math.floor(n / 8))), milestones: yearOfMilestones(frame, n, 10) };
    const texts = chartTexts(frame, input);
    expect(faults(frame, texts)).toEqual([]);
    expect(texts.milestones).toHaveLength(12);
    expect(texts.milestones[0]).not.toBeNull();
    expect(texts.milestones.some((m) => m === null)).toBe(true);
    expect(texts.axis).toHaveLength(5);
    expect(texts.months).toHaveLength(input.months.length);
  });

  it('places every axis text when the margin widens for them', () => {
    const texts = chartTexts(compare, { grid: grid(compare, -1e19, 0), months: monthly(compare, 24, 3), milestones: [] });
    expect(texts.marginLeft).toBe(90);
    expect(texts.axis.map((t) => t.text)).toEqual(['-$10,000,000T', '-$7,500,000T', '-$5,000,000T', '-$2,500,000T', '$0']);
    expect(faults(compare, texts)).toEqual([]);
  });

  it('labels milestones far enough apart, each under its own month', () => {
    const texts = chartTexts(dashboard, { grid: grid(dashboard, 0, 100), months: [], milestones: [{ x: 100, text: '🏠 Move' }, { x: 300, text: 'Retire' }] });
    expect(texts.milestones.map((m) => m && [m.x, m.anchor])).toEqual([
      [100, 'middle'],
      [300, 'middle'],
    ]);
  });

  it('ends a long label at its point near the right edge and starts it there near the left', () => {
    const text = 'Baby arrives · 🛟 Emer…';
    const texts = chartTexts(compare, { grid: [], months: [], milestones: [{ x: 0, text }, { x: 608, text }] });
    expect(texts.milestones.map((m) => m?.anchor)).toEqual(['start', 'end']);
    expect(faults(compare, texts)).toEqual([]);
  });

  it('draws a milestone label under the month label of its month', () => {
    const texts = chartTexts(dashboard, { grid: grid(dashboard, 0, 100), months: [{ x: 302, text: "Jan '27" }], milestones: [{ x: 302, text: '🏠 Move' }] });
    expect(texts.months).toHaveLength(1);
    expect(texts.milestones[0]).not.toBeNull();
    expect(faults(dashboard, texts)).toEqual([]);
  });

  it('draws one of twenty payoffs in the same month, with its label', () => {
    const payoffs = Array.from({ length: 20 }, () => ({ x: 200, y: 80 }));
    const texts = chartTexts(dashboard, { grid: grid(dashboard, -100, 100), months: [], milestones: [], payoffs });
    expect(texts.flowers.filter((f) => f !== null)).toHaveLength(1);
    expect(texts.paidOff.filter((p) => p !== null)).toHaveLength(1);
    expect(texts.flowers[0]).not.toBeNull();
    expect(faults(dashboard, texts)).toEqual([]);
  });

  it('spreads payoffs a few months apart over the spots beside them, never over each other', () => {
    const payoffs = Array.from({ length: 20 }, (_, k) => ({ x: 40 + 12 * k, y: 60 }));
    const texts = chartTexts(dashboard, { grid: grid(dashboard, -100, 100), months: monthly(dashboard, 24, 3), milestones: [], payoffs });
    expect(faults(dashboard, texts)).toEqual([]);
    // A label only beside a drawn flower.
    texts.paidOff.forEach((p, i) => p && expect(texts.flowers[i]).not.toBeNull());
    expect(new Set(texts.paidOff.flatMap((p) => (p ? [p.anchor + (p.y < 60 ? ' above' : ' below')] : []))).size).toBeGreaterThan(1);
  });

  it('puts "Paid off" to the left of a payoff at the right edge', () => {
    const texts = chartTexts(dashboard, { grid: [], months: [], milestones: [], payoffs: [{ x: 604, y: 100 }] });
    expect(texts.paidOff[0]).toEqual({ x: 590, y: 90, anchor: 'end', text: 'Paid off' });
  });

  it('keeps a payoff on the bottom of the plot and the month label under it', () => {
    const texts = chartTexts(dashboard, { grid: grid(dashboard, 0, 100), months: [{ x: 302, text: "Jan '27" }], milestones: [{ x: 302, text: '🏠 Move' }], payoffs: [{ x: 302, y: 164 }] });
    expect(texts.flowers[0]).not.toBeNull();
    expect(texts.months).toHaveLength(1);
    expect(texts.milestones[0]).not.toBeNull();
    expect(faults(dashboard, texts)).toEqual([]);
  });
});
