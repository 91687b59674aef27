// Money as the page writes it: en-US, US dollars, never a minus sign before $0.00.

const full = new Intl.NumberFormat('en-US', {
  style: 'currency',
  currency: 'USD',
  minimumFractionDigits: 2,
  maximumFractionDigits: 2,
});

// Without the minimum fraction digits Intl writes "$1.0M".
const compact = new Intl.NumberFormat('en-US', {
  style: 'currency',
  currency: 'USD',
  notation: 'compact',
  minimumFractionDigits: 0,
  maximumFractionDigits: 1,
});

const compactFrom = 1_000_000;

// Decided on the cents integer: Intl writes -0 and -0.004 as "-$0.00".
export const roundsToZeroCents = (value: number): boolean => Math.round(value * 100) === 0;

// Rounded to cents as the projection rounds (x × 100, halves away from zero); never -0. From 1e15 on a double
// holds no cents to round, and x × 100 ÷ 100 would move the number itself (1e21 to 999999999999999900000).
export function toCents(value: number): number {
  if (!(Math.abs(value) < 1e15)) return value;
  const cents = (Math.sign(value) * Math.round(Math.abs(value) * 100)) / 100;
  return cents === 0 ? 0 : cents;
}

export function formatMoney(value: number | null | undefined, isCompact = false): string {
  if (value === null || value === undefined) return '—';
  if (roundsToZeroCents(value)) return full.format(0);
  // Decided on the value: compact notation writes 999,999.99 as "$1M".
  if (isCompact && Math.abs(value) >= compactFrom) return compact.format(value);
  return full.format(value);
}

// Chart axes.
export function formatCompactMoney(value: number): string {
  return formatMoney(value, true);
}

// An amount behind the sign its row gives it ("+" received, "−" paid out); like the money format, a zero amount
// carries no sign.
export function signedMoney(sign: string, value: number | null | undefined): string {
  const text = formatMoney(value);
  return value === null || value === undefined || roundsToZeroCents(value) ? text : `${sign}${text}`;
}
