import { describe, expect, it } from 'vitest';
import { balanceCell, balanceStartText } from './balanceCell';

describe('balance cell', () => {
  it.each([
    { name: 'overdrawn checking stays negative', account: { type: 'checking', current_balance: -200 }, text: '-$200.00', negative: true },
    { name: 'savings in credit', account: { type: 'savings', current_balance: 1234.5 }, text: '$1,234.50', negative: false },
    { name: 'a card always owes', account: { type: 'credit_card', current_balance: 500 }, text: '−$500.00', negative: true },
    { name: 'a card at zero carries no minus', account: { type: 'credit_card', current_balance: 0 }, text: '$0.00', negative: true },
    { name: 'a card owing under half a cent', account: { type: 'credit_card', current_balance: 0.004 }, text: '$0.00', negative: true },
    { name: 'a drawn line of credit', account: { type: 'line_of_credit', current_balance: 3000 }, text: '−$3,000.00', negative: true },
    // An older version stored what a bank's page showed: the same debt.
    { name: 'a card stored negative owes as much', account: { type: 'credit_card', current_balance: -450 }, text: '−$450.00', negative: true },
    { name: 'a line of credit stored negative owes as much', account: { type: 'line_of_credit', current_balance: -3000 }, text: '−$3,000.00', negative: true },
    { name: 'an unused line of credit', account: { type: 'line_of_credit', current_balance: 0 }, text: '$0.00', negative: false },
    { name: 'a fraction of a cent below zero', account: { type: 'other', current_balance: -0.004 }, text: '$0.00', negative: false },
  ])('$name', ({ account, text, negative }) => {
    expect(balanceCell(account)).toEqual({ text, negative });
  });

  it('starts the balance fields signed except for amounts owed', () => {
    expect(balanceStartText({ type: 'checking', current_balance: -200 })).toBe('-200');
    expect(balanceStartText({ type: 'credit_card', current_balance: 500 })).toBe('500');
    expect(balanceStartText({ type: 'line_of_credit', current_balance: -450 })).toBe('450');
  });
});
