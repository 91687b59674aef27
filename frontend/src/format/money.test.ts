import { describe, expect, it } from 'vitest';
import { formatCompactMoney, formatMoney, signedMoney } from './money';

describe('formatMoney', () => {
  const cases: Array<[string, number | null | undefined, boolean, string]> = [
    ['null', null, false, '—'],
    ['missing', undefined, false, '—'],
    ['cents', 1234.56, false, '$1,234.56'],
    ['negative', -12, false, '-$12.00'],
    ['negative zero', -0, false, '$0.00'],
    ['rounds to zero', -0.004, false, '$0.00'],
    ['rounds to a cent', -0.006, false, '-$0.01'],
    ['halfway to zero cents', -0.005, false, '$0.00'],
    ['compact below a million', 999_999.99, true, '$999,999.99'],
    ['compact million', 1_000_000, true, '$1M'],
    ['compact one decimal', 1_250_000, true, '$1.3M'],
    ['compact negative', -3_500_000, true, '-$3.5M'],
    ['compact billions', 2e9, true, '$2B'],
    ['full million', 1_000_000, false, '$1,000,000.00'],
  ];
  it.each(cases)('%s', (_name, value, compact, want) => {
    expect(formatMoney(value, compact)).toBe(want);
  });

  it('compact money is money with compact on', () => {
    expect(formatCompactMoney(1_250_000)).toBe('$1.3M');
    expect(formatCompactMoney(12.5)).toBe('$12.50');
  });
});

describe('signedMoney', () => {
  it.each([
    ['paid out', '−', 12.5, '−$12.50'],
    ['received', '+', 1000, '+$1,000.00'],
    ['no sign', '', 3, '$3.00'],
    ['zero paid out', '−', 0, '$0.00'],
    ['zero received', '+', 0, '$0.00'],
    ['rounds to zero', '−', 0.004, '$0.00'],
    ['negative zero', '−', -0, '$0.00'],
    ['a cent', '−', 0.006, '−$0.01'],
    ['missing', '−', null, '—'],
  ])('%s', (_name, sign, value, want) => {
    expect(signedMoney(sign, value)).toBe(want);
  });
});
