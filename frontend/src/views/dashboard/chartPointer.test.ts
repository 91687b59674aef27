import { describe, expect, it } from 'vitest';
import { dragSpan, hoverIndex, idlePointer, pointerLeft, pointerMoved, pointerPressed, pointerReleased, type ChartPointer } from './chartPointer';
import { PLOT_WIDTH } from './geometry';
import type { DragOutcome } from './chartWindow';

const monthsFrom = (first: number, count: number) =>
  Array.from({ length: count }, (_, i) => {
    const m = first + i;
    return `${2026 + Math.floor((m - 1) / 12)}-${String(((m - 1) % 12) + 1).padStart(2, '0')}-01`;
  });
// March 2026 to February 2027, as the 1Y range shows them.
const year = monthsFrom(3, 12);
// The plot position of point i of n.
const at = (i: number, n: number) => (i / (n - 1)) * PLOT_WIDTH;

type Step =
  | { move: number }
  | { press: number }
  | { release: number }
  | { leave: true }
  // What the chart shows changes under a resting pointer: a zoom, a pan or another range.
  | { shows: readonly string[] };

interface Case {
  name: string;
  steps: Step[];
  // The month under the pointer afterwards (null: no hover), the drag under way, the last release's outcome.
  hover: string | null;
  drag: { from: number; to: number } | null;
  outcome: DragOutcome | null;
}

function run(steps: Step[]) {
  let shown: readonly string[] = year;
  let state: ChartPointer = idlePointer;
  let outcome: DragOutcome | null = null;
  for (const step of steps) {
    if ('move' in step) state = pointerMoved(state, at(step.move, shown.length));
    else if ('press' in step) state = pointerPressed(at(step.press, shown.length));
    else if ('release' in step) {
      const released = pointerReleased(state, at(step.release, shown.length), shown);
      state = released.state;
      outcome = released.outcome;
      if (outcome?.kind === 'zoom') {
        const { start, end } = outcome.window;
        shown = year.filter((m) => m >= start && m <= end);
      }
    } else if ('leave' in step) state = pointerLeft();
    else shown = step.shows;
  }
  const i = hoverIndex(state, shown.length);
  return { hover: i === null ? null : shown[i], drag: dragSpan(state, shown.length), outcome };
}

const cases: Case[] = [
  { name: 'hover names the point under the pointer', steps: [{ move: 4 }], hover: '2026-07-01', drag: null, outcome: null },
  {
    // August's old place lies nearest June's on the 4-point chart.
    name: 'zoom left to right: the hover is the zoomed chart’s month under the pointer',
    steps: [{ move: 0 }, { move: 2 }, { press: 2 }, { move: 4 }, { move: 5 }, { release: 5 }],
    hover: '2026-06-01',
    drag: null,
    outcome: { kind: 'zoom', window: { start: '2026-05-01', end: '2026-08-01' } },
  },
  {
    name: 'zoom right to left from the far right: the hover is the zoomed chart’s month under the pointer',
    steps: [{ move: 11 }, { move: 9 }, { press: 9 }, { move: 6 }, { release: 6 }],
    hover: '2026-11-01',
    drag: null,
    outcome: { kind: 'zoom', window: { start: '2026-09-01', end: '2026-12-01' } },
  },
  {
    name: 'a move after a zoom finds the zoomed chart’s points',
    steps: [{ press: 2 }, { release: 5 }, { move: 1 }],
    hover: '2026-06-01',
    drag: null,
    outcome: { kind: 'zoom', window: { start: '2026-05-01', end: '2026-08-01' } },
  },
  {
    name: 'a pan under a resting pointer names the new month there',
    steps: [{ move: 11 }, { shows: monthsFrom(4, 12) }],
    hover: '2027-03-01',
    drag: null,
    outcome: null,
  },
  {
    name: 'a shorter range under a resting pointer stays inside it',
    steps: [{ move: 11 }, { shows: year.slice(0, 2) }],
    hover: '2026-04-01',
    drag: null,
    outcome: null,
  },
  {
    name: 'a drag under way covers the points between press and pointer',
    steps: [{ move: 3 }, { press: 3 }, { move: 7 }],
    hover: '2026-10-01',
    drag: { from: 3, to: 7 },
    outcome: null,
  },
  {
    name: 'a release 2 points away is a click on the starting month',
    steps: [{ press: 2 }, { move: 4 }, { release: 4 }],
    hover: '2026-07-01',
    drag: null,
    outcome: { kind: 'click', month: '2026-05-01' },
  },
  {
    name: 'a release outside, after leaving, does nothing',
    steps: [{ move: 2 }, { press: 2 }, { move: 8 }, { leave: true }, { release: 8 }],
    hover: '2026-11-01',
    drag: null,
    outcome: null,
  },
  { name: 'leaving clears the hover', steps: [{ move: 5 }, { leave: true }], hover: null, drag: null, outcome: null },
  { name: 'a chart with no points has no hover', steps: [{ move: 5 }, { shows: [] }], hover: null, drag: null, outcome: null },
];

describe('the chart pointer through zoom, pan and range changes', () => {
  it.each(cases)('$name', ({ steps, hover, drag, outcome }) => {
    expect(run(steps)).toEqual({ hover, drag, outcome });
  });
});
