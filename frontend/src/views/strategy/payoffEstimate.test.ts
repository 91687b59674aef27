import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { horizonMonths } from '../fixedPayoff';
import { countMonths, estimatePayoffMonth, paceMonth } from './payoffEstimate';

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(new Date(2026, 11, 15, 12)); // December 2026, local noon
});
afterEach(() => vi.useRealTimers());

// The month of the horizon's last payment, counted from December 2026.
const horizonEnd = (() => {
  const d = new Date(2026, 11 + horizonMonths, 1);
  return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-01`;
})();

describe('estimatePayoffMonth', () => {
  it.each([
    { name: '1,000 at 0% paying 100 clears after ten payments', balance: 1000, rate: 0, payment: 100, want: '2027-10-01' },
    { name: 'one payment clears: December is followed by January', balance: 100, rate: 0, payment: 100, want: '2027-01-01' },
    { name: 'interest goes on before the payment', balance: 1000, rate: 0.12, payment: 1000, want: '2027-02-01' },
    { name: 'a null rate counts as 0', balance: 300, rate: null, payment: 100, want: '2027-03-01' },
    { name: "cleared on the horizon's last payment", balance: horizonMonths, rate: 0, payment: 1, want: horizonEnd },
    { name: 'not cleared within the horizon', balance: horizonMonths + 1, rate: 0, payment: 1, want: null },
    { name: 'payment that only covers the interest', balance: 1000, rate: 0.24, payment: 20, want: null },
    { name: 'payment 0', balance: 1000, rate: 0, payment: 0, want: null },
    { name: 'payment missing', balance: 1000, rate: 0, payment: null, want: null },
    { name: 'negative payment', balance: 1000, rate: 0, payment: -5, want: null },
    { name: 'balance 0', balance: 0, rate: 0, payment: 100, want: null },
    { name: 'balance missing', balance: undefined, rate: 0, payment: 100, want: null },
  ])('$name', ({ balance, rate, payment, want }) => {
    expect(estimatePayoffMonth(balance, rate, payment)).toBe(want);
  });
});

describe('countMonths', () => {
  it.each([
    { a: '2026-12-01', b: '2027-10-01', want: 10 },
    { a: '2026-12-01', b: '2026-12-01', want: 0 },
    { a: '2027-01-01', b: '2026-12-01', want: -1 },
    { a: '2026-12', b: '2076-12', want: 600 },
    { a: null, b: '2027-01-01', want: null },
    { a: '2027-01-01', b: undefined, want: null },
  ])('$a to $b', ({ a, b, want }) => {
    expect(countMonths(a, b)).toBe(want);
  });
});

describe('paceMonth', () => {
  // $1,000 at 0% paying $100: held fixed, the payment clears it by October 2027.
  const card = { id: 1, name: 'Visa', current_balance: 1000, interest_rate: 0, paymentBill: { id: 10, default_amount: 100, display_amount: 100 } };
  const months = (balances: readonly number[]) => ({
    months: Object.fromEntries(balances.map((b, i) => [`2027-${String(i + 1).padStart(2, '0')}-01`, { account_balances: { '1': b, '2': 500 } }])),
  });
  it.each([
    { name: "the projection's first month at 0, not the estimate", projection: months([-900, -800, -200, 0, 0]), want: '2027-04-01' },
    { name: 'the first of two payoffs', projection: months([-500, 0, -100, 0]), want: '2027-02-01' },
    { name: 'never when the projection never reaches 0', projection: months([-990, -980, -970]), want: null },
    { name: 'the estimate when the projection does not hold the card', projection: { months: { '2027-01-01': { account_balances: { '2': 500 } } } }, want: '2027-10-01' },
    { name: 'the estimate when the projection holds no months', projection: { months: {} }, want: '2027-10-01' },
    { name: 'the estimate without a projection', projection: null, want: '2027-10-01' },
  ])('$name', ({ projection, want }) => {
    expect(paceMonth(card, projection)).toBe(want);
  });
});
