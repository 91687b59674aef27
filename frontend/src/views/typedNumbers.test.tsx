// Typed texts in each kind of number field, from the text pasted to what the field shows and what its form
// stores, or the refusal the field shows instead.
import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it } from 'vitest';
import { Field, NumberInput } from '../components';
import { formatMoney, readNumber, readTypedNumber, type NumberKind } from '../format';
import { accountCanSave, accountFormStart, accountSubmission } from './accounts/accountForm';
import { amountPreview, readAdjustmentAmount } from './income/adjustmentAmount';
import { budgetError, strategyBody } from './strategy/pruneModel';
import { billBody, billFormStart } from './bills/billForm';
import { modeBody } from './accounts/followUps';
import * as rudider from './rudider/rudiderModel';
import { statementBody } from '../schedule';

const AMOUNT = 'Enter an amount like 1,234.56';
const PERCENT = 'Enter a percentage like 6.125';
const ADJUSTMENT = 'Enter a dollar amount or a percentage (e.g. 2%)';
const NEGATIVE_BUDGET = "The budget can't be negative.";
const BELOW_ZERO = "A cut can't take the income below $0.00";
const NEGATIVE = 'Enter an amount of 0 or more';
const NOTHING_SPENT = 'Enter the amount spent — $0.00 records nothing';
const TERM = 'Enter a whole number of months from 1 to 1,200';
const WHOLE = 'Enter a whole number';
const MONEY_RANGE = 'Enter an amount from -1,000,000,000,000 to 1,000,000,000,000';
const AT_MOST = 'Enter an amount of at most 1,000,000,000,000';
const RATE_RANGE = 'Enter a rate from -500% to 500%';

// Whether the field lets its form save the text: blank, or one number of its kind.
const readable = (text: string, kind: NumberKind) => ['blank', 'number'].includes(readTypedNumber(text, kind).kind);

// What a field shows once the text is pasted and the field left: its text, and its message if any.
async function pasteInto(kind: NumberKind, text: string, error?: (text: string) => string | null) {
  function Host() {
    const [value, setValue] = useState('');
    return (
      <Field label="Amount" error={error?.(value)}>
        <NumberInput value={value} onChange={setValue} kind={kind} />
      </Field>
    );
  }
  const { unmount, container } = render(<Host />);
  const input = screen.getByLabelText('Amount') as HTMLInputElement;
  await userEvent.click(input);
  await userEvent.paste(text);
  await userEvent.tab();
  const shown = { text: input.value, message: container.querySelector('.field-error')?.textContent ?? null };
  unmount();
  return shown;
}

// A new checking account's balance: money that takes a negative amount.
function storedBalance(text: string): unknown {
  const values = { ...accountFormStart(null, null), name: 'Joint', current_balance: text };
  return accountCanSave(values, true) && readable(text, 'money') ? accountSubmission(values, true).body.current_balance : 'not saved';
}

// Prune's budget: money that does not, with a refusal of its own.
function storedBudget(text: string): unknown {
  return budgetError(text) === null && readable(text, 'money') ? strategyBody([], text).monthly_budget : 'not saved';
}

// A new savings account's interest rate, a percentage sent as a fraction.
function storedRate(text: string): unknown {
  const values = { ...accountFormStart(null, null), name: 'Rainy day', type: 'savings', interest_rate: text };
  return accountCanSave(values, true) && readable(text, 'percent') ? accountSubmission(values, true).body.interest_rate : 'not saved';
}

// The adjustment's "New monthly amount", over a stream of $4,000.00 a month: what it stores and its preview.
function storedAdjustment(text: string): { stored: number | string; preview: string | null } {
  const amount = readAdjustmentAmount(text, 4000);
  return { stored: amount.kind === 'refused' ? amount.error : amount.amount, preview: amountPreview(amount) };
}

type Outcome = number | null | string;

interface Case {
  text: string;
  // What a number field shows of the pasted text (a single-line input drops the newline).
  shows?: string;
  balance: Outcome;
  budget: Outcome;
  rate: Outcome;
  adjustment: Outcome;
}

const cases: Case[] = [
  { text: '4 850,50', balance: AMOUNT, budget: AMOUNT, rate: PERCENT, adjustment: ADJUSTMENT },
  { text: '1.234,56', balance: AMOUNT, budget: AMOUNT, rate: PERCENT, adjustment: ADJUSTMENT },
  { text: '1e3', balance: AMOUNT, budget: AMOUNT, rate: PERCENT, adjustment: ADJUSTMENT },
  { text: '0,5', balance: AMOUNT, budget: AMOUNT, rate: 'Use a point for decimals: 0.5', adjustment: ADJUSTMENT },
  { text: '12abc', balance: AMOUNT, budget: AMOUNT, rate: PERCENT, adjustment: ADJUSTMENT },
  { text: '(500)', balance: -500, budget: NEGATIVE_BUDGET, rate: PERCENT, adjustment: BELOW_ZERO },
  { text: '−500', balance: -500, budget: NEGATIVE_BUDGET, rate: -5, adjustment: BELOW_ZERO },
  { text: '-500', balance: -500, budget: NEGATIVE_BUDGET, rate: -5, adjustment: BELOW_ZERO },
  { text: '１２３', balance: 123, budget: 123, rate: 1.23, adjustment: 123 },
  { text: '$4,850', balance: 4850, budget: 4850, rate: PERCENT, adjustment: 4850 },
  { text: '4,850', balance: 4850, budget: 4850, rate: 'Use a point for decimals: 4.850', adjustment: 4850 },
  { text: '6,125', balance: 6125, budget: 6125, rate: 'Use a point for decimals: 6.125', adjustment: 6125 },
  { text: '6.125 %', balance: AMOUNT, budget: AMOUNT, rate: 0.06125, adjustment: 4245 },
  { text: ' 12 ', balance: 12, budget: 12, rate: 0.12, adjustment: 12 },
  { text: '12\n', shows: '12', balance: 12, budget: 12, rate: 0.12, adjustment: 12 },
  { text: '1250.50', balance: 1250.5, budget: 1250.5, rate: RATE_RANGE, adjustment: 1250.5 },
  { text: '125.050', balance: 125.05, budget: 125.05, rate: 1.2505, adjustment: 125.05 },
  // As bank pages print money, and as a full-width keyboard mode types it.
  { text: '$ 1,234.56', balance: 1234.56, budget: 1234.56, rate: PERCENT, adjustment: 1234.56 },
  { text: '-$ 12', balance: -12, budget: NEGATIVE_BUDGET, rate: PERCENT, adjustment: BELOW_ZERO },
  { text: '+500', balance: 500, budget: 500, rate: PERCENT, adjustment: 500 },
  { text: '１．５', balance: 1.5, budget: 1.5, rate: 0.015, adjustment: 1.5 },
  { text: '１，２３４', balance: 1234, budget: 1234, rate: 'Use a point for decimals: 1.234', adjustment: 1234 },
  { text: '－５', balance: -5, budget: NEGATIVE_BUDGET, rate: -0.05, adjustment: BELOW_ZERO },
  { text: '＋５', balance: 5, budget: 5, rate: PERCENT, adjustment: 5 },
  { text: '＄１２', balance: 12, budget: 12, rate: PERCENT, adjustment: 12 },
  { text: '５％', balance: AMOUNT, budget: AMOUNT, rate: 0.05, adjustment: 4200 },
  { text: '+-5', balance: AMOUNT, budget: AMOUNT, rate: PERCENT, adjustment: ADJUSTMENT },
  // On the way to a number: said once the field is left, and never saved.
  { text: '4,85', balance: AMOUNT, budget: AMOUNT, rate: 'Use a point for decimals: 4.85', adjustment: ADJUSTMENT },
  { text: '(500', balance: AMOUNT, budget: AMOUNT, rate: PERCENT, adjustment: ADJUSTMENT },
  { text: '-', balance: AMOUNT, budget: AMOUNT, rate: PERCENT, adjustment: ADJUSTMENT },
  // At and past the largest amount and rate the commands take. A budget cannot be negative, but its field
  // reads a sign first and says so itself.
  { text: '1,000,000,000,000', balance: 1e12, budget: 1e12, rate: PERCENT, adjustment: 1e12 },
  { text: '$1,000,000,000,000.01', balance: MONEY_RANGE, budget: MONEY_RANGE, rate: PERCENT, adjustment: AT_MOST },
  { text: '1000000000001', balance: MONEY_RANGE, budget: MONEY_RANGE, rate: RATE_RANGE, adjustment: AT_MOST },
  { text: '-1,000,000,000,000', balance: -1e12, budget: NEGATIVE_BUDGET, rate: PERCENT, adjustment: BELOW_ZERO },
  { text: '(1,000,000,000,000.01)', balance: MONEY_RANGE, budget: MONEY_RANGE, rate: PERCENT, adjustment: BELOW_ZERO },
  { text: '9'.repeat(400), balance: MONEY_RANGE, budget: MONEY_RANGE, rate: RATE_RANGE, adjustment: AT_MOST },
  { text: '500', balance: 500, budget: 500, rate: 5, adjustment: 500 },
  { text: '-500%', balance: AMOUNT, budget: AMOUNT, rate: -5, adjustment: BELOW_ZERO },
  { text: '500.01', balance: 500.01, budget: 500.01, rate: RATE_RANGE, adjustment: 500.01 },
  { text: '−500.01', balance: -500.01, budget: NEGATIVE_BUDGET, rate: RATE_RANGE, adjustment: BELOW_ZERO },
  // A raise that takes $4,000.00 to the largest amount, and one a cent past it.
  { text: '24999999900%', balance: AMOUNT, budget: AMOUNT, rate: RATE_RANGE, adjustment: 1e12 },
  { text: '24999999900.00025%', balance: AMOUNT, budget: AMOUNT, rate: RATE_RANGE, adjustment: AT_MOST },
];

// A refusal is what the field shows; a number (or null) is what the form sends, with nothing said.
async function expectField(kind: NumberKind, c: Pick<Case, 'text' | 'shows'>, want: Outcome, stored: unknown, error?: (text: string) => string | null) {
  const field = await pasteInto(kind, c.text, error);
  expect(field.text).toBe(c.shows ?? c.text);
  if (typeof want === 'string') {
    expect(field.message).toBe(want);
    expect(stored).toBe('not saved');
  } else {
    expect(field.message).toBeNull();
    expect(stored).toBe(want);
  }
}

describe('a typed number is the number stored, or refused in its field', () => {
  it.each(cases)('$text', async (c) => {
    await expectField('money', c, c.balance, storedBalance(c.text));
    await expectField('money', c, c.budget, storedBudget(c.text), budgetError);
    await expectField('percent', c, c.rate, storedRate(c.text));
    const adjustment = storedAdjustment(c.text);
    expect(adjustment.stored).toBe(c.adjustment);
    if (typeof c.adjustment === 'string') expect(adjustment.preview).toBeNull();
    else expect(adjustment.preview).toMatch(new RegExp(`→ ${formatMoney(c.adjustment).replace('$', '\\$')}/mo$`));
  });
});

// Amounts that cannot be negative (a payment, a bill, an expense or income, a statement) and spending, which
// records nothing at 0: what each field shows, and what its form sends.
function storedAmount(text: string): unknown {
  if (!readable(text, 'amount')) return 'not saved';
  const bill = billBody({ ...billFormStart(null, '2026-03-01'), label: 'Rent', default_amount: text }).default_amount;
  const sandbox = rudider.billBody({ ...rudider.billForm(), label: 'Rent', amount: text }).amount;
  const payment = modeBody({ mode: 'fixed', fixed: text }, false).fixed_amount;
  const statement = statementBody({ paid: false, first: '', second: text }).m2_amount;
  // The forms read one amount alike.
  expect([sandbox, payment, statement]).toEqual([bill, bill, bill]);
  return bill;
}

const storedSpending = (text: string): unknown => (readable(text, 'spent') ? readNumber(text) : 'not saved');

const signless: { text: string; amount: Outcome; spent: Outcome }[] = [
  { text: '-300', amount: NEGATIVE, spent: NEGATIVE },
  { text: '−300', amount: NEGATIVE, spent: NEGATIVE },
  { text: '(300)', amount: NEGATIVE, spent: NEGATIVE },
  { text: '(12.50)', amount: NEGATIVE, spent: NEGATIVE },
  { text: '－３００', amount: NEGATIVE, spent: NEGATIVE },
  { text: '-$ 5', amount: NEGATIVE, spent: NEGATIVE },
  // No more typing makes these an amount of 0 or more, so the field says so at once.
  { text: '(300', amount: NEGATIVE, spent: NEGATIVE },
  { text: '-', amount: NEGATIVE, spent: NEGATIVE },
  { text: '0', amount: 0, spent: NOTHING_SPENT },
  { text: '$0.00', amount: 0, spent: NOTHING_SPENT },
  { text: '$ 12.50', amount: 12.5, spent: 12.5 },
  { text: '+500', amount: 500, spent: 500 },
  { text: '１２．５０', amount: 12.5, spent: 12.5 },
  { text: '4 850,50', amount: AMOUNT, spent: AMOUNT },
  { text: '4,85', amount: AMOUNT, spent: AMOUNT },
  { text: '$1,000,000,000,000', amount: 1e12, spent: 1e12 },
  { text: '1000000000000.01', amount: AT_MOST, spent: AT_MOST },
  { text: '1,000,000,000,001', amount: AT_MOST, spent: AT_MOST },
  { text: '9'.repeat(400), amount: AT_MOST, spent: AT_MOST },
];

describe('an amount that cannot be negative is refused in its field when typed with a sign', () => {
  it.each(signless)('$text', async (c) => {
    await expectField('amount', c, c.amount, storedAmount(c.text));
    await expectField('spent', c, c.spent, storedSpending(c.text));
  });
});

// A loan's term in months, and a whole number beyond what reaches a command as typed.
function storedTerm(text: string): unknown {
  if (!readable(text, 'term')) return 'not saved';
  return billBody({ ...billFormStart(null, '2026-03-01'), label: 'Car', loan_is_amortized: 1, loan_term_months: text }).loan_term_months;
}

describe('a whole number is refused in its field when the field cannot hold it', () => {
  it.each<{ text: string; term: Outcome; whole: Outcome }>([
    { text: '360', term: 360, whole: 360 },
    { text: '1200', term: 1200, whole: 1200 },
    { text: '１２０', term: 120, whole: 120 },
    { text: '1', term: 1, whole: 1 },
    { text: '0', term: TERM, whole: 0 },
    { text: '1201', term: TERM, whole: 1201 },
    { text: '99999999999999999999', term: TERM, whole: WHOLE },
    { text: '12.7', term: TERM, whole: WHOLE },
    { text: '-12', term: TERM, whole: WHOLE },
  ])('$text', async (c) => {
    await expectField('term', c, c.term, storedTerm(c.text));
    const whole = readTypedNumber(c.text, 'integer');
    await expectField('integer', c, c.whole, whole.kind === 'number' ? whole.value : 'not saved');
  });
});
