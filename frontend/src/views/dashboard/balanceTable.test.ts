import { describe, expect, it } from 'vitest';
import { actualCells, actualNetWorth, cellText, columnAccounts, columnKey, columnSizer, defaultColumnOrder, forecastRows, netWorthText, openMonthName, widestCellText, moveColumn, projectedCells, projectedNetWorth, reconcileColumns, toggleColumn, visibleColumns } from './balanceTable';
import { prefillBalance, totalLine, updateTotal } from './quickUpdate';
import { balanceCases } from '../../test/sharedCases';
import { account, bill } from './testData';

const accounts = [account(1, 'credit_card'), account(2, 'other'), account(3, 'checking'), account(4, 'savings')];

describe('columns', () => {
  it('finds the accounts of column ids in their order, leaving out deleted ones', () => {
    expect(columnAccounts(['4', '9', '1'], accounts).map((a) => a.id)).toEqual([4, 1]);
  });

  it('defaults to the grouped accounts', () => {
    expect(defaultColumnOrder(accounts)).toEqual(['3', '4', '1']);
  });

  it.each([
    ['appends unknown accounts, other included', { order: ['3', '4', '1'], hidden: [] }, { order: ['3', '4', '1', '2'], hidden: [] }],
    ['drops a deleted account from both lists', { order: ['9', '3', '4', '1', '2'], hidden: ['9', '4'] }, { order: ['3', '4', '1', '2'], hidden: ['4'] }],
    ['keeps a hidden account hidden', { order: ['3', '1', '2'], hidden: ['4'] }, { order: ['3', '1', '2'], hidden: ['4'] }],
  ])('%s', (_name, columns, want) => {
    expect(reconcileColumns(columns, accounts)).toEqual(want);
  });

  it.each([
    ['hides a column', { order: ['3', '4'], hidden: [] }, '4', { order: ['3', '4'], hidden: ['4'] }],
    ['never the last visible one', { order: ['3', '4'], hidden: ['4'] }, '3', { order: ['3', '4'], hidden: ['4'] }],
    ['showing appends it', { order: ['3', '4', '1'], hidden: ['3'] }, '3', { order: ['4', '1', '3'], hidden: [] }],
  ])('toggle %s', (_name, columns, id, want) => {
    expect(toggleColumn(columns, id)).toEqual(want);
  });

  it.each([
    ['down', { order: ['3', '4', '1'], hidden: [] }, '3', '1', ['4', '1', '3']],
    ['up', { order: ['3', '4', '1'], hidden: [] }, '1', '3', ['1', '3', '4']],
    ['around a hidden one', { order: ['3', '2', '4', '1'], hidden: ['2'] }, '3', '4', ['4', '2', '3', '1']],
  ])('move %s', (_name, columns, from, to, order) => {
    const moved = moveColumn(columns, from, to);
    expect(moved.order).toEqual(order);
    expect(visibleColumns(moved)).toEqual(order.filter((id) => !columns.hidden.includes(id)));
  });
});

describe('cells', () => {
  const full = account(1, 'credit_card', { current_balance: 300 });
  const fixed = account(5, 'credit_card', { current_balance: -40, cc_payment_type: 'fixed' });
  const loc = account(6, 'line_of_credit', { current_balance: 70 });
  const checking = account(3, 'checking', { current_balance: -200 });
  const savings = account(4, 'savings', { current_balance: 1000 });
  const bills = [bill(10, 1), bill(11, 1), bill(12, 5)];

  it('writes today: owed accounts negative, overdrafts kept', () => {
    expect(actualCells([full, fixed, loc, checking, savings]).map((c) => c.value)).toEqual([-300, -40, -70, -200, 1000]);
    expect(actualNetWorth([full, fixed, loc, checking, savings])).toBe(390);
  });

  it('shows the last payment bill of a pay-in-full card, a dash when nothing is due', () => {
    const month = { account_balances: { '1': -300, '5': -20, '3': 50, '6': -70 }, bills_applied: { '10': 99, '11': 300, '12': 20 } };
    expect(projectedCells(month, [full, fixed, checking, savings], bills)).toEqual([
      { value: 300, negative: true },
      { value: -20, negative: true },
      { value: 50, negative: false },
      { value: 0, negative: false },
    ]);
    expect(projectedCells({ account_balances: {}, bills_applied: { '11': 0 } }, [full], bills)).toEqual([{ value: null, negative: true }]);
    expect(projectedNetWorth(month)).toBe(-340);
  });
});

describe('quick update', () => {
  it.each([
    ['rounds to cents without trailing zeros', account(3, 'checking', { current_balance: 1234.5 }), '1234.5'],
    ['rounds', account(3, 'checking', { current_balance: 10.005001 }), '10.01'],
    ['keeps an overdraft negative', account(3, 'checking', { current_balance: -200 }), '-200'],
    ['writes what a card owes positive', account(1, 'credit_card', { current_balance: -75.25 }), '75.25'],
    ['writes a tiny amount in plain digits', account(3, 'checking', { current_balance: 1e-7 }), '0'],
    ['writes a huge amount in plain digits', account(3, 'checking', { current_balance: 1e21 }), '1000000000000000000000'],
  ])('prefill %s', (_name, acct, want) => {
    expect(prefillBalance(acct)).toBe(want);
  });

  it('adds every pending charge read leniently', () => {
    const rows = [{ description: 'Coffee', amount: '4.50' }, { description: '', amount: '$1,000' }, { description: 'x', amount: '' }];
    const card = account(1, 'credit_card');
    expect(updateTotal(card, '250', rows)).toBe(1254.5);
    expect(totalLine(card, '250', rows)).toBe('$250.00 + $1,004.50 pending = $1,254.50');
  });

  // The total it saves is what a balance update stores (the cases the command's test reads too).
  it.each(balanceCases)('$type at $posted with $pending pending', ({ type, posted, pending, stored }) => {
    const rows = pending === null ? [] : [{ description: '', amount: String(pending) }];
    expect(updateTotal(account(1, type), String(posted), rows)).toBe(stored);
  });

  it('totals in cents what the card owes, whatever sign its balance is typed with', () => {
    const card = account(1, 'credit_card');
    const credits = [{ description: '', amount: '-0.10' }, { description: '', amount: '-0.20' }];
    expect(Object.is(updateTotal(card, '0.30', credits), 0)).toBe(true);
    // Charges typed with the bank's minus too add to what is owed; one against the posted sign takes off.
    expect(updateTotal(card, '−450.00', [{ description: '', amount: '-20' }])).toBe(470);
    expect(totalLine(card, '(450)', [{ description: '', amount: '(20)' }])).toBe('$450.00 + $20.00 pending = $470.00');
    expect(totalLine(card, '-450', [{ description: '', amount: '20' }])).toBe('$450.00 + -$20.00 pending = $430.00');
    expect(updateTotal(account(3, 'checking'), '-200', [])).toBe(-200);
  });
});

describe('forecast rows and the widths they set', () => {
  const full = account(1, 'credit_card', { current_balance: 300 });
  const checking = account(3, 'checking');
  const bills = [bill(10, 1)];
  const months = {
    '2026-02-01': { account_balances: { '1': -300, '3': -5 }, bills_applied: { '10': 0 } },
    '2026-03-01': { account_balances: { '1': -300, '3': 12345.5 }, bills_applied: { '10': 300 } },
    '2026-04-01': { account_balances: { '1': -300, '3': 0 }, bills_applied: { '10': 7 } },
  };

  it('gives each month its values, in the order asked', () => {
    const rows = forecastRows(months, ['2026-03-01', '2026-02-01'], [full, checking], bills);
    expect(rows.map((r) => r.title)).toEqual(['March 2026', 'February 2026']);
    expect(rows[0].cells).toEqual([
      { value: 300, negative: true },
      { value: 12345.5, negative: false },
    ]);
    expect(rows[1].cells.map(cellText)).toEqual([
      { text: '—', className: 'money cell-muted' },
      { text: '-$5.00', className: 'money negative' },
    ]);
    expect(netWorthText(rows[1].netWorth)).toEqual({ text: '-$305.00', className: 'money negative net-worth-cell' });
  });

  it.each([
    ['the largest positive amount', [5, 12345.5, -3], '$12,345.50'],
    ['a minus makes the longer text', [999.99, -999.99], '-$999.99'],
    ['more digits beat the minus', [-99.5, 1000], '$1,000.00'],
    ['an amount that rounds to nothing has no minus', [-0.004], '$0.00'],
    ['a column of dashes', [null, null], '—'],
    ['the dash loses to any amount', [null, 0], '$0.00'],
  ])('the widest text of a column: %s', (_name, values, want) => {
    const cells = values.map((value) => ({ value, negative: false }));
    expect(widestCellText(cells).text).toBe(want);
    // The longest of all the texts, whichever it is.
    expect(widestCellText(cells).text.length).toBe(Math.max(...cells.map((c) => cellText(c).text.length)));
  });

  it('holds the longest text of each column and every title', () => {
    const rows = forecastRows(months, ['2026-02-01', '2026-03-01', '2026-04-01'], [full, checking], bills);
    const sizer = columnSizer(rows, 2);
    expect(sizer.titles).toEqual(['February 2026', 'March 2026', 'April 2026']);
    expect(sizer.cells.map((c) => c.text)).toEqual(['$300.00', '$12,345.50']);
    expect(sizer.netWorth.text).toBe('$12,045.50');
    expect(columnSizer([], 1)).toEqual({ titles: [], cells: [{ text: '', className: 'money' }], netWorth: { text: '', className: 'money net-worth-cell' } });
  });

  it('keys the columns on what their cells read', () => {
    const key = columnKey([full, checking], bills);
    expect(columnKey([{ ...full, current_balance: 1 }, { ...checking, name: 'Renamed' }], [...bills])).toBe(key);
    expect(columnKey([full, checking], [...bills, bill(11, 1)])).not.toBe(key);
    expect(columnKey([{ ...full, cc_payment_type: 'fixed' }, checking], bills)).not.toBe(key);
    expect(columnKey([checking, full], bills)).not.toBe(key);
  });
});

describe('row names', () => {
  it.each([
    ['a forecast month', '2026-05-01', 'May 2026', '→ Cash Flow', 'May 2026, Cash Flow: view Cash Flow for May 2026'],
    ["this month's actual balances", '2026-03-01', 'Actual', 'Today', 'Actual, Today: view Cash Flow for March 2026'],
    ["this month's projected closing", '2026-03-01', 'Projected', 'March 2026 closing', 'Projected, March 2026 closing: view Cash Flow for March 2026'],
  ] as const)('%s: its name starts with what its label shows, then the Cash Flow it opens', (_name, month, title, sub, want) => {
    expect(openMonthName(month, title, sub)).toBe(want);
  });
});
