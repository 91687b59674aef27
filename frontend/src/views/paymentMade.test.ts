import { describe, expect, it } from 'vitest';
import { NOT_PAID, payingFieldError, unpaidBills } from './paymentMade';
import { routingOf } from './routing';

const account = (id: number, type: string, name: string) => ({ id, type, name });
const checking = account(1, 'checking', 'Checking');
const savings = account(2, 'savings', 'Savings');
const visa = account(3, 'credit_card', 'Visa');
const line = account(4, 'line_of_credit', 'Student line');

const intoDefault = 'Default account (Checking) is the account this pays into: choose the account it comes from';

describe("a paying field's error", () => {
  const withDefault = routingOf([checking, savings, visa], 1);
  const noDefault = routingOf([savings, checking, visa], null);
  const cardsOnly = routingOf([visa, line], null);
  it.each<[string, ReturnType<typeof routingOf>, 'bill' | 'transfer', number | null, number | null, string | null]>([
    ['"Default account" into the default account', withDefault, 'bill', null, 1, intoDefault],
    ['"Default account" into the default account, a transfer', withDefault, 'transfer', null, 1, intoDefault],
    ['"Default account" into another account', withDefault, 'transfer', null, 2, null],
    ['no default set: the first checking account into itself', noDefault, 'bill', null, 1, intoDefault],
    ['the same account chosen on both sides', withDefault, 'transfer', 2, 2, 'From and To are the same account'],
    ['the same account chosen on both sides of a bill', withDefault, 'bill', 2, 2, 'From and To are the same account'],
    ['a bill from a card, which the default account pays, into it', withDefault, 'bill', 3, 1, 'A bill is never paid from a card: Default account (Checking) would pay it, and it is the account this pays into'],
    ['a transfer from a card, which the card pays, into the default account', withDefault, 'transfer', 3, 1, null],
    ['a card chosen to pay its own bill, paid by the default account', withDefault, 'bill', 3, 3, null],
    ['with only cards, the first card into itself', cardsOnly, 'bill', null, 3, 'Default account (Visa) is the account this pays into: choose the account it comes from'],
    ['with only cards, the line paying the first card', cardsOnly, 'bill', 4, 3, null],
    ['no account paid into', withDefault, 'bill', null, null, null],
    ['into an account the plan no longer holds', withDefault, 'transfer', 9, 9, null],
    ['from an account the plan no longer holds', withDefault, 'bill', 9, 1, null],
  ])('%s', (_name, routing, kind, from, to, want) => {
    expect(payingFieldError(routing, kind, from, to)).toBe(want);
  });
});

describe('the bills listed as not paid', () => {
  it('are those the forecast leaves out, by the one rule', () => {
    const bills = [
      { id: 10, pay_from_account_id: null, pay_to_account_id: 3 },
      { id: 11, pay_from_account_id: 4, pay_to_account_id: 3 },
      { id: 12, pay_from_account_id: 3, pay_to_account_id: null },
      { id: 13, pay_from_account_id: 3, pay_to_account_id: 3 },
    ];
    expect([...unpaidBills(routingOf([visa, line], null), bills)]).toEqual([10, 13]);
    expect(NOT_PAID).toBe('Not paid: no other account pays it');
  });
});
