// The pointer over the projection chart: where it is and where a drag began, kept as positions in plot units.
// The shown point under it is worked out from the chart as drawn now, so a zoom, a pan or a new range that
// changes the number of points can never leave a hover index that points past the end.
import { dragOutcome, type DragOutcome } from './chartWindow';
import { nearestIndex } from './geometry';

export interface ChartPointer {
  // Null while the pointer is off the chart.
  readonly x: number | null;
  // Where the press was, null without a drag.
  readonly pressX: number | null;
}

export const idlePointer: ChartPointer = { x: null, pressX: null };

export const pointerMoved = (state: ChartPointer, x: number): ChartPointer => ({ x, pressX: state.pressX });

export const pointerPressed = (x: number): ChartPointer => ({ x, pressX: x });

// Leaving the chart cancels hover and drag, so a release outside it does nothing.
export const pointerLeft = (): ChartPointer => idlePointer;

export interface Release {
  readonly state: ChartPointer;
  readonly outcome: DragOutcome | null;
}

// A release inside the chart ends the drag; the pointer stays where it is, over whatever the chart shows next.
export function pointerReleased(state: ChartPointer, x: number, shownMonths: readonly string[]): Release {
  const next = { x, pressX: null };
  if (state.pressX === null || shownMonths.length === 0) return { state: next, outcome: null };
  const n = shownMonths.length;
  return { state: next, outcome: dragOutcome(shownMonths, nearestIndex(state.pressX, n), nearestIndex(x, n)) };
}

// The shown point under the pointer, or null.
export function hoverIndex(state: ChartPointer, n: number): number | null {
  return state.x === null || n < 1 ? null : nearestIndex(state.x, n);
}

export interface DragSpan {
  readonly from: number;
  readonly to: number;
}

// The points a drag under way covers, or null.
export function dragSpan(state: ChartPointer, n: number): DragSpan | null {
  if (state.pressX === null || n < 1) return null;
  return { from: nearestIndex(state.pressX, n), to: nearestIndex(state.x ?? state.pressX, n) };
}
