import { describe, expect, it } from 'vitest';
import { accountChoices, accountShownName, namesakeNote } from './accountNames';

const account = (id: number, name: string, type = 'checking', current_balance = 0) => ({ id, name, type, current_balance });

describe('the name an account is shown under among others', () => {
  const alex = account(1, 'Checking', 'checking', 1500);
  const sam = account(2, ' checking ', 'checking', 300);
  const savings = account(3, 'CHECKING', 'savings', 8000);
  const visa = account(4, 'Visa', 'credit_card', -200);
  const twin = account(5, 'Checking', 'checking', 1500);
  it.each<[string, ReturnType<typeof account>, ReturnType<typeof account>[], string]>([
    ['its own name while no other reads the same', visa, [alex, visa], 'Visa'],
    ['the type where that tells namesakes apart', savings, [alex, savings], 'CHECKING (savings)'],
    ['the balance where the type is shared', sam, [alex, sam, savings], 'checking (checking, $300.00)'],
    ['the type alone where only another type shares the name', alex, [alex, savings], 'Checking (checking)'],
    ['its place where type and balance are shared too', twin, [alex, twin], 'Checking (checking, $1,500.00, 2 of 2)'],
    ['a full-width name reads as its plain letters', account(6, 'Ｖｉｓａ', 'credit_card', 50), [visa, account(6, 'Ｖｉｓａ', 'credit_card', 50)], 'Ｖｉｓａ (credit card, $50.00)'],
  ])('%s', (_name, shown, among, want) => {
    expect(accountShownName(shown, among)).toBe(want);
  });

  it("names the type always where asked, as a transfer's choices do", () => {
    expect(accountChoices([visa, alex], [alex, savings, visa], true)).toEqual([
      { value: '4', label: 'Visa (credit card)' },
      { value: '1', label: 'Checking (checking)' },
    ]);
    expect(accountShownName(alex, [alex, sam], true)).toBe('Checking (checking, $1,500.00)');
  });
});

describe('the note under the account name field', () => {
  const accounts = [account(1, 'Checking'), account(2, 'Rainy day', 'savings')];
  it.each<[string, string, number | undefined, string | null]>([
    ['names the account that has the name', ' checking', undefined, 'Another account is already named Checking'],
    ['is not shown for the account being edited', 'Checking', 1, null],
    ['is shown when an edit takes another one', 'rainy  DAY', 1, 'Another account is already named Rainy day'],
    ['is not shown for a new name', 'Checking 2', undefined, null],
    ['is not shown for blanks', '   ', undefined, null],
  ])('%s', (_name, typed, editing, want) => {
    expect(namesakeNote(typed, accounts, editing)).toBe(want);
  });
});
