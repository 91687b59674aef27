import { describe, expect, it } from 'vitest';
import { balanceCases } from '../test/sharedCases';
import { formatMoney } from './money';
import { balanceToStore, owedNote, shownBalance } from './shownBalance';

describe('a debt is owed whatever its sign', () => {
  it.each([
    { type: 'credit_card', balance: -450, shown: 450, stored: 450 },
    { type: 'line_of_credit', balance: -3000, shown: 3000, stored: 3000 },
    { type: 'credit_card', balance: 450, shown: 450, stored: 450 },
    { type: 'checking', balance: -450, shown: -450, stored: -450 },
    { type: 'savings', balance: 12.5, shown: 12.5, stored: 12.5 },
  ])('$type at $balance', ({ type, balance, shown, stored }) => {
    expect(shownBalance({ type, current_balance: balance })).toBe(shown);
    expect(balanceToStore(type, balance)).toBe(stored);
  });

  it.each([
    { type: 'credit_card', text: '−450.00', note: 'Stored as $450.00 owed' },
    { type: 'line_of_credit', text: '(1,250.5)', note: 'Stored as $1,250.50 owed' },
    { type: 'credit_card', text: '-$12', note: 'Stored as $12.00 owed' },
    { type: 'credit_card', text: '450', note: null },
    { type: 'credit_card', text: '-0', note: null },
    { type: 'credit_card', text: '-', note: null },
    { type: 'checking', text: '-450', note: null },
  ])('$type typed "$text"', ({ type, text, note }) => {
    expect(owedNote(type, text)).toBe(note);
  });
});

// The same cases as the command's test: what the page previews is what update_balance stores.
describe('a balance update stores posted plus pending', () => {
  it.each(balanceCases)('$type posted $posted, pending $pending', ({ type, posted, pending, stored }) => {
    expect(balanceToStore(type, posted, pending ?? undefined)).toBe(stored);
    if (pending === null) expect(balanceToStore(type, posted)).toBe(stored);
    const note = owedNote(type, String(posted), pending ?? 0);
    expect(note).toBe(posted < 0 && (type === 'credit_card' || type === 'line_of_credit') ? `Stored as ${formatMoney(stored)} owed` : null);
  });
});
