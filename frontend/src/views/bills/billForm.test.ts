import { describe, expect, it } from 'vitest';
import { billAdvancedOpen, billBody, billCanSave, billEditBody, billEndError, billFormStart, escalationBadge, paidAccountFixed, type BillFormValues } from './billForm';

const base = (over: Partial<BillFormValues>): BillFormValues => ({ ...billFormStart(null, '2026-03-01'), label: 'Water', default_amount: '40', ...over });
const plain = {
  label: 'Water', category: null, default_amount: 40, frequency: 'monthly', start_month: '2026-03-01', end_month: null, is_seasonal: 0,
  pay_from_account_id: null, pay_to_account_id: null, is_envelope: 0, escalation_rate: null, loan_is_amortized: 0,
  loan_original_principal: null, loan_annual_rate: null, loan_term_months: null, loan_origination_date: null, notes: null,
};

describe('bill body', () => {
  it.each([
    { name: 'a plain new bill', values: {}, body: plain },
    {
      name: 'escalation, end month and accounts',
      values: { escalation_rate: '3', end_month: '2027-06', pay_from_account_id: '2', pay_to_account_id: '5', category: 'Utilities', is_seasonal: 1, is_envelope: 1 },
      body: { ...plain, escalation_rate: 0.03, end_month: '2027-06-01', pay_from_account_id: 2, pay_to_account_id: 5, category: 'Utilities', is_seasonal: 1, is_envelope: 1 },
    },
    {
      name: 'loan fields only while amortization is on',
      values: { loan_is_amortized: 0, loan_original_principal: '250000', loan_annual_rate: '6.75', loan_term_months: '360', loan_origination_date: '2020-01-15' },
      body: plain,
    },
    {
      name: 'loan fields filled and on',
      values: { loan_is_amortized: 1, loan_original_principal: '250,000', loan_annual_rate: '6.75', loan_term_months: '360', loan_origination_date: '2020-01-15' },
      body: { ...plain, loan_is_amortized: 1, loan_original_principal: 250000, loan_annual_rate: 0.0675, loan_term_months: 360, loan_origination_date: '2020-01-15' },
    },
    {
      name: 'loan on with a field left empty',
      values: { loan_is_amortized: 1, loan_original_principal: '250000', loan_annual_rate: ' ' },
      body: { ...plain, loan_is_amortized: 1, loan_original_principal: 250000 },
    },
  ])('$name', ({ values, body }) => {
    expect(billBody(base(values))).toEqual(body);
  });
});

describe('editing a bill', () => {
  const bill = {
    label: 'Mortgage', category: 'Housing', default_amount: 1800, frequency: 'monthly', start_month: '2020-02-01', end_month: '2050-01-01',
    is_seasonal: 0, is_envelope: 0, escalation_rate: 0.005, loan_is_amortized: 1, loan_original_principal: 300000, loan_annual_rate: 0.0675,
    loan_term_months: 360, loan_origination_date: '2020-01-15', pay_from_account_id: 2, pay_to_account_id: null, notes: 'Fixed',
  };
  it('starts from the bill with months cut and rates as percentages', () => {
    const start = billFormStart(bill, '2026-03-01');
    expect(start).toMatchObject({ start_month: '2020-02', end_month: '2050-01', escalation_rate: '0.5', loan_annual_rate: '6.75', pay_from_account_id: '2', pay_to_account_id: '' });
    expect(billAdvancedOpen(start)).toBe(true);
  });

  it('sends each stored rate back as stored while its field is untouched', () => {
    const stored = { ...bill, escalation_rate: 0.018799999999999997, loan_annual_rate: 0.06125 };
    const start = billFormStart(stored, '2026-03-01');
    expect([start.escalation_rate, start.loan_annual_rate]).toEqual(['1.88', '6.125']);
    const body = billBody({ ...start, notes: 'Refinanced', loan_annual_rate: '5.875' }, stored);
    expect([body.escalation_rate, body.loan_annual_rate]).toEqual([0.018799999999999997, 0.05875]);
  });

  it('opens advanced options only when something in them is set', () => {
    expect(billAdvancedOpen(base({}))).toBe(false);
    expect(billAdvancedOpen(base({ end_month: '2027-01' }))).toBe(true);
    expect(billAdvancedOpen(base({ loan_original_principal: '1000' }))).toBe(true);
  });
});

// A card's or a line's own bill pays that account and no other.
describe("an account's own bill", () => {
  const visaPayment = { id: 7, label: 'Visa payment', default_amount: 50, frequency: 'monthly', start_month: '2026-01-01', pay_from_account_id: 1, pay_to_account_id: 2, parent_account_id: 2 };
  it.each([
    { name: "a card's payment bill", bill: visaPayment, fixed: true, shows: '2', sent: {} },
    // As an older version let an edit leave it: the next save points it at its account again.
    { name: 'one that lost its card', bill: { ...visaPayment, pay_to_account_id: null }, fixed: true, shows: '2', sent: { pay_to_account_id: 2 } },
    { name: 'one pointed at another account', bill: { ...visaPayment, pay_to_account_id: 1 }, fixed: true, shows: '2', sent: { pay_to_account_id: 2 } },
    { name: 'a bill into the card the user made', bill: { ...visaPayment, parent_account_id: null }, fixed: false, shows: '2', sent: {} },
    { name: 'a new bill', bill: null, fixed: false, shows: '', sent: {} },
  ])('$name', ({ bill, fixed, shows, sent }) => {
    const start = billFormStart(bill, '2026-03-01');
    expect([paidAccountFixed(bill), start.pay_to_account_id]).toEqual([fixed, shows]);
    if (bill) expect(billEditBody(start, bill)).toEqual(sent);
  });
});

describe('escalation badge', () => {
  it.each([
    [0.03, '+3.0%/yr'],
    [0.025, '+2.5%/yr'],
    [null, null],
    [0, null],
  ])('%s', (rate, want) => {
    expect(escalationBadge(rate)).toBe(want);
  });
});

describe('when a bill can be saved', () => {
  it.each([
    { name: 'a label and no end', values: {}, save: true, error: null },
    { name: 'a label of blanks', values: { label: '  ' }, save: false, error: null },
    { name: 'an end in its start month', values: { end_month: '2026-03' }, save: true, error: null },
    { name: 'an end before its start', values: { end_month: '2026-02' }, save: false, error: "End month can't be before the start month." },
  ])('$name', ({ values, save, error }) => {
    expect([billCanSave(base(values)), billEndError(base(values))]).toEqual([save, error]);
  });
});
