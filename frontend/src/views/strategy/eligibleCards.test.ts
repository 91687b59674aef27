import { describe, expect, it } from 'vitest';
import { paymentAmount } from './debtCard';
import { eligibleCards, paymentBillOf } from './eligibleCards';
import type { Account, ListedBill } from '../../api';
import { fixture } from '../../test/records';

const card = (id: number, extra: Record<string, unknown> = {}) =>
  fixture<Account>({
  id,
  name: `Card ${id}`,
  type: 'credit_card',
  is_active: 1,
  cc_payment_type: 'minimum',
  current_balance: 1000 + id,
  interest_rate: 0.2,
  ...extra,
});
const bill = (id: number, payTo: number, amount: number, extra: Record<string, unknown> = {}) =>
  fixture<ListedBill>({
  id,
  label: `Pay ${payTo}`,
  pay_to_account_id: payTo,
  is_auto_generated: 0,
  is_active: 1,
  default_amount: amount,
  display_amount: amount,
  ...extra,
});

describe('eligibleCards', () => {
  it.each([
    { name: 'a card in full mode', account: card(1, { cc_payment_type: 'full' }), bills: [bill(10, 1, 50)] },
    { name: 'a card with balance 0', account: card(1, { current_balance: 0 }), bills: [bill(10, 1, 50)] },
    { name: 'an inactive card', account: card(1, { is_active: 0 }), bills: [bill(10, 1, 50)] },
    { name: 'a line of credit', account: card(1, { type: 'line_of_credit' }), bills: [bill(10, 1, 50)] },
    { name: 'only a system-made payment bill', account: card(1), bills: [bill(10, 1, 50, { is_auto_generated: 1 })] },
    { name: 'only an inactive payment bill', account: card(1), bills: [bill(10, 1, 50, { is_active: 0 })] },
    { name: 'no payment bill', account: card(1), bills: [bill(10, 2, 50)] },
  ])('leaves out $name', ({ account, bills }) => {
    expect(eligibleCards([account], bills, null)).toEqual([]);
  });

  it('reads a balance an older version stored negative as the amount owed', () => {
    const cards = eligibleCards([card(1, { current_balance: -450 }), card(2, { current_balance: 300 })], [bill(10, 1, 36.25), bill(11, 2, 25)], null);
    expect(cards.map((c) => [c.id, c.current_balance])).toEqual([
      [1, 450],
      [2, 300],
    ]);
  });

  it('keeps fixed and minimum cards with their payment bills, largest balance first', () => {
    const cards = eligibleCards(
      [card(1, { current_balance: 500 }), card(2, { current_balance: 2000, cc_payment_type: 'fixed' })],
      [bill(10, 1, 50), bill(11, 2, 100)],
      null,
    );
    expect(cards.map((c) => [c.id, c.paymentBill.id])).toEqual([
      [2, 11],
      [1, 10],
    ]);
  });
});

describe('a card whose payment bill nothing pays', () => {
  const checking = fixture<Account>({ id: 5, name: 'Checking', type: 'checking', is_active: 1, current_balance: 800 });
  it.each<[string, Account[], Record<string, unknown>, unknown, boolean]>([
    // With only cards the fallback is the lowest id, card 1, and a bill is never paid from a card but from it.
    ['with only cards, paid by the fallback: the card itself', [card(1), card(2)], {}, null, true],
    ['with only cards, named from the other card: the fallback again', [card(1), card(2)], { pay_from_account_id: 2 }, null, true],
    ['with a checking account, which pays it', [card(1), checking], {}, null, false],
    ['the default a card: a bill is paid by it, the card itself', [card(1), card(2), checking], { pay_from_account_id: 5 }, 1, false],
  ])('%s', (_name, accounts, fields, defaultId, unpaid) => {
    const [first] = eligibleCards(accounts, [bill(10, 1, 50, fields)], defaultId);
    expect(first.unpaid).toBe(unpaid);
    expect(paymentAmount(first)).toBe(unpaid ? 0 : 50);
  });
});

describe('paymentBillOf', () => {
  it.each([
    { name: 'the larger amount of two user-made bills', bills: [bill(10, 1, 50), bill(11, 1, 80)], want: 11 },
    { name: 'the first in list order on a tie', bills: [bill(10, 1, 80), bill(11, 1, 80)], want: 10 },
    { name: 'a larger system-made bill does not count', bills: [bill(10, 1, 50), bill(11, 1, 90, { is_auto_generated: 1 })], want: 10 },
    { name: 'none', bills: [bill(10, 2, 50)], want: null },
  ])('$name', ({ bills, want }) => {
    expect(paymentBillOf(1, bills)?.id ?? null).toBe(want);
  });
});
