import { describe, expect, it } from 'vitest';
import type { Account } from '../api';
import { fixture } from '../test/records';
import { billPayer, billPaysItself, receivingAccount, routingOf, sourceAccount, transferPaysItself } from './routing';

const accounts = (...list: [number, string][]) => list.map(([id, type]) => fixture<Account>({ id, type, name: `A${id}`, current_balance: 0 }));

describe('the fallback account', () => {
  it.each<[string, Account[], unknown, number | null]>([
    ['the default account', accounts([2, 'checking'], [5, 'savings']), 5, 5],
    ['the first checking by id when the default is not one of the plan', accounts([9, 'checking'], [4, 'checking'], [1, 'savings']), 7, 4],
    ['the first checking by id without a default', accounts([9, 'checking'], [4, 'checking']), null, 4],
    ['the first account by id without a checking account, a card too', accounts([8, 'savings'], [3, 'credit_card']), null, 3],
    ['none in an empty plan', [], 1, null],
  ])('%s', (_name, list, defaultId, want) => {
    expect(routingOf(list, defaultId).fallback).toBe(want);
  });
});

describe('the account an entry moves', () => {
  const routing = routingOf(accounts([1, 'checking'], [2, 'savings'], [3, 'credit_card']), 2);
  it.each<[string, unknown, number | null, number | null, number | null]>([
    // field, source, receiving, bill payer
    ['no account', null, 2, null, 2],
    ['account 0', 0, 2, null, 2],
    ['an account of the plan', 1, 1, 1, 1],
    ['an account the plan does not hold', 44, null, null, null],
    ['a card, which never pays a bill', 3, 3, 3, 2],
  ])('%s', (_name, field, source, receiving, payer) => {
    expect(sourceAccount(routing, field)).toBe(source);
    expect(receivingAccount(routing, field)).toBe(receiving);
    expect(billPayer(routing, field)).toBe(payer);
  });
});

describe('a bill or transfer paid from the account it pays into', () => {
  // No default set: the checking account pays for what names none; the Visa is the lowest id.
  const routing = routingOf(accounts([1, 'credit_card'], [2, 'checking'], [3, 'savings']), null);
  it.each<[string, unknown, unknown, boolean, boolean]>([
    // from, to, a bill pays itself, a transfer pays itself
    ['no paying account, into the fallback', null, 2, true, true],
    ['account 0, into the fallback', 0, 2, true, true],
    ['the same account on both sides', 3, 3, true, true],
    ['a card, which a bill passes to the fallback, into the fallback', 1, 2, true, false],
    ['a card into itself: a bill is paid by the fallback', 1, 1, false, true],
    ['another account', 3, 2, false, false],
    ['into no account', null, null, false, false],
    ['an account the plan does not hold, on both sides', 44, 44, false, false],
  ])('%s', (_name, from, to, bill, transfer) => {
    expect(billPaysItself(routing, { pay_from_account_id: from, pay_to_account_id: to })).toBe(bill);
    expect(transferPaysItself(routing, { from_account_id: from, to_account_id: to })).toBe(transfer);
  });
});
