// Every edit form opens each stored number as a text its field reads, and a rename saves the numbers unchanged:
// amounts the page itself may have stored (a binary remainder of a sum), the largest amount and rate the
// commands take, and rates with many digits included.
import { describe, expect, it } from 'vitest';
import { formFromWindow, statementBody } from '../schedule';
import { MONEY_MAX, RATE_MAX, readTypedNumber, toCents, type NumberKind } from '../format';
import type { Row } from './bills/billsSort';
import { accountCanSave, accountFormStart, accountSubmission } from './accounts/accountForm';
import { balanceBody, modeBody, modeCanSubmit, modeFormStart } from './accounts/followUps';
import { balanceStartText } from './accounts/balanceCell';
import { billBody, billCanSave, billFormStart } from './bills/billForm';
import { overrideSave, overrideTexts } from './bills/seasonalAmounts';
import { itemBody, itemCanSave, itemFormStart } from './events/eventForms';
import { streamBody, streamCanSave, streamFormStart } from './income/streamForm';
import * as sandbox from './rudider/rudiderModel';
import { amountText } from './cashflow/panels/parts';
import { prefillBalance, updateTotal } from './dashboard/quickUpdate';
import { budgetTextOf } from './strategy/pruneModel';
import type { DashAccount } from './dashboard/types';

const amounts = [1e-7, 5.551115123125783e-17, MONEY_MAX, 1.999, 0.005, -5.551115123125783e-17];
// 150.123456789 %, a small magnitude as a fraction, and 500 %.
const rates = [1.50123456789, 1e-7, RATE_MAX];

// A field's text, read as its field reads it: plain digits, and the number they stand for.
function expectReadable(text: string, kind: NumberKind = 'money'): number {
  expect(text, text).toMatch(/^-?\d+(\.\d+)?$/);
  const reading = readTypedNumber(text, kind);
  if (reading.kind !== 'number') throw new Error(`"${text}" is not read as a number`);
  return reading.value;
}

interface Opened {
  texts: [string, NumberKind][];
  canSave: boolean;
  // What the rename sends for each stored number.
  sent: unknown[];
}

const record = (fields: Record<string, unknown>) => fields as Row;

// Each edit form, opened on a record holding `amount` in its money fields and `rate` in its rate fields, renamed.
const forms: [string, (amount: number, rate: number) => Opened][] = [
  ...['checking', 'credit_card', 'line_of_credit'].map((type): [string, (amount: number, rate: number) => Opened] => [
    `${type} account`,
    (amount, rate) => {
      const stored = record({ id: 1, name: 'Main', type, current_balance: amount, credit_limit: amount, cc_monthly_payment: amount, interest_rate: rate });
      const values = { ...accountFormStart(stored, null), name: 'Household' };
      const body = accountSubmission(values, false, stored).body;
      const card = type === 'credit_card';
      return {
        texts: [[values.current_balance, 'money'], [values.credit_limit, 'money'], [values.interest_rate, 'percent'], ...(card ? [[values.cc_monthly_payment, 'money'] as [string, NumberKind]] : [])],
        canSave: accountCanSave(values, false),
        // An edit sends only what changed: an untouched field is left out and keeps its stored number.
        sent: [body.current_balance ?? amount, body.credit_limit ?? amount, body.interest_rate ?? rate, ...(card ? [body.cc_monthly_payment ?? amount] : [])],
      };
    },
  ]),
  [
    'bill',
    (amount, rate) => {
      const stored = record({ id: 3, label: 'Car', default_amount: amount, escalation_rate: rate, loan_is_amortized: 1, loan_original_principal: amount, loan_annual_rate: rate });
      const values = { ...billFormStart(stored, '2026-03-01'), label: 'Car loan' };
      const body = billBody(values, stored);
      return {
        texts: [[values.default_amount, 'money'], [values.loan_original_principal, 'money'], [values.escalation_rate, 'percent'], [values.loan_annual_rate, 'percent']],
        canSave: billCanSave(values),
        sent: [body.default_amount, body.loan_original_principal, body.escalation_rate, body.loan_annual_rate],
      };
    },
  ],
  [
    'income stream',
    (amount) => {
      const values = { ...streamFormStart(record({ id: 4, label: 'Salary', amount, start_month: '2026-01-01' }), '2026-03-01'), label: 'Pay' };
      return { texts: [[values.amount, 'money']], canSave: streamCanSave(values), sent: [streamBody(values, 1).amount] };
    },
  ],
  [
    'one-time expense',
    (amount) => {
      const values = { ...itemFormStart('expense', record({ id: 5, label: 'Roof', amount, planned_month: '2026-05-01' }), '2026-03-01'), label: 'New roof' };
      return { texts: [[values.amount, 'money']], canSave: itemCanSave('expense', values), sent: [itemBody('expense', values).amount] };
    },
  ],
  [
    'sandbox stream',
    (amount, rate) => {
      const stored = record({ id: 6, label: 'Side job', amount, escalation_rate: rate, frequency: 'monthly', start_month: '2026-01-01' });
      const values = { ...sandbox.streamForm(stored), label: 'Side gig' };
      const body = sandbox.streamBody(values, stored);
      return { texts: [[values.amount, 'money'], [values.cola, 'percent']], canSave: sandbox.streamCanSave(values), sent: [body.amount, body.escalation_rate] };
    },
  ],
  [
    'sandbox bill',
    (amount) => {
      const values = { ...sandbox.billForm(record({ id: 7, label: 'Rent', default_amount: amount, frequency: 'monthly', start_month: '2026-01-01' })), label: 'New rent' };
      return { texts: [[values.amount, 'money']], canSave: sandbox.itemCanSave(values), sent: [sandbox.billBody(values).amount] };
    },
  ],
  [
    'seasonal month',
    (amount) => {
      const text = overrideTexts([record({ month_number: 7, amount })])[7];
      const save = overrideSave(text);
      return { texts: [[text, 'money']], canSave: true, sent: [save.kind === 'store' ? save.amount : null] };
    },
  ],
  [
    'statement amounts',
    (amount) => {
      const form = formFromWindow({ paid_this_month: false, m1_amount: amount, m2_amount: amount });
      const body = statementBody(form);
      return { texts: [[form.first, 'money'], [form.second, 'money']], canSave: true, sent: [body.m1_amount, body.m2_amount] };
    },
  ],
  [
    'fixed card payment',
    (amount) => {
      const form = modeFormStart(record({ id: 8, cc_payment_type: 'fixed', cc_fixed_amount: amount }));
      return { texts: [[form.fixed, 'money']], canSave: modeCanSubmit(form, false), sent: [modeBody(form, false).fixed_amount] };
    },
  ],
  [
    'balance update',
    (amount) => {
      const account = record({ id: 9, type: 'checking', current_balance: amount });
      const form = { balance: balanceStartText(account), pending: '', pendingShown: false };
      const body = balanceBody(account, form);
      return { texts: [[form.balance, 'money']], canSave: true, sent: ['current_balance' in body ? body.current_balance : null] };
    },
  ],
];

describe('an edit form opens every stored number as a text its field reads, and a rename keeps the number', () => {
  const cases = forms.flatMap(([name, open]) => amounts.map((amount, i) => ({ name, open, amount, rate: rates[i % rates.length] })));
  it.each(cases)('$name with $amount', ({ open, amount, rate }) => {
    const opened = open(amount, rate);
    for (const [text, kind] of opened.texts) expectReadable(text, kind);
    expect(opened.canSave).toBe(true);
    for (const sent of opened.sent) expect([amount, rate]).toContain(sent);
  });
});

describe('a form that shows money in cents opens with a text it reads', () => {
  const card = { id: 1, name: 'Visa', type: 'credit_card', current_balance: 0 } as DashAccount;
  it.each(amounts)('%s', (amount) => {
    // The Cash Flow panels and the pay panel show the amount in cents; the save reads what they show.
    expect(expectReadable(amountText(amount))).toBe(toCents(amount));
    // The quick update starts at what is owed in cents, and saves the total it shows.
    const prefill = prefillBalance({ ...card, current_balance: amount });
    expect(updateTotal(card, prefill, [])).toBe(Math.abs(toCents(amount)));
    // Prune's budget starts at the sum of the payments.
    expectReadable(budgetTextOf([{ id: 1, name: 'Visa', current_balance: 100, paymentBill: { id: 2, default_amount: amount } }]));
  });
});
