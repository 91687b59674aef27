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

// The axis texts of the grid values: compact money, or, when any of those would not fit, every one without its
// cents, so that one axis never mixes the two forms. `fits` says whether a text fits beside the axis.
export function axisMoneyTexts(values: readonly number[], fits: (text: string) => boolean): string[] {
  const withCents = values.map(formatCompactMoney);
  return withCents.every(fits) ? withCents : values.map(wholeCompactMoney);
}
