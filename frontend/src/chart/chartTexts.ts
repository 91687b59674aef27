// Every text a chart draws, and where: the value axis, the month labels, the milestone labels and the payoff
// markers with their "Paid off" labels. One rule decides for all of them: no text is cut by the chart's edges and
// no two overlap; a text that cannot stand clear is not drawn (its mark stays, and the tooltip names it).
// Coordinates are in plot units: x from the plot's left edge, y from its top.
import { placeTexts, textBox, textWidth, type Box, type TextAnchor, type TextFace } from './textBoxes';
import type { AxisScale } from '../format';
import { AXIS_FONT, AXIS_GAP, valueAxis, type ChartFrame } from './valueAxis';

export const plotWidthOf = (frame: ChartFrame): number => frame.viewWidth - frame.margin.left - frame.margin.right;
export const plotHeightOf = (frame: ChartFrame): number => frame.viewHeight - frame.margin.top - frame.margin.bottom;

// Sizes and offsets of the texts, as both charts draw them.
export const MONTH_FONT = 9;
export const MILESTONE_FONT = 8;
export const FLOWER_FONT = 11;
export const PAID_OFF_FONT = 8.5;
const monthBelow = 16;
const milestoneBelow = 28;
// The flower's baseline below its centre, so that it sits in the middle of its circle.
const flowerDrop = 0.28;
const paidOffRight = 14;
const paidOffAbove = 10;

export interface DrawnText {
  readonly x: number;
  // The baseline.
  readonly y: number;
  readonly anchor: TextAnchor;
  readonly text: string;
}

export interface ChartTextInput {
  // The grid lines, bottom to top.
  readonly grid: readonly { readonly value: number; readonly y: number }[];
  readonly months: readonly { readonly x: number; readonly text: string }[];
  readonly milestones: readonly { readonly x: number; readonly text: string }[];
  // Where the payoff markers stand (their centres), in the order of their series.
  readonly payoffs?: readonly { readonly x: number; readonly y: number }[];
  readonly axisScale?: AxisScale;
}

export interface ChartTexts {
  // The left margin: the frame's, or wider when the widest axis text needs more.
  readonly marginLeft: number;
  readonly axis: readonly DrawnText[];
  readonly months: readonly DrawnText[];
  // One for each milestone given; null where its label is not drawn.
  readonly milestones: readonly (DrawnText | null)[];
  // One for each payoff given: its 🌼 (with the circle around it) and its "Paid off" label, each null where it
  // is not drawn.
  readonly flowers: readonly (DrawnText | null)[];
  readonly paidOff: readonly (DrawnText | null)[];
}

// A label under point x is centred on it, unless half of it would pass an edge of the plot: it then starts or
// ends at the point.
export function edgeAnchor(x: number, width: number, plotWidth: number): TextAnchor {
  if (x - width / 2 < 0) return 'start';
  if (x + width / 2 > plotWidth) return 'end';
  return 'middle';
}

interface Spot {
  readonly x: number;
  readonly y: number;
  readonly anchor: TextAnchor;
}

const candidate = (text: string, size: number, face: TextFace, spots: readonly Spot[]) => ({
  text,
  spots,
  boxes: spots.map((s) => textBox(text, size, face, s)),
});

type Candidate = ReturnType<typeof candidate>;

function place(candidates: readonly Candidate[], bounds: Box, taken: readonly Box[]) {
  const { chosen, taken: next } = placeTexts(
    candidates.map((c) => c.boxes),
    bounds,
    taken,
  );
  const drawn = candidates.map((c, i): DrawnText | null => {
    const at = chosen[i];
    return at === null ? null : { ...c.spots[at], text: c.text };
  });
  return { drawn, taken: next };
}

type Point = { readonly x: number; readonly y: number };

const paidOffText = 'Paid off';

// Beside its marker: above and to the right, then above and to the left, then the same below.
function paidOffSpots(p: Point): Spot[] {
  const above = p.y - paidOffAbove;
  const below = p.y + paidOffAbove + PAID_OFF_FONT;
  return [
    { x: p.x + paidOffRight, y: above, anchor: 'start' },
    { x: p.x - paidOffRight, y: above, anchor: 'end' },
    { x: p.x + paidOffRight, y: below, anchor: 'start' },
    { x: p.x - paidOffRight, y: below, anchor: 'end' },
  ];
}

// The payoff markers, the earliest first, then their labels: a flower stands for its payoff, so a label is drawn
// only beside a drawn flower, and only within the plot and the margin above it.
function placePayoffs(payoffs: readonly Point[], bounds: Box, plotHeight: number, taken: readonly Box[]) {
  const order = payoffs.map((_, i) => i).sort((a, b) => payoffs[a].x - payoffs[b].x || a - b);
  const flowerTexts = order.map((i) => candidate('🌼', FLOWER_FONT, 'text', [{ x: payoffs[i].x, y: payoffs[i].y + flowerDrop * FLOWER_FONT, anchor: 'middle' }]));
  const placed = place(flowerTexts, bounds, taken);
  const labelled = order.filter((_, k) => placed.drawn[k] !== null);
  const labels = place(
    labelled.map((i) => candidate(paidOffText, PAID_OFF_FONT, 'text', paidOffSpots(payoffs[i]))),
    { ...bounds, bottom: plotHeight },
    placed.taken,
  );
  const flowers = payoffs.map((): DrawnText | null => null);
  order.forEach((i, k) => (flowers[i] = placed.drawn[k]));
  const paidOff = payoffs.map((): DrawnText | null => null);
  labelled.forEach((i, k) => (paidOff[i] = labels.drawn[k]));
  return { flowers, paidOff, taken: labels.taken };
}

// The axis and month texts first, as they frame the chart, then the payoffs, then the milestone labels.
export function chartTexts(frame: ChartFrame, input: ChartTextInput): ChartTexts {
  const plotWidth = plotWidthOf(frame);
  const plotHeight = plotHeightOf(frame);
  const axis = valueAxis(
    frame,
    input.grid.map((g) => g.value),
    input.axisScale,
  );
  const bounds: Box = { left: -axis.marginLeft, top: -frame.margin.top, right: plotWidth + frame.margin.right, bottom: plotHeight + frame.margin.bottom };

  const axisTexts = input.grid.map((g, i) => candidate(axis.texts[i], AXIS_FONT, 'mono', [{ x: -AXIS_GAP, y: g.y + 0.32 * AXIS_FONT, anchor: 'end' }]));
  const monthTexts = input.months.map((m) => candidate(m.text, MONTH_FONT, 'mono', [{ x: m.x, y: plotHeight + monthBelow, anchor: 'middle' }]));
  const frameTexts = place([...axisTexts, ...monthTexts], bounds, []);
  const payoffs = placePayoffs(input.payoffs ?? [], bounds, plotHeight, frameTexts.taken);
  const milestoneTexts = input.milestones.map((m) =>
    candidate(m.text, MILESTONE_FONT, 'text', [
      { x: m.x, y: plotHeight + milestoneBelow, anchor: edgeAnchor(m.x, textWidth(m.text, MILESTONE_FONT), plotWidth) },
    ]),
  );
  const milestones = place(milestoneTexts, bounds, payoffs.taken);
  const drawn = (list: readonly (DrawnText | null)[]) => list.filter((t): t is DrawnText => t !== null);
  return {
    marginLeft: axis.marginLeft,
    axis: drawn(frameTexts.drawn.slice(0, axisTexts.length)),
    months: drawn(frameTexts.drawn.slice(axisTexts.length)),
    milestones: milestones.drawn,
    flowers: payoffs.flowers,
    paidOff: payoffs.paidOff,
  };
}
