import { describe, expect, it } from 'vitest';
import { billFormStart, type BillFormValues } from './billForm';
import { loanLastPayment, untilText, withLoanEnd } from './loanEnd';

const mortgage = { loan_is_amortized: 1, loan_term_months: 360, loan_origination_date: '2000-05-01' };

describe('a loan’s last payment', () => {
  it.each([
    [mortgage, '2030-04-01'],
    [{ ...mortgage, loan_term_months: 1 }, '2000-05-01'],
    [{ ...mortgage, loan_term_months: 12, loan_origination_date: '2026-01-31' }, '2026-12-01'],
    [{ ...mortgage, loan_term_months: '360' }, '2030-04-01'],
    [{ ...mortgage, loan_is_amortized: true }, '2030-04-01'],
    [{ ...mortgage, loan_is_amortized: 0 }, null],
    [{ ...mortgage, loan_term_months: null }, null],
    [{ ...mortgage, loan_term_months: 0 }, null],
    [{ ...mortgage, loan_term_months: '36.5' }, null],
    [{ ...mortgage, loan_term_months: '' }, null],
    [{ ...mortgage, loan_origination_date: null }, null],
    [{ ...mortgage, loan_origination_date: '' }, null],
    [{ ...mortgage, loan_origination_date: '2000-13-01' }, null],
  ])('%o → %s', (loan, last) => {
    expect(loanLastPayment(loan)).toBe(last);
  });
});

describe('the Until of a bill without an end month', () => {
  it.each([
    [mortgage, 'Last payment April 2030'],
    [{ ...mortgage, loan_is_amortized: 0 }, 'Ongoing'],
    [{ ...mortgage, loan_term_months: null }, 'Ongoing'],
    [{ loan_is_amortized: 0, loan_term_months: null, loan_origination_date: null }, 'Ongoing'],
  ])('%o → %s', (bill, text) => {
    expect(untilText(bill)).toBe(text);
  });
});

describe('the end month the bill form fills from the loan', () => {
  const opened = (patch: Partial<BillFormValues> = {}): BillFormValues => ({ ...billFormStart(null, '2026-03-01'), loan_is_amortized: 1, ...patch });
  // Each step is typed into the form as it stands after the steps before.
  const typed = (start: BillFormValues, steps: Partial<BillFormValues>[]) =>
    steps.reduce<BillFormValues>((v, patch) => ({ ...v, ...withLoanEnd(v, patch) }), start).end_month;

  it.each([
    ['the term typed digit by digit, then the date', opened(), [{ loan_term_months: '3' }, { loan_term_months: '36' }, { loan_term_months: '360' }, { loan_origination_date: '2000-05-01' }], '2030-04'],
    ['the date first, then the term', opened(), [{ loan_origination_date: '2000-05-01' }, { loan_term_months: '360' }], '2030-04'],
    ['the term cleared and typed again', opened(), [{ loan_origination_date: '2000-05-01' }, { loan_term_months: '360' }, { loan_term_months: '' }, { loan_term_months: '240' }], '2020-04'],
    ['tracking turned on over filled terms', opened({ loan_is_amortized: 0, loan_term_months: '360', loan_origination_date: '2000-05-01' }), [{ loan_is_amortized: 1 }], '2030-04'],
    ['an end month of the user’s own stays', opened({ end_month: '2028-12' }), [{ loan_origination_date: '2000-05-01' }, { loan_term_months: '360' }], '2028-12'],
    ['the end month changed after the fill stays', opened(), [{ loan_origination_date: '2000-05-01' }, { loan_term_months: '360' }, { end_month: '2031-01' }, { loan_term_months: '240' }], '2031-01'],
    ['the end month cleared stays clear until the loan changes', opened(), [{ loan_origination_date: '2000-05-01' }, { loan_term_months: '360' }, { end_month: '' }, { notes: 'paid early' }], ''],
    ['the end month cleared fills again when the loan changes', opened(), [{ loan_origination_date: '2000-05-01' }, { loan_term_months: '360' }, { end_month: '' }, { loan_term_months: '300' }], '2025-04'],
    ['tracking turned off keeps the filled month', opened(), [{ loan_origination_date: '2000-05-01' }, { loan_term_months: '360' }, { loan_is_amortized: 0 }], '2030-04'],
    ['other fields fill nothing', opened({ loan_term_months: '360', loan_origination_date: '2000-05-01' }), [{ label: 'Mortgage' }, { default_amount: '1180.67' }], ''],
  ] as const)('%s', (_, start, steps, end) => {
    expect(typed(start, [...steps])).toBe(end);
  });
});
