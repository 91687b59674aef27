import { describe, expect, it } from 'vitest';
import type { Account } from '../../api';
import { fixture } from '../../test/records';
import { billPayer, receivingAccount, routingOf, sourceAccount } from './routing';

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
