// The Compare Plans chart's figures as a table, for those who cannot see the lines: the months the chart shows,
// one column per shown plan. A window of many years gives one row a year (or fewer), so the table stays short.
import { formatLongMonth } from '../../format';

export interface FigureSeries {
  label: string;
  values: readonly (number | undefined)[];
}

export interface FigureTable {
  caption: string;
  columns: string[];
  rows: { month: string; values: (number | null)[] }[];
}

export const mostFigureRows = 120;

// 1 while every month fits; else whole years, as few as keep the rows within the limit.
export function figureStep(count: number, most = mostFigureRows): number {
  return count <= most ? 1 : 12 * Math.ceil(count / (most * 12));
}

function stepText(step: number): string {
  if (step === 1) return 'by month';
  return step === 12 ? 'by year' : `every ${step / 12} years`;
}

export function figureTable(months: readonly string[], series: readonly FigureSeries[], most = mostFigureRows): FigureTable {
  const step = figureStep(months.length, most);
  const picked: number[] = [];
  for (let i = 0; i < months.length; i += step) picked.push(i);
  if (months.length > 0 && picked[picked.length - 1] !== months.length - 1) picked.push(months.length - 1);
  const span = months.length > 0 ? `, ${formatLongMonth(months[0])} – ${formatLongMonth(months[months.length - 1])}` : '';
  return {
    caption: `Net worth ${stepText(step)}${span}`,
    columns: series.map((s) => s.label),
    rows: picked.map((i) => ({ month: formatLongMonth(months[i]), values: series.map((s) => s.values[i] ?? null) })),
  };
}

// The chart's name: what it draws, over which months, and for which plans.
export const figureChartName = (table: FigureTable): string => `${table.caption}: ${table.columns.join(', ')}`;

// Equal tables draw the same: the chart redraws on every mouse move, its table need not.
export function sameFigures(a: FigureTable, b: FigureTable): boolean {
  if (a.caption !== b.caption || a.columns.join('\u0000') !== b.columns.join('\u0000') || a.rows.length !== b.rows.length) return false;
  return a.rows.every((row, r) => row.month === b.rows[r].month && row.values.every((v, c) => v === b.rows[r].values[c]));
}
