import { describe, expect, it } from 'vitest';
import type { Account } from '../../api';
import { defaultAccountChange, defaultAccountOptions, storedDefaultChoice } from './defaultAccount';

const account = (id: number, name: string, type: string) => ({ id, name, type, current_balance: 0 }) as unknown as Account;
const visa = account(1, 'Visa', 'credit_card');
const joint = account(2, 'Joint', 'checking');
const rainy = account(3, 'Rainy day', 'savings');

describe('the default account choice of Settings', () => {
  it.each<[string, Account[], string[]]>([
    ['offers the accounts that pay bills, and none naming the first checking account', [visa, joint, rainy], ['None (Joint is used)', 'Joint', 'Rainy day']],
    ['names the first account by id without a checking one', [rainy, visa], ['None (Visa is used)', 'Rainy day']],
    ['offers none alone without accounts', [], ['None']],
  ])('%s', (_name, accounts, labels) => {
    expect(defaultAccountOptions(accounts).map((o) => o.label)).toEqual(labels);
  });

  it.each<[string, unknown, string]>([
    ['shows the stored default', 3, '3'],
    ['shows none for a default that cannot pay bills', 1, ''],
    ['shows none for a default that is gone', 9, ''],
    ['shows none while none is set', null, ''],
  ])('%s', (_name, stored, want) => {
    expect(storedDefaultChoice([visa, joint, rainy], stored)).toBe(want);
  });

  it.each<[string, string, string, object]>([
    ['sends nothing while the choice is the stored one', '2', '2', {}],
    ['sends the account chosen', '3', '2', { default_account_id: 3 }],
    ['clears the default for none', '', '2', { default_account_id: null }],
  ])('%s', (_name, choice, stored, want) => {
    expect(defaultAccountChange(choice, stored)).toEqual(want);
  });
});
