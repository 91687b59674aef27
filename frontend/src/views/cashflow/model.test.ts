import { describe, expect, it } from 'vitest';
import {
  billEditButtons,
  billEditCalls,
  canToggle,
  checkName,
  openAction,
  defaultSummaryAccounts,
  dropPaidOff,
  entriesOf,
  entryCount,
  monthOfPicker,
  monthParam,
  panelOf,
  payStartAmount,
  pickerParts,
  pickerYears,
  spendingFigures,
  monthClass,
  nextSort,
  orderBills,
  payButtons,
  pendingSums,
  projectionMonth,
  showsUnlockBanner,
  statusLine,
  stepMonth,
  summarize,
  summaryLines,
  type MonthClass,
  type Rec,
} from './model';
import type { Account, MonthBill, ProjectionDocument, ProjectionMonth, SpendingEntry, ThisMonthDocument } from '../../api';
import { fixture } from '../../test/records';
import { netChange } from './monthFlows';
import { routingOf } from '../routing';

const current = '2026-03-01';

describe('month classes and completion locks', () => {
  it.each([
    ['2026-03-01', 'current', false, true, false],
    ['2026-04-01', 'next', false, true, false],
    ['2026-05-01', 'later', false, false, true],
    ['2026-05-01', 'later', true, true, true],
    ['2027-01-01', 'later', false, false, true],
    ['2026-02-01', 'past', false, false, false],
    ['2026-02-01', 'past', true, false, false],
  ] as const)('%s is %s; unlocked %s → togglable %s, banner %s', (month, cls, unlocked, togglable, banner) => {
    expect(monthClass(month, current)).toBe(cls);
    expect(canToggle(cls, unlocked)).toBe(togglable);
    expect(showsUnlockBanner(cls)).toBe(banner);
  });

  it('the December current month has January as next month', () => {
    expect(monthClass('2027-01-01', '2026-12-01')).toBe('next');
    expect(monthClass('2027-02-01', '2026-12-01')).toBe('later');
  });
});

describe('month and year steps', () => {
  it.each([
    ['2026-12-01', 1, 2066, '2027-01-01'],
    ['2027-01-01', -1, 2066, '2026-12-01'],
    ['2026-03-01', 12, 2066, '2027-03-01'],
    ['2000-01-01', -1, 2066, '2000-01-01'],
    ['2000-06-01', -12, 2066, '2000-06-01'],
    ['2066-12-01', 1, 2066, '2066-12-01'],
    ['2066-03-01', 12, 2066, '2066-03-01'],
    ['2065-12-01', 12, 2066, '2066-12-01'],
  ])('%s stepped by %i with end year %i gives %s', (month, by, end, expected) => {
    expect(stepMonth(month, by, end)).toBe(expected);
  });
});

const bill = (id: number, label: string, extra: Rec = {}): MonthBill => fixture({
  id,
  label,
  default_amount: 100,
  display_amount: 100,
  completed: false,
  is_auto_generated: false,
  is_envelope: false,
  pay_to_account_id: null,
  ...extra,
});

const doc = (parts: Rec = {}): ThisMonthDocument => fixture({ bills: [], income_streams: [], one_time_income: [], one_time_expenses: [], one_time_transfers: [], ...parts });

describe('pending sums and the status strip', () => {
  it('a bill whose month amount differs from its default counts with the month amount', () => {
    const e = entriesOf(
      doc({
        bills: [bill(1, 'Rent', { default_amount: 100, display_amount: 106.09 }), bill(2, 'Paid', { completed: true })],
        income_streams: [{ id: 11, label: 'Pay — Paycheck 1', amount: 1500, completed: false }],
        one_time_income: [{ id: 1, label: 'Gift', amount: 50, completed: false }],
        one_time_expenses: [{ id: 2, label: 'Repair', amount: 20, completed: false }],
      }),
      [],
      null,
      false,
    );
    expect(pendingSums(e)).toEqual({ income: 1550, outgo: 126.09 });
    expect(statusLine(e, 'current')).toEqual({ kind: 'pending', settled: 1, total: 5, income: 1550, outgo: 126.09 });
  });

  it.each([
    [doc(), 'current', 'empty'],
    [doc({ bills: [bill(1, 'A', { completed: true })] }), 'current', 'settled'],
    [doc({ bills: [bill(1, 'A')] }), 'next', 'forecast'],
    [doc({ bills: [bill(1, 'A')] }), 'past', 'history'],
  ] as const)('status kind %#', (d, cls, kind) => {
    expect(statusLine(entriesOf(d, [], null, false), cls as MonthClass).kind).toBe(kind);
  });
});

describe('paid-off debts in a projected future month', () => {
  const accounts = fixture<Account[]>([
    { id: 1, type: 'credit_card', cc_payment_type: 'minimum' },
    { id: 2, type: 'credit_card', cc_payment_type: 'full' },
    { id: 3, type: 'line_of_credit', loc_payment_type: 'interest_only' },
    { id: 4, type: 'credit_card', cc_payment_type: 'minimum' },
    { id: 5, type: 'checking' },
  ]);
  const bills = [1, 2, 3, 4, 5].map((a) => bill(a, `B${a}`, { pay_to_account_id: a }));
  const pm = fixture<ProjectionMonth>({ account_balances: { '1': 0, '2': 0, '3': 5, '4': -40, '5': 0 } });

  it('drops the payment bills of debts at 0 or above, keeps full-mode cards and owing debts', () => {
    expect(dropPaidOff(bills, accounts, pm, true).map((b) => b.id)).toEqual([2, 4, 5]);
  });
  it('keeps everything in a month that is not future or not projected', () => {
    expect(dropPaidOff(bills, accounts, pm, false)).toHaveLength(5);
    expect(dropPaidOff(bills, accounts, null, true)).toHaveLength(5);
  });

  it('the summary still counts the payment that paid the debt off in the month', () => {
    // The card owed 100 at the start of May; its 100 payment from checking leaves it at 0 at the end.
    const plan = fixture<Account[]>([
      { id: 1, type: 'checking', current_balance: 0 },
      { id: 2, type: 'credit_card', cc_payment_type: 'fixed', interest_rate: 0, current_balance: 0 },
    ]);
    const projection = fixture<ProjectionDocument>({
      months: {
        '2026-04-01': { month: '2026-04-01', account_balances: { '1': 500, '2': -100 } },
        '2026-05-01': { month: '2026-05-01', account_balances: { '1': 400, '2': 0 } },
      },
    });
    const may = projectionMonth(projection, '2026-05-01');
    const e = entriesOf(doc({ bills: [bill(7, 'Card payment', { display_amount: 100, pay_from_account_id: 1, pay_to_account_id: 2 })] }), plan, may, true);
    expect(e.bills).toEqual([]);
    const s = summarize(e, 'later', [plan[0]], projection, '2026-05-01', routingOf(plan, 1));
    expect(s.starting + netChange(s)).toBe(s.closing);
  });
});

describe('bill order and sorting', () => {
  const bills = [
    bill(1, 'water', { display_amount: 30 }),
    bill(2, 'Card payment', { is_auto_generated: true, display_amount: 5 }),
    bill(3, 'Electric', { display_amount: 90 }),
    bill(4, 'Alpha card', { is_auto_generated: 1, display_amount: 500 }),
    bill(5, 'apple', { display_amount: null, default_amount: 60 }),
  ];
  it.each([
    [{ key: 'label', dir: 'asc' }, [2, 4, 5, 3, 1]],
    [{ key: 'label', dir: 'desc' }, [2, 4, 1, 3, 5]],
    [{ key: 'amount', dir: 'asc' }, [2, 4, 1, 5, 3]],
    [{ key: 'amount', dir: 'desc' }, [2, 4, 3, 5, 1]],
  ] as const)('%o', (sort, ids) => {
    expect(orderBills(bills, sort).map((b) => b.id)).toEqual(ids);
  });

  it.each([
    [{ key: 'label', dir: 'asc' }, 'label', { key: 'label', dir: 'desc' }],
    [{ key: 'label', dir: 'desc' }, 'label', { key: 'label', dir: 'asc' }],
    [{ key: 'label', dir: 'desc' }, 'amount', { key: 'amount', dir: 'asc' }],
    [{ key: 'amount', dir: 'asc' }, 'label', { key: 'label', dir: 'asc' }],
  ] as const)('from %o a click on %s gives %o', (from, key, to) => {
    expect(nextSort(from, key)).toEqual(to);
  });
});

describe('summary', () => {
  const checking = fixture<Account>({ id: 1, name: 'Checking', type: 'checking', current_balance: 2000 });
  const savings = fixture<Account>({ id: 2, name: 'Savings', type: 'savings', current_balance: 12000, interest_rate: 0.05 });
  const line = fixture<Account>({ id: 3, name: 'HELOC', type: 'line_of_credit', current_balance: 10000 });
  const tiny = fixture<Account>({ id: 4, name: 'Tiny', type: 'savings', current_balance: 1, interest_rate: 0.05 });
  const routing = routingOf([checking, savings, line, tiny], 1);
  const month = '2026-05-01';
  const projection = fixture<ProjectionDocument>({ months: { '2026-04-01': { month: '2026-04-01', account_balances: { '1': 3000, '2': 13000 } } } });
  const e = entriesOf(
    doc({
      bills: [bill(1, 'Rent', { display_amount: 800 }), bill(2, 'Card', { is_auto_generated: true, display_amount: 150 }), bill(3, 'Done', { completed: true })],
      income_streams: [{ id: 1, amount: 2500, completed: false }, { id: 2, amount: 100, completed: true }],
      one_time_expenses: [{ id: 1, amount: 40, completed: false }],
      one_time_transfers: [
        { id: 1, label: 'In', amount: 300, from_account_id: 9, to_account_id: 1, completed: false },
        { id: 2, label: 'Out', amount: 75, from_account_id: 1, to_account_id: 9, completed: false },
        { id: 3, label: 'Between', amount: 20, from_account_id: 1, to_account_id: 2, completed: false },
      ],
    }),
    [],
    null,
    true,
  );
  const summary = (cls: MonthClass, chosen: Account[], proj: ProjectionDocument | null = null, m = month) => summarize(e, cls, chosen, proj, m, routing);

  it('counts unsettled entries in current and future months, all of them in the past', () => {
    const future = summary('later', [checking]);
    const past = summary('past', [checking]);
    expect([future.income, future.bills, future.cardPayments, future.oneTimeExpenses]).toEqual([2500, 800, 150, 40]);
    expect([past.income, past.bills]).toEqual([2600, 900]);
  });

  it('counts nothing that moves no chosen account', () => {
    const s = summary('later', [savings]);
    expect([s.income, s.bills, s.cardPayments, s.oneTimeExpenses]).toEqual([0, 0, 0, 0]);
  });

  it.each([
    ['current month: current balances', 'current', projection, 2000],
    ['other month with the month before projected', 'later', projection, 3000],
    ['other month whose previous month lacks the account', 'later', fixture<ProjectionDocument>({ months: [{ month: '2026-04-01', account_balances: {} }] }), 0],
    ['other month without the month before', 'later', null, 2000],
  ] as const)('starting balance, %s', (_, cls, proj, expected) => {
    expect(summary(cls, [checking], proj).starting).toBe(expected);
  });

  it('transfer effects by the chosen accounts; one from or to an account the plan does not hold moves only the other side', () => {
    expect(summary('later', [checking]).moves.map((t) => t.effect)).toEqual([300, -75, -20]);
    expect(summary('later', [checking, savings]).moves.map((t) => t.effect)).toEqual([300, -75, 0]);
  });

  it('interest on what savings hold after the month, as the month end rounds it; a tiny balance stays under the shown threshold', () => {
    // 12,000 + 20 moved in, at 5 % a year: 12,070.08 at month end.
    expect(summary('current', [savings], null, '2026-03-01').interest).toBeCloseTo(50.08, 10);
    // 13,000 + 20 from the month before: 13,074.25.
    expect(summary('later', [savings], projection).interest).toBeCloseTo(54.25, 10);
    expect(summary('current', [tiny], null, '2026-03-01').interest).toBe(0);
  });

  it('closing from the projected month, else the starting balance and the lines', () => {
    const proj = fixture<ProjectionDocument>({ months: { '2026-05-01': { month: '2026-05-01', account_balances: { '1': 1234.5 } } } });
    expect(summary('later', [checking], proj).closing).toBe(1234.5);
    // 2000 + 2500 − 800 − 150 − 40 + 300 − 75 − 20
    expect(summary('later', [checking]).closing).toBe(3715);
  });

  it('a line of credit counts what it owes as negative, as the projection does', () => {
    const empty = entriesOf(doc(), [], null, false);
    const s = summarize(empty, 'current', [checking, line], null, '2026-03-01', routing);
    expect(s.starting).toBe(-8000);
    expect(s.closing).toBe(-8000);
    expect(summarize(empty, 'current', [{ ...line, current_balance: -10000 }], null, '2026-03-01', routing).starting).toBe(-10000);
  });

  it.each([
    [[{ id: 5, type: 'credit_card' }, { id: 6, type: 'savings' }, { id: 7, type: 'checking' }], ['7']],
    [[{ id: 5, type: 'credit_card' }, { id: 6, type: 'savings' }], ['6']],
    [[{ id: 5, type: 'credit_card' }], []],
  ])('default summary accounts %#', (accounts, ids) => {
    expect(defaultSummaryAccounts(fixture<Account[]>(accounts))).toEqual(ids);
  });
});

describe('bill edit panel decisions', () => {
  it.each([
    // month class, computed card bill, label changed, amount typed, button → calls
    ['current', false, false, false, 'forward', []],
    ['current', false, true, false, 'forward', ['updateBill']],
    ['current', false, true, false, 'thisMonth', ['updateBill']],
    ['current', false, false, true, 'forward', ['createScheduleEntry']],
    ['current', false, true, true, 'thisMonth', ['updateBill', 'setMonthOverride']],
    ['later', true, false, true, 'thisMonth', ['setMonthOverride']],
    ['later', true, true, false, 'forward', ['updateBill']],
    ['current', true, true, false, 'save', ['updateBill']],
    ['current', true, false, true, 'save', []],
    ['past', false, true, true, 'save', ['updateBill']],
    ['past', false, false, false, 'save', []],
  ] as const)('%s, computed %s, label %s, amount typed %s, %s → %o', (cls, computed, labelChanged, amountTyped, button, calls) => {
    expect(billEditCalls({ cls, computed, labelChanged, amountTyped }, button)).toEqual(calls);
  });

  it.each([
    ['current', false, ['forward', 'thisMonth']],
    ['current', true, ['save']],
    ['next', true, ['forward', 'thisMonth']],
    ['later', false, ['forward', 'thisMonth']],
    ['past', false, ['save']],
    ['past', true, ['save']],
  ] as const)('%s, computed %s offers %o', (cls, computed, buttons) => {
    expect(billEditButtons(cls, computed)).toEqual(buttons);
  });
});

describe('pay panel buttons by mode', () => {
  it.each([
    [{ type: 'credit_card', cc_payment_type: 'full' }, ['thisMonth', 'fixed', 'minimum']],
    [{ type: 'credit_card', cc_payment_type: 'minimum' }, ['thisMonth', 'fixed']],
    [{ type: 'credit_card', cc_payment_type: 'fixed' }, ['thisMonth']],
    [{ type: 'line_of_credit', loc_payment_type: 'interest_only' }, ['thisMonth', 'fixed']],
  ])('%o', (account, buttons) => {
    expect(payButtons(fixture<Account>(account))).toEqual(buttons);
  });
});

describe('summaryLines', () => {
  const base = { starting: 0, income: 0, oneTimeIncome: 0, bills: 0, cardPayments: 0, oneTimeExpenses: 0, moves: [], interest: 0, interestCharged: 0, closing: 0 };
  const shown = (over: Partial<Parameters<typeof summaryLines>[0]>) => summaryLines({ ...base, ...over }).map((l) => [l.label, l.amount, l.muted]);

  it.each([
    ['nothing but the fixed lines', {}, [['+ Regular income', 0, false], ['− Regular bills', 0, false]]],
    ['a card payment that rounds to no cent stays out', { cardPayments: 0.004, oneTimeIncome: 0.001, oneTimeExpenses: 0.003 }, [['+ Regular income', 0, false], ['− Regular bills', 0, false]]],
    ['a card payment of a cent shows', { cardPayments: 0.01 }, [['+ Regular income', 0, false], ['− Regular bills', 0, false], ['− Credit card payments', 0.01, false]]],
  ])('%s', (_name, over, want) => {
    expect(shown(over)).toEqual(want);
  });

  it.each([
    ['in', 300, 300, '+ Move', 300, false],
    ['out', 75, -75, '− Move', 75, false],
    ['between chosen accounts', 20, 0, '⇄ Move', 20, true],
    ['an effect that rounds to no cent', 0.004, 0.004, '⇄ Move', 0.004, true],
  ])('a move %s', (_name, amount, effect, label, shownAmount, muted) => {
    const lines = shown({ moves: [{ key: 'transfer-1-0', label: 'Move', amount, effect }] });
    expect(lines[2]).toEqual([label, shownAmount, muted]);
  });

  it.each([
    ['interest earned', { interest: 12.5 }, ['+ Interest earned', 12.5, false]],
    ['interest charged on a credit line', { interestCharged: 58.44 }, ['− Interest charged', 58.44, false]],
    ['interest under half a cent', { interest: 0.004, interestCharged: 0.005 }, undefined],
  ])('%s', (_name, over, want) => {
    expect(shown(over)[2]).toEqual(want);
  });
});



describe('the month pickers', () => {
  it.each([
    [{ month: '2026-07' }, '2026-07-01'],
    [{ month: '2026-07-15' }, '2026-07-01'],
    [{ month: 'July' }, null],
    [{ month: 202607 }, null],
    [{}, null],
  ])('navigation parameters %o ask for %s', (params, want) => {
    expect(monthParam(params)).toBe(want);
  });

  it('offers the years from the last down to the first', () => {
    const years = pickerYears(2066);
    expect([years[0], years[years.length - 1], years.length]).toEqual([2066, 2000, 67]);
  });

  it('reads a month into the pickers and back', () => {
    expect(pickerParts('2026-07-01')).toEqual({ year: 2026, monthIndex: 6 });
    expect(monthOfPicker(2026, 0)).toBe('2026-01-01');
    expect(monthOfPicker('2031', 11)).toBe('2031-12-01');
  });
});

describe('panels', () => {
  const envelope = bill(5, 'Groceries', { is_envelope: 1, default_amount: 400 });
  it.each([
    ['an envelope bill this month opens its spending', 'current', envelope, 'spending', 'log spending'],
    ['an envelope bill in a later month opens its edit panel', 'later', envelope, 'bill', 'edit'],
    ['another bill opens its edit panel', 'current', bill(6, 'Rent'), 'bill', 'edit'],
  ] as const)('%s', (_name, cls, entry, kind, action) => {
    expect(panelOf({ kind: 'bill', entry }, cls).kind).toBe(kind);
    expect(openAction({ kind: 'bill', entry }, cls)).toBe(action);
  });

  it.each([
    ['due this month', 'bill', false, false, 'Mark Rent complete'],
    ['settled this month', 'bill', true, false, 'Mark Rent incomplete'],
    ['a later bill paid early', 'bill', false, true, 'Mark Rent as already paid'],
    ['a later paycheck received early', 'income', false, true, 'Mark Rent as already received'],
    ['a later transfer made early', 'one_time_transfer', false, true, 'Mark Rent as already transferred'],
    ['an early completion taken back', 'bill', true, true, 'Remove early completion of Rent'],
  ] as const)('names the settling box of an entry %s', (_name, type, completed, future, want) => {
    expect(checkName(type, 'Rent', completed, future)).toBe(want);
  });

  it('counts every entry of the month', () => {
    expect(entryCount(entriesOf(doc({ bills: [bill(1, 'A'), bill(2, 'B')], one_time_income: [{ id: 1 }] }), [], null, false))).toBe(3);
  });

  it('starts the pay panel from the month amount, else the bill amount', () => {
    expect(payStartAmount(bill(1, 'Card', { display_amount: 61.2 }))).toBe(61.2);
    expect(payStartAmount(bill(1, 'Card', { display_amount: undefined, default_amount: 50 }))).toBe(50);
  });

  it.each([
    ['nothing spent', [], { budget: 400, spent: 0, remaining: 400, fill: 0 }],
    ['part spent', [100, 50], { budget: 400, spent: 150, remaining: 250, fill: 37.5 }],
    ['overspent: nothing remains and the bar is full', [300, 200], { budget: 400, spent: 500, remaining: 0, fill: 100 }],
  ])('spending figures, %s', (_name, amounts, want) => {
    const entries = amounts.map((amount, i) => fixture<SpendingEntry>({ id: i + 1, amount }));
    expect(spendingFigures(envelope, entries)).toEqual(want);
  });
});
