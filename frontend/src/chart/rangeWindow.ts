// The ranges a chart offers and how a range's window pans over the months: the buttons' table, the pan step, the
// largest offset and the pan itself.

export interface ChartRange {
  readonly label: string;
  // Null shows every month.
  readonly months: number | null;
}

export const RANGES: readonly ChartRange[] = [
  { label: '1Y', months: 12 },
  { label: '2Y', months: 24 },
  { label: '5Y', months: 60 },
  { label: '10Y', months: 120 },
  { label: 'All', months: null },
];

// A stored length that no button offers reads as its months.
export const rangeLabel = (months: number | null): string => RANGES.find((r) => r.months === months)?.label ?? `${months} mo`;

// Short ranges pan a month at a time, longer ones a year.
export const panStep = (range: number | null): number => (range === null || range > 24 ? 12 : 1);

// The offset that shows the last of `count` months at the window's end; All never pans.
export const largestOffset = (count: number, range: number | null): number => (range === null ? 0 : Math.max(0, count - range));

// Whether a pan toward later months can move the window: it stops at the largest offset, and an offset left past
// it (the months grew fewer) cannot go later either.
export const canPanLater = (offset: number, count: number, range: number | null): boolean => offset < largestOffset(count, range);

// How a pan holds the offset it reaches. 'inside' keeps it between 0 and the largest offset; 'ahead' holds it only
// at the end it moves toward, so that an offset left past the largest (the months grew fewer) steps back from where
// it stands. The two agree on any offset from 0 to the largest.
export type PanHold = 'inside' | 'ahead';

export function panOffset(offset: number, direction: -1 | 1, count: number, range: number | null, hold: PanHold): number {
  const next = offset + direction * panStep(range);
  const largest = largestOffset(count, range);
  if (hold === 'ahead') return direction < 0 ? Math.max(0, next) : Math.min(largest, next);
  return Math.max(0, Math.min(next, largest));
}
