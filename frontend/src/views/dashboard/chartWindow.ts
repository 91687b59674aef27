// Which projection months the chart shows: a range panned by an offset, or a zoom window set by dragging.
import { canPanLater, panStep } from '../../chart';
import { shiftMonth } from '../../schedule';
import type { MonthWindow } from './types';

export interface Span {
  // Indices of the first and last shown point; empty when end < start.
  readonly start: number;
  readonly end: number;
}

const monthIndex = (month: string): number => Number(month.slice(0, 4)) * 12 + Number(month.slice(5, 7)) - 1;
const monthsBetween = (from: string, to: string): number => monthIndex(to) - monthIndex(from);

export function shownSpan(months: readonly string[], range: number | null, offset: number, zoom: MonthWindow | null): Span {
  if (zoom) {
    let start = months.findIndex((m) => m >= zoom.start);
    if (start < 0) start = months.length;
    let end = start - 1;
    while (end + 1 < months.length && months[end + 1] <= zoom.end) end++;
    return { start, end };
  }
  const end = range === null ? months.length - 1 : Math.min(months.length - 1, offset + range - 1);
  return { start: offset, end };
}

// Moves the window by the pan step, keeping its length in months, inside the projection's months.
export function panZoom(zoom: MonthWindow, direction: -1 | 1, months: readonly string[], range: number | null): MonthWindow {
  if (months.length === 0) return zoom;
  const first = months[0];
  const last = months[months.length - 1];
  const length = monthsBetween(zoom.start, zoom.end);
  let start = shiftMonth(zoom.start, direction * panStep(range));
  if (start < first) start = first;
  let end = shiftMonth(start, length);
  if (end > last) {
    end = last;
    start = shiftMonth(last, -length);
    if (start < first) start = first;
  }
  return { start, end };
}

export interface PanArrows {
  readonly left: boolean;
  readonly right: boolean;
}

// Which arrows can move; the arrows exist only while a range is chosen.
export function panEnabled(months: readonly string[], range: number | null, offset: number, zoom: MonthWindow | null): PanArrows {
  if (months.length === 0) return { left: false, right: false };
  if (zoom) return { left: zoom.start > months[0], right: zoom.end < months[months.length - 1] };
  return { left: offset > 0, right: canPanLater(offset, months.length, range) };
}

export type DragOutcome = { readonly kind: 'click'; readonly month: string } | { readonly kind: 'zoom'; readonly window: MonthWindow };

// A drag of 3 or more points zooms to its ends; a shorter one is a click on the month where it started.
export function dragOutcome(shownMonths: readonly string[], from: number, to: number): DragOutcome {
  if (Math.abs(to - from) >= 3) {
    return { kind: 'zoom', window: { start: shownMonths[Math.min(from, to)], end: shownMonths[Math.max(from, to)] } };
  }
  return { kind: 'click', month: shownMonths[from] };
}

// The window the table follows: the zoom, or the pan window once the chart is panned.
export function tableWindow(months: readonly string[], range: number | null, offset: number, zoom: MonthWindow | null): MonthWindow | null {
  if (zoom) return zoom;
  if (offset <= 0 || months.length === 0) return null;
  const { start, end } = shownSpan(months, range, offset, null);
  if (start >= months.length) return null;
  return { start: months[start], end: months[Math.max(start, end)] };
}

// The forecast rows: months after the current one, inside the window, else the first of them by the range.
export function tableMonths(months: readonly string[], currentMonth: string, range: number | null, window: MonthWindow | null): string[] {
  const ahead = months.filter((m) => m > currentMonth);
  if (window) return ahead.filter((m) => m >= window.start && m <= window.end);
  return ahead.slice(0, range ?? 120);
}

export const currentSectionShown = (window: MonthWindow | null, currentMonth: string): boolean =>
  !window || window.start <= currentMonth;
