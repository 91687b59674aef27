import { describe, expect, it } from 'vitest';
import { listedBills, nextSort, payInFullCards, sortBills, sortIndicator } from './billsSort';

const bills = [
  { id: 1, label: 'water', default_amount: 40, display_amount: 40 },
  { id: 2, label: 'Rent', default_amount: 1500, display_amount: 1500 },
  { id: 3, label: 'Card payment', default_amount: 0, display_amount: 900 },
  { id: 4, label: 'rent', default_amount: 40, display_amount: 40 },
  { id: 5, label: 'Internet', default_amount: 40, display_amount: 70 },
];
const ids = (rows: readonly Record<string, unknown>[]) => rows.map((r) => r.id);

describe('sorting bills', () => {
  it.each([
    { name: 'labels lower-cased, ties in list order', sort: { key: 'label', dir: 'asc' }, want: [3, 5, 2, 4, 1] },
    { name: 'labels descending keep ties in list order', sort: { key: 'label', dir: 'desc' }, want: [1, 2, 4, 5, 3] },
    { name: 'by default amount, not the shown amount', sort: { key: 'default_amount', dir: 'asc' }, want: [3, 1, 4, 5, 2] },
    { name: 'by default amount descending', sort: { key: 'default_amount', dir: 'desc' }, want: [2, 1, 4, 5, 3] },
    { name: 'an unknown key keeps list order', sort: { key: 'category', dir: 'asc' }, want: [1, 2, 3, 4, 5] },
  ] as const)('$name', ({ sort, want }) => {
    expect(ids(sortBills(bills, sort))).toEqual(want);
  });

  it('leaves out generated bills only', () => {
    expect(ids(listedBills([{ id: 1, is_auto_generated: 1 }, { id: 2, is_auto_generated: 0 }, { id: 3 }], []))).toEqual([2, 3]);
  });

  it("leaves out a pay-in-full card's own payment bill, which its notice stands for", () => {
    const accounts = [
      { id: 1, type: 'checking' },
      { id: 2, type: 'credit_card', cc_payment_type: 'full' },
      { id: 3, type: 'credit_card', cc_payment_type: 'fixed' },
    ];
    const listed = [
      { id: 10, label: 'Amex payment', pay_to_account_id: 2, parent_account_id: 2, is_auto_generated: 0 },
      { id: 11, label: 'Extra to Amex', pay_to_account_id: 2, parent_account_id: null, is_auto_generated: 0 },
      { id: 12, label: 'Visa payment', pay_to_account_id: 3, parent_account_id: 3, is_auto_generated: 0 },
      { id: 13, label: 'Rent', pay_to_account_id: null, parent_account_id: null, is_auto_generated: 0 },
    ];
    expect(ids(listedBills(listed, accounts))).toEqual([11, 12, 13]);
    expect(payInFullCards(accounts).map((a) => a.id)).toEqual([2]);
  });
});

describe('sort headers', () => {
  it.each([
    { sort: { key: 'label', dir: 'asc' }, click: 'label', next: { key: 'label', dir: 'desc' } },
    { sort: { key: 'label', dir: 'desc' }, click: 'label', next: { key: 'label', dir: 'asc' } },
    { sort: { key: 'label', dir: 'asc' }, click: 'default_amount', next: { key: 'default_amount', dir: 'asc' } },
  ] as const)('click $click on $sort.key $sort.dir', ({ sort, click, next }) => {
    expect(nextSort(sort, click)).toEqual(next);
  });

  it('marks the active direction', () => {
    expect(sortIndicator({ key: 'label', dir: 'asc' }, 'label')).toBe('↑');
    expect(sortIndicator({ key: 'label', dir: 'desc' }, 'label')).toBe('↓');
    expect(sortIndicator({ key: 'label', dir: 'asc' }, 'default_amount')).toBe('↕');
  });
});
