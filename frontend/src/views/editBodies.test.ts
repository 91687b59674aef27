// What each edit form sends: only what the user changed since it opened, an emptied field as null.
import { describe, expect, it } from 'vitest';
import { fixture } from '../test/records';
import type { Bill, IncomeStream } from '../api';
import { accountFormStart, accountSubmission } from './accounts/accountForm';
import { billEditBody, billFormStart } from './bills/billForm';
import { itemFormStart, itemSaveBody } from './events/eventForms';
import { milestoneFormStart, milestoneSaveBody } from './events/milestones';
import { streamEditBody, streamFormStart } from './income/streamForm';

const bill = fixture<Bill>({
  id: 3, label: 'Rent', category: 'Housing', default_amount: 2400, frequency: 'monthly', start_month: '2026-01-01', end_month: null,
  pay_from_account_id: 1, pay_to_account_id: null, is_seasonal: 0, is_envelope: 0, escalation_rate: 0.030000000000000002,
  loan_is_amortized: 0, loan_original_principal: null, loan_annual_rate: null, loan_term_months: null, loan_origination_date: null, notes: 'On the 1st',
});

describe('a bill edit', () => {
  const opened = billFormStart(bill, '');
  it.each([
    { name: 'nothing changed', typed: {}, sent: {} },
    { name: 'a rename', typed: { label: 'Home' }, sent: { label: 'Home' } },
    { name: 'an emptied category and notes', typed: { category: '', notes: '  ' }, sent: { category: null, notes: null } },
    { name: 'an emptied escalation', typed: { escalation_rate: '' }, sent: { escalation_rate: null } },
    { name: 'the default account chosen again', typed: { pay_from_account_id: '' }, sent: { pay_from_account_id: null } },
    { name: 'an end month set', typed: { end_month: '2027-06' }, sent: { end_month: '2027-06-01' } },
    { name: 'amortization turned on with a principal', typed: { loan_is_amortized: 1, loan_original_principal: '250,000' }, sent: { loan_is_amortized: 1, loan_original_principal: 250000 } },
  ])('$name', ({ typed, sent }) => {
    expect(billEditBody({ ...opened, ...typed }, bill)).toEqual(sent);
  });
});

describe('the other edit forms', () => {
  it('an income stream sends its changed amount only', () => {
    const stream = fixture<IncomeStream>({ id: 5, label: 'Pay', amount: 2100, frequency: 'biweekly', start_month: '2026-01-01', end_month: null, deposit_account_id: 2 });
    const opened = streamFormStart(stream, '');
    expect(streamEditBody({ ...opened, amount: '2,200' }, stream, 1)).toEqual({ amount: 2200 });
    expect(streamEditBody({ ...opened, deposit_account_id: '' }, stream, 1)).toEqual({ deposit_account_id: null });
  });

  it("a one-time item keeps its sandbox and sends what changed; a new one is sent whole", () => {
    const item = { id: 9, label: 'Moving van', amount: 3000, planned_month: '2027-06-01', pay_from_account_id: null, sandbox_session_id: 4, notes: 'Two days' };
    expect(itemSaveBody('expense', { ...itemFormStart('expense', item, ''), label: 'Van' }, item)).toEqual({ label: 'Van' });
    expect(itemSaveBody('expense', { ...itemFormStart('expense', item, ''), notes: '' }, item)).toEqual({ notes: null });
    // A changed Workspace moves the item: into another sandbox by its id, to the live plan as null.
    expect(itemSaveBody('expense', { ...itemFormStart('expense', item, ''), sandbox_session_id: '6' }, item)).toEqual({ sandbox_session_id: 6 });
    expect(itemSaveBody('expense', { ...itemFormStart('expense', item, ''), sandbox_session_id: '' }, item)).toEqual({ sandbox_session_id: null });
    expect(itemSaveBody('expense', { ...itemFormStart('expense', null, '2026-03-01'), label: 'Roof', amount: '900' }, null)).toEqual({
      label: 'Roof', amount: 900, planned_month: '2026-03-01', notes: null, sandbox_session_id: null, pay_from_account_id: null,
    });
  });

  it('a milestone keeps its sandbox through a rename, and its emoji can be cleared', () => {
    const m = { id: 2, label: 'Move', planned_month: '2027-06-01', planned_date: '2027-06-05', emoji: '🏠', sandbox_session_id: 4, notes: null };
    expect(milestoneSaveBody({ ...milestoneFormStart(m), label: 'Move to the sea' }, m)).toEqual({ label: 'Move to the sea' });
    expect(milestoneSaveBody({ ...milestoneFormStart(m), emoji: '' }, m)).toEqual({ emoji: null });
  });

  it('an account sends its changed notes only, an emptied limit as null', () => {
    const account = { id: 1, name: 'Main', type: 'checking', current_balance: 1500, credit_limit: 2000, interest_rate: 0.01, notes: null };
    const opened = accountFormStart(account, null);
    expect(accountSubmission({ ...opened, notes: 'Joint' }, false, account).body).toEqual({ notes: 'Joint' });
    expect(accountSubmission({ ...opened, credit_limit: '' }, false, account).body).toEqual({ credit_limit: null });
  });
});

describe('a name typed with blanks around it', () => {
  const pasted = ' \u00a0Rainy day\t ';
  const stream = fixture<IncomeStream>({ id: 5, label: 'Pay', amount: 2100, frequency: 'monthly', start_month: '2026-01-01', end_month: null, deposit_account_id: null });
  const item = { id: 9, label: 'Van', amount: 3000, planned_month: '2027-06-01', pay_from_account_id: null, sandbox_session_id: null, notes: null };
  const m = { id: 2, label: 'Move', planned_month: '2027-06-01', planned_date: null, emoji: null, sandbox_session_id: null, notes: null };
  const account = { id: 1, name: 'Main', type: 'checking', current_balance: 1500 };
  it.each<[string, () => unknown, unknown]>([
    ['a new account', () => accountSubmission({ ...accountFormStart(null, null), name: pasted }, true).body, 'name'],
    ['an account renamed', () => accountSubmission({ ...accountFormStart(account, null), name: pasted }, false, account).body, 'name'],
    ['a bill renamed', () => billEditBody({ ...billFormStart(bill, ''), label: pasted }, bill), 'label'],
    ['a stream renamed', () => streamEditBody({ ...streamFormStart(stream, ''), label: pasted }, stream, 1), 'label'],
    ['a one-time item renamed', () => itemSaveBody('expense', { ...itemFormStart('expense', item, ''), label: pasted }, item), 'label'],
    ['a new transfer', () => itemSaveBody('transfer', { ...itemFormStart('transfer', null, '2026-03-01'), label: pasted, amount: '5' }, null), 'label'],
    ['a milestone renamed', () => milestoneSaveBody({ ...milestoneFormStart(m), label: pasted }, m), 'label'],
  ])('is stored without them: %s', (_name, body, key) => {
    expect(body()).toMatchObject({ [key as string]: 'Rainy day' });
  });
});
