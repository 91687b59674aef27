import { describe, expect, it } from 'vitest';
import type { ScheduleEntry } from '../../schedule';
import { account, bill, projection } from './testData';
import { defaultStatusAccounts, freshness, payoffLabel, payoffMonths, tileAccounts, tileColumns, tileStatus, toggleStatusAccount } from './tiles';
import { horizonMonths } from '../fixedPayoff';
import { projectedPayoffMonth } from '../projectedPayoff';

// The 31st: adding months through setMonth would skip into the month after.
const today = new Date(2026, 2, 31, 12);

describe('payoffMonths', () => {
  it.each<[string, number, number | null, number | null, number | null]>([
    ['no interest', 1000, 0, 100, 10],
    ['a partial last month', 1050, 0, 100, 11],
    ['owed balance stored negative', -1000, 0, 100, 10],
    ['with interest', 1000, 0.12, 100, 11],
    ['no payment', 1000, 0.2, null, null],
    ['zero payment', 1000, 0.2, 0, null],
    ['interest outgrows the payment', 10000, 0.24, 150, null],
    ['just inside the horizon', horizonMonths - 0.5, 0, 1, horizonMonths],
    ['one past the horizon', horizonMonths + 0.5, 0, 1, null],
    ['nothing owed', 0, 0.2, 50, 0],
    ['rate missing counts as 0', 300, null, 100, 3],
  ])('%s', (_name, balance, rate, payment, want) => {
    expect(payoffMonths(balance, rate, payment)).toBe(want);
  });

  it.each([
    [0, 'Mar 2026'],
    [1, 'Apr 2026'],
    [11, 'Feb 2027'],
    [600, 'Mar 2076'],
  ])('%i months from the 31st', (months, want) => {
    expect(payoffLabel(months, today)).toBe(want);
  });
});

describe('freshness', () => {
  it.each<[string | null | undefined, string, boolean]>([
    ['2026-03-31', 'Tended to today', false],
    ['2026-03-31 09:00:00', 'Tended to today', false],
    ['2026-03-30', 'Tended to yesterday', false],
    ['2026-03-29', 'Tended to 2 days ago', false],
    ['2026-03-28', 'Tended to 3 days ago', false],
    ['2026-03-27', 'Needs attention — 4 days ago', true],
    ['2025-12-31', 'Needs attention — 90 days ago', true],
    [null, 'never updated', true],
    [undefined, 'never updated', true],
    ['yesterday', 'never updated', true],
    ['2026-02-30', 'never updated', true],
  ])('%s', (stamp, text, stale) => {
    expect(freshness(stamp, today)).toEqual({ text, stale });
  });

  it('counts local days across the spring clock change', () => {
    expect(freshness('2026-03-07', new Date(2026, 2, 9, 0, 30)).text).toBe('Tended to 2 days ago');
  });
});

describe('tile accounts', () => {
  const accounts = [account(1, 'credit_card'), account(2, 'savings'), account(3, 'checking'), account(4, 'other')];
  it('defaults to checking and card accounts, shown by group', () => {
    expect(defaultStatusAccounts(accounts)).toEqual(['1', '3']);
    expect(tileAccounts(['1', '2', '3', '4'], accounts).map((a) => a.id)).toEqual([3, 2, 1]);
  });
  it.each([
    ['adds', ['3'], '1', ['3', '1']],
    ['removes', ['3', '1'], '3', ['1']],
    ['keeps the last one', ['3'], '3', ['3']],
    ['keeps the last one shown despite a deleted id', ['3', '9'], '3', ['3', '9']],
  ])('toggle %s', (_name, chosen, id, want) => {
    expect(toggleStatusAccount(chosen, id, accounts)).toEqual(want);
  });
});

describe('tileStatus', () => {
  const entry = (month: string, amount: number, source: string, one = 0): ScheduleEntry => ({
    bill_id: 10,
    effective_month: month,
    amount,
    is_terminator: 0,
    one_month: one,
    source,
    sandbox_session_id: null,
  });
  const none = new Map<number, ScheduleEntry[]>();
  const card = (extra = {}) => account(1, 'credit_card', { current_balance: 1000, interest_rate: 0, ...extra });

  it.each<[string, ReturnType<typeof account>, ReturnType<typeof bill>[], Map<number, ScheduleEntry[]>, object]>([
    ['a card without payment bill', card(), [bill(10, 2)], none, { kind: 'setup', text: 'No payment scheduled →' }],
    [
      'a line of credit no bill pays',
      account(2, 'line_of_credit', { current_balance: 12000, interest_rate: 0.085, balance_updated_at: '2026-03-31' }),
      [bill(10, 1)],
      none,
      { kind: 'setup', text: 'No bill pays this line: it grows by its interest each month' },
    ],
    ['a line of credit a bill pays', account(2, 'line_of_credit', { balance_updated_at: '2026-03-31' }), [bill(10, 2)], none, { kind: 'fresh', text: 'Tended to today' }],
    [
      'a governing schedule entry',
      card(),
      [bill(10, 1, 100)],
      new Map([[10, [entry('2026-02-01', 250, 'prune')]]]),
      {
        kind: 'schedule',
        tone: 'prune',
        text: 'Prune plan · $250.00/mo',
        title:
          "A schedule entry starting 2026-02 is setting this payment, not the card's usual rule. It keeps applying until a later entry replaces it.",
      },
    ],
    [
      'a statement for this month',
      card(),
      [bill(10, 1, 100)],
      new Map([[10, [entry('2026-03-01', 80, 'statement', 1)]]]),
      {
        kind: 'schedule',
        tone: 'statement',
        text: 'Statement · $80.00 due this month',
        title: "A schedule entry for 2026-03 only is setting this month's payment, not the card's usual rule.",
      },
    ],
    ['a later entry does not govern yet', card(), [bill(10, 1)], new Map([[10, [entry('2026-04-01', 80, 'user')]]]), { kind: 'paid', text: 'Paid in full ✓' }],
    ['pay in full', card(), [bill(10, 1)], none, { kind: 'paid', text: 'Paid in full ✓' }],
    ['payoff of a fixed card', card({ cc_payment_type: 'fixed' }), [bill(10, 1, 100)], none, { kind: 'payoff', text: 'Paid off Jan 2027' }],
    [
      'the first payment bill decides',
      card({ cc_payment_type: 'fixed' }),
      [bill(10, 1, 500), bill(11, 1, 100)],
      none,
      { kind: 'payoff', text: 'Paid off May 2026' },
    ],
    [
      'a card never paid off shows freshness',
      card({ cc_payment_type: 'minimum', balance_updated_at: '2026-03-30' }),
      [bill(10, 1, 0)],
      none,
      { kind: 'fresh', text: 'Tended to yesterday' },
    ],
    ['a checking account', account(3, 'checking', { balance_updated_at: '2026-03-20' }), [], none, { kind: 'stale', text: 'Needs attention — 11 days ago' }],
  ])('%s', (_name, acct, bills, schedules, want) => {
    expect(tileStatus(acct, bills, schedules, today)).toMatchObject(want);
  });

  // Bill 10 would be paid from the account it pays into: the forecast never makes its payment.
  const unpaid = new Set([10]);
  const notPaid = { kind: 'unpaid', text: 'Not paid: no other account pays it' };
  it.each<[string, ReturnType<typeof account>, Map<number, ScheduleEntry[]>, object]>([
    ['pay in full', card(), none, notPaid],
    ['a governing schedule entry', card({ cc_payment_type: 'fixed' }), new Map([[10, [entry('2026-02-01', 250, 'prune')]]]), notPaid],
    ['a checking account whose schedule entry governs', account(3, 'checking'), new Map([[10, [entry('2026-02-01', 250, 'user')]]]), notPaid],
    // No payoff month estimated from a payment never made.
    ['a fixed card without a projection', card({ cc_payment_type: 'fixed', balance_updated_at: '2026-03-30' }), none, { kind: 'fresh', text: 'Tended to yesterday' }],
  ])('a payment never made: %s', (_name, acct, schedules, want) => {
    expect(tileStatus(acct, [bill(10, acct.id, 100)], schedules, today, null, unpaid)).toMatchObject(want);
  });
});

describe('the payoff month with a projection', () => {
  const card = account(1, 'credit_card', { current_balance: 1000, interest_rate: 0, cc_payment_type: 'minimum', balance_updated_at: '2026-03-30' });
  // Card 1's projected balances from March 2026, negative while owed; account 2 is checking.
  const run = (balances: readonly number[]) => projection('2026-03-01', balances.length, (i) => ({ account_balances: { '1': balances[i], '2': 500 } }));
  // Today's $100 held fixed would pay $1,000 off in ten months, by January 2027.
  const bills = [bill(10, 1, 100)];
  const none = new Map<number, ScheduleEntry[]>();

  it.each<[string, ReturnType<typeof projection> | null, string | null | undefined, string]>([
    ['the first month at 0, years after the estimate', run([-900, -800, -700, -350, 0, 0]), '2026-07-01', 'Paid off Jul 2026'],
    ['the first of two payoffs', run([-600, 0, -200, 0]), '2026-04-01', 'Paid off Apr 2026'],
    ['paid off within this month', run([0, 0, 0]), '2026-03-01', 'Paid off Mar 2026'],
    ['never within the projection', run([-990, -980, -970]), null, 'Tended to yesterday'],
    ['a card the projection does not hold', projection('2026-03-01', 3, () => ({ account_balances: { '2': 500 } })), undefined, 'Paid off Jan 2027'],
    ['no projection loaded', null, undefined, 'Paid off Jan 2027'],
  ])('%s', (_name, p, month, text) => {
    expect(projectedPayoffMonth(card, p)).toBe(month);
    expect(tileStatus(card, bills, none, today, p).text).toBe(text);
  });

  it('a card that owes nothing, today or later, is not called paid off', () => {
    const clear = { ...card, current_balance: 0 };
    expect(projectedPayoffMonth(clear, run([0, 0, 0]))).toBeNull();
    expect(tileStatus(clear, bills, none, today, run([0, 0, 0])).kind).toBe('fresh');
  });
});

describe('tileColumns', () => {
  it.each([
    { name: 'five where four fit: three and two', count: 5, width: 856, want: 3 },
    { name: 'five where five fit: one row', count: 5, width: 1190, want: 5 },
    { name: 'four where three fit: two and two', count: 4, width: 720, want: 2 },
    { name: 'three where four fit: one row of three', count: 3, width: 960, want: 3 },
    { name: 'five where two wide or three narrow fit: three and two, narrow', count: 5, width: 608, want: 3 },
    { name: 'three where two wide or three narrow fit: one row, narrow', count: 3, width: 608, want: 3 },
    { name: 'five where only two fit even narrow: two, two and one', count: 5, width: 480, want: 2 },
    { name: 'a row narrower than one tile still has a column', count: 2, width: 100, want: 1 },
    { name: 'no tiles', count: 0, width: 856, want: 1 },
    { name: 'one tile keeps a tile\'s width: the row has room for three', count: 1, width: 856, want: 3 },
    { name: 'two tiles in a wide row keep a tile\'s width', count: 2, width: 1500, want: 5 },
    { name: 'three in a row where each is just under the widest keep the row', count: 3, width: 1090, want: 3 },
    { name: 'one tile in a row narrower than one tile', count: 1, width: 100, want: 1 },
    { name: 'one tile where two columns would be too narrow for its status', count: 1, width: 370, want: 1 },
  ])('$name', ({ count, width, want }) => {
    expect(tileColumns(count, width)).toBe(want);
  });
});
