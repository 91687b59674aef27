// Geometry of the Compare Plans chart: windows of months, the value scale, grid, paths, month labels, milestone
// marks, hover and drag-to-zoom. Pure; the chart component maps the results to SVG. Which texts are drawn, and
// where, the shared chart texts decide.
import simplify from 'simplify-js';
import type { ChartFrame } from '../../chart';
import { shortMonthLabel } from '../../format';

export const viewWidth = 700;
export const viewHeight = 220;
export const margin = { top: 16, right: 20, bottom: 36, left: 72 } as const;
export const plotWidth = viewWidth - margin.left - margin.right; // 608
export const plotHeight = viewHeight - margin.top - margin.bottom; // 168
export const compareFrame: ChartFrame = { viewWidth, viewHeight, margin };

// The drawn width: wider than the frame when the left margin widens for the axis texts.
export const viewWidthFor = (marginLeft: number): number => viewWidth - margin.left + marginLeft;

export interface ChartPoint {
  month: string;
  value: number;
}

export interface Zoom {
  start: number;
  end: number;
}

export interface Scale {
  bottom: number;
  span: number;
}

// The points from the pan offset, as many as the range (all the rest without one).
export function panWindow<T>(points: readonly T[], range: number | null, offset: number): T[] {
  return range === null ? points.slice(offset) : points.slice(offset, offset + range);
}

// The zoom window's slice of a panned window; its end is limited to the series' own length.
export function zoomSlice<T>(windowPoints: readonly T[], zoom: Zoom | null): T[] {
  if (zoom === null) return [...windowPoints];
  return windowPoints.slice(zoom.start, Math.min(zoom.end, windowPoints.length));
}

// Bottom at the smallest value or 0, whichever is lower; a span of 0 becomes 1.
export function valueScale(values: readonly number[]): Scale {
  if (values.length === 0) return { bottom: 0, span: 1 };
  let low = 0;
  let high = -Infinity;
  for (const v of values) {
    if (v < low) low = v;
    if (v > high) high = v;
  }
  const span = high - low;
  return { bottom: low, span: span === 0 ? 1 : span };
}

export function yOf(value: number, scale: Scale): number {
  return plotHeight - ((value - scale.bottom) / scale.span) * plotHeight;
}

// x of position i among n points; a single point sits at 0.
export function xOf(i: number, n: number): number {
  return n > 1 ? (i / (n - 1)) * plotWidth : 0;
}

// The five grid values, bottom to top.
export function gridValues(scale: Scale): number[] {
  return [0, 1, 2, 3, 4].map((i) => scale.bottom + (scale.span / 4) * i);
}

// Half the precision a path is written with: a point nearer than this to the line drawn without it adds nothing.
export const drawnTolerance = 0.05;

// "M x,y L x,y …" with one decimal, or null for fewer than 2 points. A long plan has twice as many months as the
// plot has units, and a window without the GPU paints every point of every line each time one is added (with
// twenty sandboxes, over 100 ms): only the points that bend the line by at least the tolerance are written.
export function linePath(values: readonly number[], scale: Scale): string | null {
  const n = values.length;
  if (n < 2) return null;
  const points = values.map((v, i) => ({ x: xOf(i, n), y: yOf(v, scale) }));
  return simplify(points, drawnTolerance, true)
    .map((p, i) => `${i === 0 ? 'M' : 'L'}${p.x.toFixed(1)},${p.y.toFixed(1)}`)
    .join(' ');
}

export function labelStep(count: number): number {
  return Math.max(1, Math.floor(count / 8));
}

export interface MonthLabel {
  x: number;
  text: string;
}

export function monthLabels(months: readonly string[]): MonthLabel[] {
  const step = labelStep(months.length);
  const labels: MonthLabel[] = [];
  for (let i = 0; i < months.length; i += step) {
    labels.push({ x: xOf(i, months.length), text: shortMonthLabel(months[i], step) });
  }
  return labels;
}

export interface MilestoneInput {
  planned_month: string;
  label: string;
  emoji?: string | null;
}

export interface MilestoneMark {
  month: string;
  x: number;
  text: string;
}

const markTextLimit = 22;

// Cut by characters, not UTF-16 units, so an emoji is never split.
export function cutMarkText(text: string): string {
  const chars = Array.from(text);
  return chars.length > markTextLimit ? `${chars.slice(0, markTextLimit - 1).join('')}…` : text;
}

export function milestoneEntryText(m: MilestoneInput): string {
  return m.emoji ? `${m.emoji} ${m.label}` : m.label;
}

const sameMonth = (a: string, b: string) => a.slice(0, 7) === b.slice(0, 7);

// One mark per planned month among the visible months, its entries joined by " · ".
export function milestoneMarks(milestones: readonly MilestoneInput[], months: readonly string[]): MilestoneMark[] {
  const groups = new Map<string, MilestoneInput[]>();
  for (const m of milestones) {
    const group = groups.get(m.planned_month);
    if (group) group.push(m);
    else groups.set(m.planned_month, [m]);
  }
  const marks: MilestoneMark[] = [];
  for (const [month, entries] of groups) {
    const i = months.findIndex((visible) => sameMonth(visible, month));
    if (i < 0) continue;
    marks.push({ month, x: xOf(i, months.length), text: cutMarkText(entries.map(milestoneEntryText).join(' · ')) });
  }
  return marks;
}

export function milestonesOfMonth<T extends MilestoneInput>(milestones: readonly T[], month: string): T[] {
  return milestones.filter((m) => sameMonth(m.planned_month, month));
}

// A mouse x within the drawn SVG to the nearest point position, limited to 0 … n − 1.
export function pointAt(mouseX: number, drawnWidth: number, n: number, marginLeft: number = margin.left): number {
  if (n <= 1 || drawnWidth <= 0) return 0;
  const x = (mouseX * viewWidthFor(marginLeft)) / drawnWidth;
  const i = Math.round(((x - marginLeft) / plotWidth) * (n - 1));
  return Math.min(n - 1, Math.max(0, i));
}

// The x of a point at plot x within the drawn SVG, in pixels.
export function drawnX(plotX: number, drawnWidth: number, marginLeft: number = margin.left): number {
  return ((plotX + marginLeft) / viewWidthFor(marginLeft)) * drawnWidth;
}

// The zoom window of a drag between two positions of the visible points, or null when it would span fewer
// than 3 points.
export function zoomFromDrag(a: number, b: number, current: Zoom | null, windowLength: number): Zoom | null {
  const base = current?.start ?? 0;
  const start = base + Math.min(a, b);
  const end = Math.min(base + Math.max(a, b) + 1, windowLength);
  return end - start >= 3 ? { start, end } : null;
}

// The drag rectangle between two mouse x values (view-box units), clipped to the plot.
export function dragBand(x1: number, x2: number, marginLeft: number = margin.left): { x: number; width: number } {
  const clip = (x: number) => Math.min(plotWidth, Math.max(0, x - marginLeft));
  const a = clip(Math.min(x1, x2));
  const b = clip(Math.max(x1, x2));
  return { x: a, width: b - a };
}

export const liveSeriesKey = '__live__';

// A click on a pill toggles its series, except that the last shown series stays.
export function toggleHidden(hidden: ReadonlySet<string>, key: string, seriesKeys: readonly string[]): Set<string> {
  const next = new Set(hidden);
  if (next.has(key)) {
    next.delete(key);
    return next;
  }
  const shown = seriesKeys.filter((k) => !hidden.has(k)).length;
  if (shown <= 1) return next;
  next.add(key);
  return next;
}

export function slideClass(previousOffset: number, offset: number): string | null {
  if (offset > previousOffset) return 'chart-slide-from-right';
  if (offset < previousOffset) return 'chart-slide-from-left';
  return null;
}
