// Geometry of the projection chart in viewBox units.
import type { ChartFrame } from '../../chart';

export const VIEW_WIDTH = 700;
export const VIEW_HEIGHT = 220;
export const MARGIN = { top: 20, right: 24, bottom: 36, left: 72 } as const;
export const PLOT_WIDTH = VIEW_WIDTH - MARGIN.left - MARGIN.right; // 604
export const PLOT_HEIGHT = VIEW_HEIGHT - MARGIN.top - MARGIN.bottom; // 164
export const FRAME: ChartFrame = { viewWidth: VIEW_WIDTH, viewHeight: VIEW_HEIGHT, margin: MARGIN };

// The drawn width: wider than the frame when the left margin widens for the axis texts, so the plot keeps its
// size in viewBox units.
export const viewWidthFor = (marginLeft: number): number => VIEW_WIDTH - MARGIN.left + marginLeft;

export interface ValueScale {
  readonly low: number;
  readonly high: number;
  readonly span: number;
}

// The value range of every shown series; the low end never lies above 0.
export function valueScale(series: readonly (readonly number[])[]): ValueScale {
  let low = 0;
  let high = -Infinity;
  for (const values of series) {
    for (const v of values) {
      if (v < low) low = v;
      if (v > high) high = v;
    }
  }
  if (high === -Infinity) high = 0;
  const span = high - low === 0 ? 1 : high - low;
  return { low, high, span };
}

export interface GridLine {
  readonly value: number;
  readonly y: number;
}

export function gridLines(scale: ValueScale): GridLine[] {
  return [0, 1, 2, 3, 4].map((k) => {
    const value = scale.low + (scale.span * k) / 4;
    return { value, y: pointY(value, scale) };
  });
}

export const hasZeroLine = (scale: ValueScale): boolean => scale.low < 0 && 0 < scale.high;

export const pointX = (i: number, n: number): number => (n > 1 ? (i / (n - 1)) * PLOT_WIDTH : 0);

export const pointY = (value: number, scale: ValueScale): number => PLOT_HEIGHT - ((value - scale.low) / scale.span) * PLOT_HEIGHT;

const coord = (v: number): string => (Math.round(v * 10) / 10).toFixed(1);

// The points of `from` … `to` worth drawing. While points lie at least a unit of width apart, every one; closer
// than that, each unit's first, lowest, highest and last point in their order, which draw the same ink as all
// of them: the line keeps every peak and trough, and the path stays as long as the plot is wide.
export function drawnIndices(values: readonly number[], from: number, to: number): number[] {
  const n = values.length;
  const out: number[] = [];
  if (n < 2 || PLOT_WIDTH / (n - 1) >= 1) {
    for (let i = from; i <= to; i++) out.push(i);
    return out;
  }
  let i = from;
  while (i <= to) {
    const unit = Math.floor(pointX(i, n));
    let last = i;
    let low = i;
    let high = i;
    while (last + 1 <= to && Math.floor(pointX(last + 1, n)) === unit) {
      last++;
      if (values[last] < values[low]) low = last;
      if (values[last] > values[high]) high = last;
    }
    for (const k of [...new Set([i, low, high, last])].sort((a, b) => a - b)) out.push(k);
    i = last + 1;
  }
  return out;
}

// Straight segments through points `from` … `to` (inclusive) of a series of n points.
export function linePath(values: readonly number[], scale: ValueScale, from = 0, to = values.length - 1): string {
  const n = values.length;
  return drawnIndices(values, from, to)
    .map((i) => `${i === from ? 'M' : 'L'}${coord(pointX(i, n))},${coord(pointY(values[i], scale))}`)
    .join(' ');
}

// The line closed down to the bottom of the plot.
export function areaPath(values: readonly number[], scale: ValueScale): string {
  if (values.length < 2) return '';
  const right = coord(pointX(values.length - 1, values.length));
  return `${linePath(values, scale)} L${right},${coord(PLOT_HEIGHT)} L${coord(0)},${coord(PLOT_HEIGHT)} Z`;
}

export const labelStep = (n: number): number => Math.max(1, Math.floor(n / 8));

export function labelIndices(n: number): number[] {
  const step = labelStep(n);
  const out: number[] = [];
  for (let i = 0; i < n; i += step) out.push(i);
  return out;
}

// The shown point nearest to a position in plot units.
export function nearestIndex(plotX: number, n: number): number {
  if (n <= 1) return 0;
  const i = Math.round((plotX / PLOT_WIDTH) * (n - 1));
  return Math.max(0, Math.min(n - 1, i));
}

// A pointer position on the drawn element, in plot units: the chart is stretched without keeping its aspect ratio,
// so x and y scale apart.
export function toPlotX(clientX: number, rectLeft: number, rectWidth: number, marginLeft: number = MARGIN.left): number {
  if (rectWidth <= 0) return 0;
  return ((clientX - rectLeft) / rectWidth) * viewWidthFor(marginLeft) - marginLeft;
}
