import { describe, expect, it } from 'vitest';
import { balanceBody, modeBody, modeCanSubmit, modeFormStart, nextPanel, paymentBillBody, pendingSummary, suggestedPayment, typedPayment, uncoveredInterest } from './followUps';
import { balanceCases } from '../../test/sharedCases';

describe('next panel after creating', () => {
  it.each([
    { name: 'fixed card', account: { type: 'credit_card', cc_payment_type: 'fixed', current_balance: 0 }, next: 'cc-payment-setup' },
    { name: 'pay-in-full card with a balance', account: { type: 'credit_card', cc_payment_type: 'full', current_balance: 450 }, next: 'statement-window' },
    { name: 'pay-in-full card at zero', account: { type: 'credit_card', cc_payment_type: 'full', current_balance: 0 }, next: null },
    { name: 'minimum card', account: { type: 'credit_card', cc_payment_type: 'minimum', current_balance: 900 }, next: null },
    { name: 'checking', account: { type: 'checking', cc_payment_type: 'full', current_balance: 900 }, next: null },
  ])('$name', ({ account, next }) => {
    expect(nextPanel(account)).toBe(next);
  });
});

describe('suggested payment', () => {
  it.each([
    [1000, 25],
    [3000, 60],
    [1250, 25],
    [1275, 26],
    [0, 25],
  ])('balance %d suggests %d', (balance, want) => {
    expect(suggestedPayment(balance)).toBe(want);
  });

  it('sends the suggestion for a blank amount', () => {
    expect(paymentBillBody('  ', 60, '2')).toEqual({ cc_fixed_amount: 60, cc_payment_account_id: 2 });
    expect(paymentBillBody('75', 60, '2')).toEqual({ cc_fixed_amount: 75, cc_payment_account_id: 2 });
  });
});

describe('a payment against the month\'s interest', () => {
  it.each<[string, number, unknown, number, number | null]>([
    ['the suggestion on $3,000 at 26.99 %', 3000, 0.2699, 60, 67.475],
    ['a payment just above the interest', 3000, 0.2699, 67.48, null],
    ['a payment equal to the interest', 1200, 0.12, 12, 12],
    ['an owed balance stored negative', -3000, 0.2699, 60, 67.475],
    ['no interest', 3000, 0, 25, null],
    ['no rate stored', 3000, null, 25, null],
    ['no payment at all', 500, 0.2, 0, 500 * (0.2 / 12)],
  ])('%s', (_name, balance, rate, payment, want) => {
    expect(uncoveredInterest(balance, rate, payment)).toBe(want);
  });

  it.each([
    ['', 60],
    ['   ', 60],
    ['67.48', 67.48],
  ])('the field %j pays %d', (text, want) => {
    expect(typedPayment(text, 60)).toBe(want);
  });
});

describe('change payment mode', () => {
  it('starts at the stored mode, else full', () => {
    expect(modeFormStart({ cc_payment_type: 'fixed', cc_fixed_amount: 150 })).toEqual({ mode: 'fixed', fixed: '150' });
    expect(modeFormStart({ cc_payment_type: null })).toEqual({ mode: 'full', fixed: '' });
  });

  it.each([
    { form: { mode: 'fixed', fixed: '150' }, confirm: false, body: { mode: 'fixed', fixed_amount: 150 } },
    { form: { mode: 'fixed', fixed: '150' }, confirm: true, body: { mode: 'fixed', fixed_amount: 150, confirm_wipe_schedule: true } },
    { form: { mode: 'minimum', fixed: '150' }, confirm: false, body: { mode: 'minimum' } },
  ])('body of $form.mode (confirm $confirm)', ({ form, confirm, body }) => {
    expect(modeBody(form, confirm)).toEqual(body);
  });

  it('needs an amount for a fixed mode', () => {
    expect(modeCanSubmit({ mode: 'fixed', fixed: ' ' }, false)).toBe(false);
    expect(modeCanSubmit({ mode: 'full', fixed: '' }, false)).toBe(true);
    expect(modeCanSubmit({ mode: 'full', fixed: '' }, true)).toBe(false);
  });
});

describe('balance update', () => {
  it.each([
    { name: 'card with pending', account: { type: 'credit_card' }, form: { balance: '500', pending: '40', pendingShown: true }, body: { posted_balance: 500, pending_amount: 40 } },
    { name: 'card with pending hidden', account: { type: 'credit_card' }, form: { balance: '500', pending: '40', pendingShown: false }, body: { posted_balance: 500, pending_amount: 0 } },
    { name: 'checking', account: { type: 'checking' }, form: { balance: '-200', pending: '', pendingShown: false }, body: { current_balance: -200 } },
    // Sent as typed: the command stores what a card or line owes.
    { name: 'card posted with a minus', account: { type: 'credit_card' }, form: { balance: '−450.00', pending: '-20', pendingShown: true }, body: { posted_balance: -450, pending_amount: -20 } },
    { name: 'line of credit in brackets', account: { type: 'line_of_credit' }, form: { balance: '(1,200)', pending: '', pendingShown: false }, body: { current_balance: -1200 } },
  ])('$name', ({ account, form, body }) => {
    expect(balanceBody(account, form)).toEqual(body);
  });

  // The panel's total is what the command stores from the body it sends (the cases its test reads too).
  it.each(balanceCases.filter((c) => c.type === 'credit_card' && c.pending !== null))('card posted $posted, pending $pending', ({ posted, pending, stored }) => {
    const form = { balance: String(posted), pending: String(pending), pendingShown: true };
    expect(balanceBody({ type: 'credit_card' }, form)).toEqual({ posted_balance: posted, pending_amount: pending });
    expect(pendingSummary({ type: 'credit_card' }, form)?.total).toBe(stored);
  });

  it('summarises once pending is shown', () => {
    const card = { type: 'credit_card' };
    expect(pendingSummary(card, { balance: '500', pending: '', pendingShown: false })).toBeNull();
    expect(pendingSummary(card, { balance: '500', pending: '40', pendingShown: true })).toEqual({ posted: 500, pending: 40, total: 540 });
    // Typed with the bank's minus, both: what the card owes and what pending adds to it.
    expect(pendingSummary(card, { balance: '-500', pending: '-40', pendingShown: true })).toEqual({ posted: 500, pending: 40, total: 540 });
    // Pending against the posted sign takes off what is owed, as the command stores it.
    expect(pendingSummary(card, { balance: '-500', pending: '40', pendingShown: true })).toEqual({ posted: 500, pending: -40, total: 460 });
  });
});
