import { describe, expect, it } from 'vitest';
import { itemBody, itemCanSave, itemFormStart, routeNames, transferOptions } from './eventForms';

const accounts = [
  { id: 1, name: 'Main', type: 'checking' },
  { id: 2, name: 'HELOC', type: 'line_of_credit' },
  { id: 3, name: 'Visa', type: 'credit_card' },
];

describe('one-time item bodies', () => {
  const values = { ...itemFormStart('income', null, '2026-03-01'), label: 'Bonus', amount: '2,500', account: '1' };
  it.each([
    { kind: 'income', body: { label: 'Bonus', amount: 2500, planned_month: '2026-03-01', notes: null, sandbox_session_id: null, deposit_account_id: 1 } },
    { kind: 'expense', body: { label: 'Bonus', amount: 2500, planned_month: '2026-03-01', notes: null, sandbox_session_id: null, pay_from_account_id: 1 } },
  ] as const)('$kind', ({ kind, body }) => {
    expect(itemBody(kind, values)).toEqual(body);
  });

  it('transfer', () => {
    const v = { ...itemFormStart('transfer', null, '2026-03-01'), label: 'Pay down', amount: '500', from_account_id: '1', to_account_id: '3', planned_month: '' };
    expect(itemBody('transfer', v)).toEqual({
      label: 'Pay down', amount: 500, planned_month: null, notes: null, sandbox_session_id: null, from_account_id: 1, to_account_id: 3,
    });
  });

  it('edits an item with its month cut and ids as text', () => {
    const item = { label: 'Trip', amount: 4000, planned_month: '2030-07-01', pay_from_account_id: 2, sandbox_session_id: 5, notes: 'Rome' };
    expect(itemFormStart('expense', item, '2026-03-01')).toMatchObject({ planned_month: '2030-07', account: '2', sandbox_session_id: '5', notes: 'Rome' });
  });
});

describe('transfer accounts', () => {
  it('leaves out the other side and writes the type with blanks', () => {
    expect(transferOptions(accounts, '1')).toEqual([
      { value: '2', label: 'HELOC (line of credit)' },
      { value: '3', label: 'Visa (credit card)' },
    ]);
    expect(transferOptions(accounts, '')).toHaveLength(3);
    // A stored transfer from an account into itself keeps it on both sides, where its error is shown.
    expect(transferOptions(accounts, '1', '1').map((o) => o.value)).toEqual(['1', '2', '3']);
  });

  it.each<[string, Record<string, unknown>, unknown, [string, string]]>([
    ['two listed accounts', { from_account_id: 1, to_account_id: 3 }, null, ['Main', 'Visa']],
    ['"—" for an account not listed', { from_account_id: 9, to_account_id: 8 }, null, ['—', '—']],
    // Its receiving account deleted or never chosen: the transfer moves nothing.
    ['no receiving account', { from_account_id: 1, to_account_id: null }, null, ['Main', '(no account)']],
    ['receiving account 0', { from_account_id: 1, to_account_id: 0 }, null, ['Main', '(no account)']],
    ['none at all', { from_account_id: 9 }, null, ['—', '(no account)']],
    // No paying account: the forecast pays it from the fallback account, which the route names.
    ['no paying account, the first checking one pays', { from_account_id: null, to_account_id: 3 }, null, ['Default account (Main)', 'Visa']],
    ['paying account 0, the default pays', { from_account_id: 0, to_account_id: 3 }, 2, ['Default account (HELOC)', 'Visa']],
  ])('writes the route: %s', (_name, transfer, defaultId, want) => {
    expect(routeNames(transfer, accounts, defaultId)).toEqual(want);
  });
});

describe('when a one-time item can be saved', () => {
  it.each([
    ['Bonus', true],
    ['', false],
    ['   ', false],
  ])('label "%s": %s', (label, want) => {
    expect(itemCanSave('income', { ...itemFormStart('income', null, '2026-03-01'), label })).toBe(want);
  });

  // A transfer into no account would move nothing.
  it.each([
    ['from and to chosen', '1', '3', true],
    ['no From account: the default account pays', '', '3', true],
    ['no To account', '1', '', false],
  ])('a transfer with %s: %s', (_name, from, to, want) => {
    const values = { ...itemFormStart('transfer', null, '2026-03-01'), label: 'Pay down', from_account_id: from, to_account_id: to };
    expect(itemCanSave('transfer', values)).toBe(want);
  });
});
