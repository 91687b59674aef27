// Rates are stored as fractions and typed as percentages. Both ways are a decimal shift of the number's
// shortest text, so 0.06125 shows "6.125" and "1.875" stores 0.01875, free of the noise that binary × 100
// and ÷ 100 add.
import Decimal from 'decimal.js';
import { readTypedNumber } from './numbers';

// Enough for any rate a person types, and few enough to hide the noise of a rate an older version stored
// (0.018799999999999997 shows "1.88").
const SHOWN_DIGITS = 12;

// A stored fraction as the percentage a field shows; '' for none.
export function percentText(rate: unknown): string {
  if (typeof rate !== 'number' || !Number.isFinite(rate)) return '';
  return new Decimal(rate).times(100).toSignificantDigits(SHOWN_DIGITS).toFixed();
}

// A percentage field's text as the fraction it stores: null when blank (or unreadable: a form saves only a
// readable one). While the field still shows `stored` as `percentText` wrote it, the answer is `stored` itself,
// so a field the user did not touch sends back exactly what was stored.
export function rateFromPercent(text: string, stored?: unknown): number | null {
  if (typeof stored === 'number' && text === percentText(stored)) return stored;
  const reading = readTypedNumber(text, 'percent');
  return reading.kind === 'number' ? new Decimal(reading.value).div(100).toNumber() : null;
}

// `base` raised by `percent` %, in cents with halves upward: 1,001 raised by 2.5 % is 1,026.03.
export function raisedByPercent(base: number, percent: number): number {
  return new Decimal(base)
    .times(new Decimal(percent).div(100).plus(1))
    .toDecimalPlaces(2, Decimal.ROUND_HALF_CEIL)
    .toNumber();
}
