// Everything the chart draws, worked out from the shown months and series; the component only maps it to SVG.
import { chartTexts, type DrawnText } from '../../chart';
import { shortMonthLabel, springShade } from '../../format';
import { FRAME, areaPath, gridLines, hasZeroLine, labelIndices, labelStep, linePath, pointX, pointY, valueScale, viewWidthFor, type ValueScale } from './geometry';
import { paidOffIndex } from '../projectedPayoff';
import { milestoneGroups } from './markers';
import type { ShownSeries } from './series';
import type { Milestone } from './types';

export type SeriesInput = ShownSeries;

export interface PaidOffMarker {
  // The shown point where the balance reaches 0.
  readonly index: number;
  readonly x: number;
  readonly y: number;
  // The faint rest of the line after the payoff.
  readonly after: string;
  // The 🌼 in its circle, drawn unless it would cover another text; the label beside a drawn one that finds
  // room.
  readonly flower: DrawnText | null;
  readonly label: DrawnText | null;
}

export interface ChartLine {
  readonly id: string;
  readonly label: string;
  readonly color: string;
  readonly main: boolean;
  readonly path: string;
  readonly area: string | null;
  readonly paidOff: PaidOffMarker | null;
}

export interface MilestoneMark {
  readonly x: number;
  // Null where the label would overlap another text: the mark stays and the tooltip names it.
  readonly label: DrawnText | null;
}

export interface ChartModel {
  readonly months: readonly string[];
  readonly scale: ValueScale;
  // The left margin and the viewBox width, wider than the frame's when an axis text needs it.
  readonly marginLeft: number;
  readonly viewWidth: number;
  readonly gridYs: readonly number[];
  readonly axis: readonly DrawnText[];
  readonly zeroY: number | null;
  readonly lines: readonly ChartLine[];
  readonly monthLabels: readonly DrawnText[];
  readonly milestones: readonly MilestoneMark[];
}

function chartLine(s: SeriesInput, main: boolean, scale: ValueScale): ChartLine {
  const n = s.values.length;
  const paid = s.canPayOff ? paidOffIndex(s.values) : null;
  const path = linePath(s.values, scale, 0, paid ?? n - 1);
  const paidOff =
    paid === null
      ? null
      : { index: paid, x: pointX(paid, n), y: pointY(0, scale), after: paid < n - 1 ? linePath(s.values, scale, paid, n - 1) : '', flower: null, label: null };
  return { id: s.id, label: s.label, color: s.color, main, path, area: main ? areaPath(s.values, scale) : null, paidOff };
}

// Null when fewer than two months are shown: the chart then shows its empty text.
export function buildChart(months: readonly string[], series: readonly SeriesInput[], milestones: readonly Milestone[]): ChartModel | null {
  const n = months.length;
  if (n < 2 || series.length === 0) return null;
  const scale = valueScale(series.map((s) => s.values));
  const step = labelStep(n);
  const grid = gridLines(scale);
  const drawnLines = series.map((s, i) => chartLine(s, i === 0, scale));
  const marks = milestoneGroups(milestones, months).map((g) => ({ x: pointX(g.index, n), text: g.text }));
  const paidLines = drawnLines.filter((l) => l.paidOff !== null);
  const texts = chartTexts(FRAME, {
    grid,
    months: labelIndices(n).map((i) => ({ x: pointX(i, n), text: shortMonthLabel(months[i], step) })),
    milestones: marks,
    payoffs: paidLines.map((l) => l.paidOff!),
  });
  const lines = drawnLines.map((l) => {
    const k = paidLines.indexOf(l);
    return k < 0 ? l : { ...l, paidOff: { ...l.paidOff!, flower: texts.flowers[k], label: texts.paidOff[k] } };
  });
  return {
    months,
    scale,
    marginLeft: texts.marginLeft,
    viewWidth: viewWidthFor(texts.marginLeft),
    gridYs: grid.map((g) => g.y),
    axis: texts.axis,
    zeroY: hasZeroLine(scale) ? pointY(0, scale) : null,
    lines,
    monthLabels: texts.months,
    milestones: marks.map((m, i) => ({ x: m.x, label: texts.milestones[i] })),
  };
}

export interface ChartColors {
  readonly grid: string;
  readonly zero: string;
  readonly valueLabel: string;
  readonly monthLabel: string;
  readonly milestoneLabel: string;
  readonly hover: string;
  // Texts drawn in a series' colour (its "Paid off") take the shade of that hue that reads on the light card.
  readonly shadeSeriesText: boolean;
}

// Spring's colours also serve a page without a theme. The texts take the theme's muted text colour, which reads
// on its page and cards.
export function chartColors(theme: string | null | undefined): ChartColors {
  if (theme === 'night') {
    return {
      grid: 'rgba(255,255,255,0.06)',
      zero: 'rgba(255,255,255,0.2)',
      valueLabel: '#83899E',
      monthLabel: '#83899E',
      milestoneLabel: '#D97706',
      hover: 'rgba(255,255,255,0.2)',
      shadeSeriesText: false,
    };
  }
  return {
    grid: 'rgba(90,140,60,0.12)',
    zero: 'rgba(90,140,60,0.25)',
    valueLabel: '#627350',
    monthLabel: '#627350',
    milestoneLabel: springShade('#D97706'),
    hover: 'rgba(90,140,60,0.3)',
    shadeSeriesText: true,
  };
}
