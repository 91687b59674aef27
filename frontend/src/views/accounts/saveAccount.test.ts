import { describe, expect, it, vi } from 'vitest';
import { saveAccount, type SaveContext, type SaveTarget } from './saveAccount';
import type { Account } from '../../api';
import { fixture } from '../../test/records';

type Settings = (body: unknown) => Promise<unknown>;

function context(overrides: { updateSettings?: Settings } = {}, defaultAccountId: unknown = null) {
  const api = {
    createAccount: vi.fn(async (body: unknown) => ({ id: 9, ...(body as object) })),
    updateAccount: vi.fn(async (id: unknown, body: unknown) => ({ id, ...(body as object) })),
    updateSettings: vi.fn<Settings>(async () => ({})),
    ...overrides,
  };
  // The fake commands answer the few columns the save reads.
  const ctx = { api: fixture<SaveContext['api']>(api), refreshWorld: vi.fn(async () => undefined), notify: vi.fn(), defaultAccountId } satisfies SaveContext;
  return { api, ctx };
}

const checking = { body: { name: 'Main', type: 'checking', current_balance: 100 }, set_as_default: true };

describe('saving a new account', () => {
  it('a retry after a failed default update updates the account it already made', async () => {
    const updateSettings = vi.fn<Settings>().mockRejectedValueOnce(new Error('update_settings: sqlite: database is locked')).mockResolvedValue({});
    const { api, ctx } = context({ updateSettings });
    let target: SaveTarget = { kind: 'create', createdId: null };
    const onCreated = (id: number) => (target = { kind: 'create', createdId: id });

    await expect(saveAccount(ctx, target, checking, onCreated)).rejects.toThrow('database is locked');
    const outcome = await saveAccount(ctx, target, checking, onCreated);

    expect(api.createAccount).toHaveBeenCalledTimes(1);
    expect(api.updateAccount).toHaveBeenCalledWith(9, checking.body);
    expect(updateSettings).toHaveBeenLastCalledWith({ default_account_id: 9 });
    expect(ctx.notify).toHaveBeenCalledWith('Account created');
    expect(outcome.next).toBeNull();
  });

  it.each([
    { rate: 0.06125, sent: 0.06125 },
    { rate: 1, sent: 100 },
    { rate: 61.25, sent: 6125 },
  ])('a new rate of $rate reaches create_account as $sent, which it stores as $rate; a retry updates it to $rate', async ({ rate, sent }) => {
    const failing = vi.fn<Settings>().mockRejectedValueOnce(new Error('update_settings: sqlite: database is locked')).mockResolvedValue({});
    const { api, ctx } = context({ updateSettings: failing });
    const rated = { body: { ...checking.body, type: 'savings', interest_rate: rate }, set_as_default: true };
    let target: SaveTarget = { kind: 'create', createdId: null };
    await expect(saveAccount(ctx, target, fixture(rated), (id) => (target = { kind: 'create', createdId: id }))).rejects.toThrow();
    await saveAccount(ctx, target, fixture(rated), () => undefined);
    expect(api.createAccount).toHaveBeenCalledWith(expect.objectContaining({ interest_rate: sent }));
    expect(api.updateAccount).toHaveBeenCalledWith(9, expect.objectContaining({ interest_rate: rate }));
  });

  it('goes on to the payment bill of a fixed card', async () => {
    const { api, ctx } = context();
    const card = { body: { name: 'MC', type: 'credit_card', cc_payment_type: 'fixed', current_balance: 3000 }, set_as_default: false };
    const outcome = await saveAccount(ctx, { kind: 'create', createdId: null }, card, () => {});
    expect(outcome.next).toBe('cc-payment-setup');
    expect(api.updateSettings).not.toHaveBeenCalled();
  });
});

describe('saving an edit', () => {
  it.each([
    { name: 'toggle on for another account', id: 4, setDefault: true, defaultId: 3, settings: [{ default_account_id: 4 }] },
    { name: 'toggle off on the default', id: 3, setDefault: false, defaultId: 3, settings: [{ default_account_id: null }] },
    { name: 'toggle on, already the default', id: 3, setDefault: true, defaultId: 3, settings: [] },
    { name: 'toggle off, not the default', id: 4, setDefault: false, defaultId: 3, settings: [] },
  ])('$name', async ({ id, setDefault, defaultId, settings }) => {
    const { api, ctx } = context({}, defaultId);
    await saveAccount(ctx, { kind: 'edit', account: fixture<Account>({ id }) }, { body: { name: 'x' }, set_as_default: setDefault }, () => {});
    expect(vi.mocked(api.updateSettings).mock.calls.map((c: unknown[]) => c[0])).toEqual(settings);
    expect(ctx.notify).toHaveBeenCalledWith('Account updated');
  });
});
