// The money texts along a chart's value axis. One form serves every axis, so the two charts read alike.
import { formatCompactMoney } from './money';

const wholeDollars = new Intl.NumberFormat('en-US', { style: 'currency', currency: 'USD', minimumFractionDigits: 0, maximumFractionDigits: 0 });

const compactFrom = 1_000_000;

// Compact money without its cents: "$848,320", "-$1.5M". Decided on whole dollars, so that no minus sign stands
// before $0.
export function wholeCompactMoney(value: number): string {
  if (Math.abs(value) >= compactFrom) return formatCompactMoney(value);
  if (Math.round(value) === 0) return wholeDollars.format(0);
  return wholeDollars.format(value);
}

// How an axis writes thousands: in full dollars (the Dashboard), or as "$250K" (Compare Plans); from a million
// both take the compact scale.
export type AxisScale = 'dollars' | 'thousands';

// "$250K", "-$1000K" for 999,999; null outside the thousands.
function inThousands(value: number): string | null {
  const size = Math.abs(value);
  if (size < 1_000 || size >= compactFrom) return null;
  return `${value < 0 ? '-' : ''}$${Math.round(size / 1_000)}K`;
}

// The axis texts of the grid values: compact money, or, when any of those would not fit, every one without its
// cents, so that one axis never mixes the two forms. `fits` says whether a text fits beside the axis.
export function axisMoneyTexts(values: readonly number[], fits: (text: string) => boolean, scale: AxisScale = 'dollars'): string[] {
  const thousands = (value: number) => (scale === 'thousands' ? inThousands(value) : null);
  const withCents = values.map((v) => thousands(v) ?? formatCompactMoney(v));
  return withCents.every(fits) ? withCents : values.map((v) => thousands(v) ?? wholeCompactMoney(v));
}
