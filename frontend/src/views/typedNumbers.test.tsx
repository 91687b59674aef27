// Typed texts in each kind of number field, from the text pasted to what the field shows and what its form
// stores, or the refusal the field shows instead.
import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it } from 'vitest';
import { Field, NumberInput } from '../components';
import { formatMoney, typedNumberReady, type NumberKind } from '../format';
import { accountCanSave, accountFormStart, accountSubmission } from './accounts/accountForm';
import { amountPreview, readAdjustmentAmount } from './income/adjustmentAmount';
import { budgetError, strategyBody } from './strategy/pruneModel';
import { billCanSave, billFormStart } from './bills/billForm';
import { itemCanSave, itemFormStart } from './events/eventForms';
import { streamCanSave, streamFormStart } from './income/streamForm';
import { balanceFormReady, modeCanSubmit } from './accounts/followUps';
import * as rudider from './rudider/rudiderModel';
import { statementFormReady } from '../schedule';

const AMOUNT = 'Enter an amount like 1,234.56';
const PERCENT = 'Enter a percentage like 6.125';
const ADJUSTMENT = 'Enter a dollar amount or a percentage (e.g. 2%)';
const NEGATIVE_BUDGET = "The budget can't be negative.";
const BELOW_ZERO = "A cut can't take the income below $0.00";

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
  return accountCanSave(values, true) ? accountSubmission(values, true).body.current_balance : 'not saved';
}

// Prune's budget: money that does not.
function storedBudget(text: string): unknown {
  return budgetError(text) === null && typedNumberReady(text) ? strategyBody([], text).monthly_budget : 'not saved';
}

// A new savings account's interest rate, a percentage sent as a fraction.
function storedRate(text: string): unknown {
  const values = { ...accountFormStart(null, null), name: 'Rainy day', type: 'savings', interest_rate: text };
  return accountCanSave(values, true) ? accountSubmission(values, true).body.interest_rate : 'not saved';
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
  { text: '1250.50', balance: 1250.5, budget: 1250.5, rate: 12.505, adjustment: 1250.5 },
  // On the way to a number: said once the field is left, and never saved.
  { text: '4,85', balance: AMOUNT, budget: AMOUNT, rate: 'Use a point for decimals: 4.85', adjustment: ADJUSTMENT },
  { text: '(500', balance: AMOUNT, budget: AMOUNT, rate: PERCENT, adjustment: ADJUSTMENT },
  { text: '-', balance: AMOUNT, budget: AMOUNT, rate: PERCENT, adjustment: ADJUSTMENT },
];

// A refusal is what the field shows; a number (or null) is what the form sends, with nothing said.
async function expectField(kind: NumberKind, c: Case, want: Outcome, stored: unknown, error?: (text: string) => string | null) {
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

// Each form's can-save check with one of its number fields holding the text.
const forms: [string, (text: string) => boolean][] = [
  ['account balance', (t) => accountCanSave({ ...accountFormStart(null, null), name: 'Joint', current_balance: t }, false)],
  ['account credit limit', (t) => accountCanSave({ ...accountFormStart(null, null), name: 'Visa', type: 'credit_card', credit_limit: t }, false)],
  ['bill amount', (t) => billCanSave({ ...billFormStart(null, '2026-03-01'), label: 'Rent', default_amount: t })],
  ['bill loan principal', (t) => billCanSave({ ...billFormStart(null, '2026-03-01'), label: 'Car', loan_is_amortized: 1, loan_original_principal: t })],
  ['income stream amount', (t) => streamCanSave({ ...streamFormStart(null, '2026-03-01'), label: 'Salary', amount: t })],
  ['one-time item amount', (t) => itemCanSave('expense', { ...itemFormStart('expense', null, '2026-03-01'), label: 'Roof', amount: t })],
  ['sandbox bill amount', (t) => rudider.itemCanSave({ ...rudider.billForm(), label: 'Rent', start: '2026-03', amount: t })],
  ['sandbox stream amount', (t) => rudider.streamCanSave({ ...rudider.streamForm(), label: 'Salary', start: '2026-03', amount: t })],
  ['fixed card payment', (t) => modeCanSubmit({ mode: 'fixed', fixed: t }, false)],
  ['balance update', (t) => balanceFormReady({ balance: t, pending: '', pendingShown: false })],
  ['pending charges', (t) => balanceFormReady({ balance: '500', pending: t, pendingShown: true })],
  ['statement amount', (t) => statementFormReady({ paid: false, first: t, second: '' })],
];
const percentForms: [string, (text: string) => boolean][] = [
  ['account rate', (t) => accountCanSave({ ...accountFormStart(null, null), name: 'Rainy day', type: 'savings', interest_rate: t }, false)],
  ['bill escalation', (t) => billCanSave({ ...billFormStart(null, '2026-03-01'), label: 'Rent', escalation_rate: t })],
  ['sandbox stream COLA', (t) => rudider.streamCanSave({ ...rudider.streamForm(), label: 'Salary', start: '2026-03', amount: '100', cola: t })],
];

describe('a form does not save while a number field holds a text it cannot read, or one not yet whole', () => {
  it.each(forms)('%s', (_name, canSave) => {
    for (const text of ['1250.50', '$4,850', '(500)']) expect(canSave(text), text).toBe(true);
    for (const text of ['4 850,50', '1e3', '4,85', '(500', '-']) expect(canSave(text), text).toBe(false);
  });

  it.each(percentForms)('%s', (_name, canSave) => {
    for (const text of ['6.125', '6.125 %', '']) expect(canSave(text), text).toBe(true);
    for (const text of ['6,125', '1e3', '.', '$5']) expect(canSave(text), text).toBe(false);
  });
});
