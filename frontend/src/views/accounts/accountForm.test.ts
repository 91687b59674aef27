import { describe, expect, it } from 'vitest';
import { accountCanSave, accountFormStart, accountSubmission, defaultToggleStart, guidedCanSubmit, unpaidLineNote, type AccountFormValues } from './accountForm';

const form = (over: Partial<AccountFormValues>): AccountFormValues => ({ ...accountFormStart(null, 1), ...over });

describe('account bodies', () => {
  const cardNulls = { credit_limit: null, notes: null, cc_monthly_payment: null, cc_closing_day: null, cc_payment_day: null, cc_fixed_amount: null };
  const cases: { name: string; values: Partial<AccountFormValues>; creating: boolean; body: Record<string, unknown>; setDefault: boolean }[] = [
    {
      name: 'new pay-in-full card drops the rate',
      values: { name: 'Visa', type: 'credit_card', style: 'full', current_balance: '1,200.50', interest_rate: '24.99', cc_payment_account_id: '3' },
      creating: true,
      body: { name: 'Visa', type: 'credit_card', current_balance: 1200.5, cc_payment_account_id: 3, interest_rate: null, cc_payment_type: 'full', ...cardNulls },
      setDefault: false,
    },
    {
      name: 'new fixed card sends the typed rate as its fraction',
      values: { name: 'MC', type: 'credit_card', style: 'fixed', current_balance: '3000', interest_rate: '24.99' },
      creating: true,
      body: { name: 'MC', type: 'credit_card', current_balance: 3000, cc_payment_account_id: null, interest_rate: 0.2499, cc_payment_type: 'fixed', ...cardNulls },
      setDefault: false,
    },
    {
      // Sent as typed: the command stores what the card owes.
      name: 'new card typed with a minus, as a bank shows it, is sent as typed',
      values: { name: 'Store card', type: 'credit_card', style: 'minimum', current_balance: '−450.00' },
      creating: true,
      body: { name: 'Store card', type: 'credit_card', current_balance: -450, cc_payment_account_id: null, interest_rate: null, cc_payment_type: 'minimum', ...cardNulls },
      setDefault: false,
    },
    {
      name: 'new minimum card without a rate',
      values: { name: 'Amex', type: 'credit_card', style: 'minimum', current_balance: '' },
      creating: true,
      body: { name: 'Amex', type: 'credit_card', current_balance: 0, cc_payment_account_id: null, interest_rate: null, cc_payment_type: 'minimum', ...cardNulls },
      setDefault: false,
    },
    {
      name: 'checking keeps its sign and asks to be the default',
      values: { name: 'Main', type: 'checking', current_balance: '-200', notes: ' ', is_default: true },
      creating: true,
      body: {
        name: 'Main', type: 'checking', current_balance: -200, credit_limit: null, interest_rate: null, cc_monthly_payment: null, notes: null,
        cc_closing_day: null, cc_payment_day: null, cc_payment_account_id: null, cc_payment_type: 'full', cc_fixed_amount: null, loc_payment_type: null,
      },
      setDefault: true,
    },
    {
      name: 'savings with a rate and notes',
      values: { name: 'Rainy day', type: 'savings', current_balance: '5000', interest_rate: '4.25', notes: 'HYSA', is_default: false },
      creating: true,
      body: {
        name: 'Rainy day', type: 'savings', current_balance: 5000, credit_limit: null, interest_rate: 0.0425, cc_monthly_payment: null, notes: 'HYSA',
        cc_closing_day: null, cc_payment_day: null, cc_payment_account_id: null, cc_payment_type: 'full', cc_fixed_amount: null, loc_payment_type: null,
      },
      setDefault: false,
    },
    {
      name: 'investment never becomes the default',
      values: { name: 'IRA', type: 'investment', current_balance: '10000', interest_rate: '7', is_default: true },
      creating: true,
      body: {
        name: 'IRA', type: 'investment', current_balance: 10000, credit_limit: null, interest_rate: 0.07, cc_monthly_payment: null, notes: null,
        cc_closing_day: null, cc_payment_day: null, cc_payment_account_id: null, cc_payment_type: 'full', cc_fixed_amount: null, loc_payment_type: null,
      },
      setDefault: false,
    },
    {
      name: 'line of credit with its payment account and type',
      values: { name: 'HELOC', type: 'line_of_credit', current_balance: '2500', interest_rate: '8.5', credit_limit: '50000', cc_payment_account_id: '1' },
      creating: true,
      body: {
        name: 'HELOC', type: 'line_of_credit', current_balance: 2500, credit_limit: 50000, interest_rate: 0.085, cc_monthly_payment: null, notes: null,
        cc_closing_day: null, cc_payment_day: null, cc_payment_account_id: 1, cc_payment_type: 'full', cc_fixed_amount: null, loc_payment_type: 'interest_only',
      },
      setDefault: false,
    },
    {
      name: 'line of credit that manages its own payments',
      values: { name: 'LOC', type: 'line_of_credit', current_balance: '0', loc_payment_type: '' },
      creating: true,
      body: {
        name: 'LOC', type: 'line_of_credit', current_balance: 0, credit_limit: null, interest_rate: null, cc_monthly_payment: null, notes: null,
        cc_closing_day: null, cc_payment_day: null, cc_payment_account_id: null, cc_payment_type: 'full', cc_fixed_amount: null, loc_payment_type: null,
      },
      setDefault: false,
    },
  ];
  for (const c of cases) {
    it(c.name, () => {
      const submission = accountSubmission(form(c.values), c.creating);
      expect(submission.body).toEqual(c.body);
      expect(submission.set_as_default).toBe(c.setDefault);
    });
  }

  it('an edited card sends its stored mode and card fields, not the guided body', () => {
    const card = {
      id: 4, name: 'Visa', type: 'credit_card', current_balance: 500, credit_limit: 5000, interest_rate: 0.005, cc_monthly_payment: 40,
      notes: null, cc_closing_day: 12, cc_payment_day: 5, cc_payment_account_id: 2, cc_payment_type: 'minimum', cc_fixed_amount: null, loc_payment_type: null,
    };
    const values = accountFormStart(card, 1);
    expect(values.interest_rate).toBe('0.5');
    const noisy = { ...card, interest_rate: 0.005000000000000001 };
    // An untouched rate is not sent: the stored one stays as it is.
    expect(accountSubmission(accountFormStart(noisy, 1), false, noisy).body).not.toHaveProperty('interest_rate');
    expect(accountSubmission({ ...accountFormStart(noisy, 1), interest_rate: '0.75' }, false, noisy).body).toEqual({ interest_rate: 0.0075 });
    expect(accountSubmission(values, false).body).toEqual({
      name: 'Visa', type: 'credit_card', current_balance: 500, credit_limit: 5000, interest_rate: 0.005, cc_monthly_payment: 40, notes: null,
      cc_closing_day: 12, cc_payment_day: 5, cc_payment_account_id: 2, cc_payment_type: 'minimum', cc_fixed_amount: null, loc_payment_type: null,
    });
  });

  // A statement day is a whole number or none: "12.7" is not day 127.
  it.each([
    ['12', 12],
    ['１２', 12],
    ['12.7', null],
    ['', null],
  ])('a card statement day typed %j is sent as %j', (text, want) => {
    const values = { ...form({ name: 'Visa', type: 'credit_card' }), cc_closing_day: text, cc_payment_day: text };
    const body = accountSubmission(values, false).body;
    expect([body.cc_closing_day, body.cc_payment_day]).toEqual([want, want]);
  });
});

describe('the balance an edit sends', () => {
  // Another page may have updated the balance since the form opened: only a balance the user changed is sent
  // (undefined: not in the body).
  const accounts = {
    checking: { id: 1, name: 'Main', type: 'checking', current_balance: 1500 },
    overdrawn: { id: 2, name: 'Main', type: 'checking', current_balance: -200.5 },
    card: { id: 3, name: 'Visa', type: 'credit_card', current_balance: 4200, cc_payment_type: 'minimum' },
    line: { id: 4, name: 'HELOC', type: 'line_of_credit', current_balance: 3000, loc_payment_type: 'interest_only' },
  };
  it.each([
    { name: 'an untouched checking balance', account: accounts.checking, typed: null, sent: undefined },
    { name: 'an untouched overdraft', account: accounts.overdrawn, typed: null, sent: undefined },
    { name: 'an untouched card balance', account: accounts.card, typed: null, sent: undefined },
    { name: 'an untouched line of credit', account: accounts.line, typed: null, sent: undefined },
    { name: 'a changed checking balance', account: accounts.checking, typed: '1750.25', sent: 1750.25 },
    { name: 'a changed card balance', account: accounts.card, typed: '3900', sent: 3900 },
    // Sent as typed: the command stores what a card or line owes.
    { name: 'a card balance typed with a minus', account: accounts.card, typed: '-3900', sent: -3900 },
    { name: 'a line of credit typed in brackets', account: accounts.line, typed: '(2,750)', sent: -2750 },
    { name: 'an overdraft typed with a minus', account: accounts.checking, typed: '−80', sent: -80 },
    { name: 'a balance typed back to the stored one', account: accounts.checking, typed: '1,500', sent: 1500 },
    { name: 'a cleared balance', account: accounts.checking, typed: '', sent: 0 },
  ])('$name', ({ account, typed, sent }) => {
    const start = accountFormStart(account, null);
    const values = { ...start, name: 'Renamed', current_balance: typed ?? start.current_balance };
    const body = accountSubmission(values, false, account).body;
    expect(body.current_balance).toBe(sent);
    expect(body.name).toBe('Renamed');
  });

  it('a new account sends its balance even when it matches nothing stored', () => {
    expect(accountSubmission(form({ name: 'Main', current_balance: '0' }), true, null).body.current_balance).toBe(0);
  });
});

describe('field starts', () => {
  it.each([
    { name: 'overdrawn checking keeps its sign', account: { id: 1, type: 'checking', current_balance: -200 }, balance: '-200' },
    { name: 'a card shows what is owed', account: { id: 2, type: 'credit_card', current_balance: 500 }, balance: '500' },
    { name: 'a card stored negative shows its absolute value', account: { id: 3, type: 'credit_card', current_balance: -75.5 }, balance: '75.5' },
    { name: 'a line of credit shows its absolute value', account: { id: 4, type: 'line_of_credit', current_balance: -10 }, balance: '10' },
  ])('$name', ({ account, balance }) => {
    expect(accountFormStart(account, null).current_balance).toBe(balance);
  });

  it('starts a new account with the defaults', () => {
    const start = accountFormStart(null, 7);
    expect([start.type, start.cc_payment_type, start.loc_payment_type, start.name, start.style]).toEqual(['checking', 'full', 'interest_only', '', '']);
  });
});

describe('default toggle start', () => {
  it.each([
    { name: 'new account, no default', editing: null, defaultId: null, on: true },
    { name: 'new account, default absent', editing: null, defaultId: undefined, on: true },
    { name: 'new account, a default exists', editing: null, defaultId: 3, on: false },
    { name: 'editing the default', editing: { id: 3 }, defaultId: 3, on: true },
    { name: 'editing another account', editing: { id: 4 }, defaultId: 3, on: false },
    { name: 'editing with no default', editing: { id: 4 }, defaultId: null, on: false },
  ])('$name', ({ editing, defaultId, on }) => {
    expect(defaultToggleStart(editing, defaultId)).toBe(on);
  });
});

describe('guided set-up submit', () => {
  it.each([
    { style: '', account: '3', ok: false },
    { style: 'full', account: '', ok: false },
    { style: 'full', account: '3', ok: true },
    { style: 'fixed', account: '', ok: true },
    { style: 'minimum', account: '', ok: true },
  ] as const)('style "$style" with account "$account"', ({ style, account, ok }) => {
    expect(guidedCanSubmit(form({ type: 'credit_card', style, cc_payment_account_id: account }))).toBe(ok);
  });
});

describe('when an account can be saved', () => {
  const start = accountFormStart(null, null);
  it.each([
    { name: 'a named checking account', values: { name: 'Main' }, creating: true, want: true },
    { name: 'a name of blanks', values: { name: '   ' }, creating: true, want: false },
    { name: 'an edit that blanks the name', values: { name: '' }, creating: false, want: false },
    { name: 'a new card with its choices but no name', values: { name: ' ', type: 'credit_card', style: 'minimum' }, creating: true, want: false },
    { name: 'a new card with a name but no style', values: { name: 'Visa', type: 'credit_card' }, creating: true, want: false },
    { name: 'a new card with a name and its choices', values: { name: 'Visa', type: 'credit_card', style: 'minimum' }, creating: true, want: true },
  ] as const)('$name', ({ values, creating, want }) => {
    expect(accountCanSave({ ...start, ...values }, creating)).toBe(want);
  });
});

describe("a line of credit's note that no bill pays it", () => {
  const line = { id: 7, name: 'HELOC', type: 'line_of_credit', current_balance: 12000, loc_payment_type: 'interest_only' };
  const interestBill = { pay_to_account_id: 7, parent_account_id: 7 };
  const ownBill = { pay_to_account_id: 7, parent_account_id: null };
  const values = (loc: string, type = 'line_of_credit') => ({ ...accountFormStart(line, null), type, loc_payment_type: loc });
  const grows = 'No bill pays this line: it grows by its interest each month';
  it.each<[string, ReturnType<typeof values>, unknown, object[], string | null]>([
    ['not while its interest bill stays', values('interest_only'), 7, [interestBill], null],
    ['"No" removes the interest bill that paid it', values(''), 7, [interestBill], grows],
    ['not while a bill of the user pays it', values(''), 7, [interestBill, ownBill], null],
    ['a new line with "No"', values(''), undefined, [], grows],
    ['a bill into another account pays nothing here', values(''), 7, [{ pay_to_account_id: 8, parent_account_id: 8 }], grows],
    ['never for another type', values('', 'savings'), 7, [], null],
  ])('%s', (_name, v, id, bills, want) => {
    expect(unpaidLineNote(v, id, bills)).toBe(want);
  });
});
