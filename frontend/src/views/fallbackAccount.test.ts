import { describe, expect, it } from 'vitest';
import { defaultAccountChoice, fallbackAccount, payingAccountName } from './fallbackAccount';

const account = (id: number, type: string, name = `A${id}`) => ({ id, type, name });
const emergency = account(1, 'savings', 'Emergency fund');
const joint = account(4, 'checking', 'Joint checking');
const everyday = account(2, 'checking', 'Everyday');
const visa = account(3, 'credit_card', 'Visa');

describe('the account that pays or receives for an item that names none', () => {
  it.each<[string, { id: number; type: string; name: string }[], unknown, string, string | null]>([
    ['the default account while it is one of the plan', [emergency, joint, visa], 4, 'default', 'Joint checking'],
    ['the first checking by id, not the first listed, without a default', [joint, emergency, everyday], null, 'checking', 'Everyday'],
    ['the first checking when the default names no account of the plan', [emergency, joint], 9, 'checking', 'Joint checking'],
    ['the first account by id without a checking account', [visa, emergency], null, 'first', 'Emergency fund'],
    ['none without accounts', [], 1, 'none', null],
  ])('%s', (_name, accounts, defaultId, kind, name) => {
    const chosen = fallbackAccount(accounts, defaultId);
    expect(chosen.kind).toBe(kind);
    expect(chosen.kind === 'none' ? null : chosen.account.name).toBe(name);
  });
});

describe('the "Default account" choice of a form', () => {
  it.each<[string, { id: number; type: string; name: string }[], unknown, string]>([
    ['keeps its text while a default is set', [emergency, joint], 4, 'Default account'],
    ['names the first checking account without a default', [emergency, joint], null, 'Default account (none set: Joint checking is used)'],
    ['names the first account without a checking one', [visa, emergency], null, 'Default account (none set: Emergency fund is used)'],
    ['names a default that is gone as none set', [emergency], 4, 'Default account (none set: Emergency fund is used)'],
    ['says none set without accounts', [], null, 'Default account (none set)'],
  ])('%s', (_name, accounts, defaultId, want) => {
    expect(defaultAccountChoice(accounts, defaultId)).toBe(want);
  });
});

describe('the "Default account" choice of a bill that pays into an account', () => {
  const line = account(5, 'line_of_credit', 'Student line');
  it.each<[string, { id: number; type: string; name: string }[], unknown, unknown, string]>([
    ['says nothing pays a card that would pay itself', [visa, line], null, 3, 'Default account (none set: no other account to pay from)'],
    ['names the card that pays into another account', [visa, line], null, 5, 'Default account (none set: Visa is used)'],
    ['names the checking account that pays a card', [visa, joint], null, 3, 'Default account (none set: Joint checking is used)'],
    ['keeps its text while a default is set', [visa, joint], 4, 4, 'Default account'],
  ])('%s', (_name, accounts, defaultId, paysInto, want) => {
    expect(defaultAccountChoice(accounts, defaultId, paysInto)).toBe(want);
  });
});

describe('the paying account as a screen names it', () => {
  it.each<[string, { id: number; type: string; name: string }[], unknown, unknown, string]>([
    ['the account the field names', [emergency, joint], 4, 1, 'Emergency fund'],
    ['the default account for an empty field', [emergency, joint], 4, null, 'Default account (Joint checking)'],
    ['the default account for 0', [emergency, joint], 4, 0, 'Default account (Joint checking)'],
    ['the fallback for an empty field without a default', [emergency, everyday, joint], null, null, 'Default account (Everyday)'],
    ['a dash for an account the plan no longer holds', [emergency, joint], 4, 9, '—'],
    ['a dash for an empty field without accounts', [], null, null, '—'],
    ['a namesake told apart by its type', [account(1, 'savings', 'Checking'), account(2, 'checking', 'Checking')], 2, 1, 'Checking (savings)'],
    ['the default told apart from a namesake', [account(1, 'savings', 'Checking'), account(2, 'checking', 'Checking')], 2, null, 'Default account (Checking (checking))'],
  ])('%s', (_name, accounts, defaultId, field, want) => {
    expect(payingAccountName(accounts, defaultId, field)).toBe(want);
  });
});
