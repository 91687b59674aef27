import { describe, expect, it } from 'vitest';
import type { Account } from '../../api';
import { provenanceTooltip, rowFacts } from './rowFacts';
import type { RowKind } from './model';

const accounts = [{ id: 1, name: 'Checking' }, { id: 2, name: 'Savings' }] as unknown as Account[];
const entry = { id: 9, label: 'Item', category: 'Housing', from_account_id: 1, to_account_id: 7, completed: false };
const governing = { bill_id: 9, effective_month: '2025-04-01', amount: 80, one_month: 0, source: 'user' };

describe('rowFacts', () => {
  const cases: Array<[RowKind, string, boolean, string]> = [
    ['income', '+', false, ''],
    ['oneTimeIncome', '+', true, ''],
    ['oneTimeExpense', '−', true, ''],
    // A transfer names both accounts; one that is gone reads as a dash.
    ['transfer', '', true, 'Checking → —'],
    ['bill', '−', false, 'Housing'],
  ];
  it.each(cases)('a %s row signs its amount %j, one-time %s, under it %j', (kind, sign, oneTime, under) => {
    const facts = rowFacts(kind, entry, accounts, null, null);
    expect([facts.sign, facts.oneTime, facts.under]).toEqual([sign, oneTime, under]);
  });

  it.each<[string, unknown, unknown, string]>([
    ['no paying account: the first account pays', null, null, 'Default account (Checking) → —'],
    ['paying account 0: the default account pays', 0, 2, 'Default account (Savings) → —'],
  ])('a transfer with %s', (_name, from, defaultId, under) => {
    expect(rowFacts('transfer', { ...entry, from_account_id: from }, accounts, null, defaultId).under).toBe(under);
  });

  it('reads the flags stored as 1 as well as true', () => {
    const facts = rowFacts('bill', { ...entry, completed: 1, is_locked: 1, is_envelope: true }, accounts, null, null);
    expect([facts.completed, facts.locked, facts.envelope]).toEqual([true, true, true]);
    expect(rowFacts('income', { ...entry, is_envelope: true }, accounts, null, null).envelope).toBe(false);
  });

  it('gives an envelope its default and remaining amounts only when they are numbers', () => {
    expect(rowFacts('bill', { ...entry, default_amount: 200, remaining_amount: 35 }, accounts, null, null)).toMatchObject({ defaultAmount: 200, remaining: 35 });
    expect(rowFacts('bill', { ...entry, default_amount: '200', remaining_amount: null }, accounts, null, null)).toMatchObject({ defaultAmount: 0, remaining: undefined });
  });

  it('shows where a bill amount comes from only on an open bill with a governing entry', () => {
    expect(rowFacts('bill', entry, accounts, { ...governing, source: 'prune' }, null).provenance).toEqual({ label: 'Prune plan', tone: 'prune' });
    expect(rowFacts('bill', { ...entry, completed: true }, accounts, governing, null).provenance).toBeNull();
    expect(rowFacts('bill', entry, accounts, null, null).provenance).toBeNull();
    expect(rowFacts('income', entry, accounts, governing, null).provenance).toBeNull();
  });
});

describe('provenanceTooltip', () => {
  it('tells a one-month amount from one that keeps applying', () => {
    expect(provenanceTooltip({ ...governing, one_month: 1 })).toBe("This amount is set for 2025-04 only, not from the bill's usual amount. Other months are unaffected.");
    expect(provenanceTooltip(governing)).toBe(
      "This amount comes from a schedule entry starting 2025-04, not from the bill's usual amount. It keeps applying until a later entry replaces it.",
    );
  });
});
