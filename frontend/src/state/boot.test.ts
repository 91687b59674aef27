import { describe, expect, it, vi } from 'vitest';
import { boot, bootDelay, firstAttempt, listsWithin, type BootHooks, type ListsApi } from './boot';
import type { Settings } from '../api';
import { fixture } from '../test/records';

const lists: ListsApi = {
  getSettings: async () => fixture<Settings>({ id: 1 }),
  listAccounts: async () => [],
  listScenarios: async () => [],
  listBills: async () => [],
};

describe('boot', () => {
  it('waits 250 ms more 150 ms an attempt, at most 1000 ms', () => {
    expect([0, 1, 2, 3, 4, 5, 6, 19].map(bootDelay)).toEqual([250, 400, 550, 700, 850, 1000, 1000, 1000]);
  });

  it('takes a first attempt already under way without calling again, and retries its failure anew', async () => {
    const calls = vi.fn();
    let fail = true;
    const api: ListsApi = {
      ...lists,
      getSettings: async () => {
        calls();
        if (fail) throw new Error('open db: no such file');
        return fixture<Settings>({ id: 1 });
      },
    };
    const hooks: BootHooks = { cancelled: () => false, sleep: vi.fn(async () => {}), finish: vi.fn(), logFailure: vi.fn() };
    const first = firstAttempt(api);
    expect(calls).toHaveBeenCalledTimes(1);
    const running = boot(api, hooks, first);
    fail = false;
    await running;
    expect(calls).toHaveBeenCalledTimes(2);
    expect(hooks.sleep).toHaveBeenCalledWith(250);
    expect(hooks.finish).toHaveBeenCalledWith({ settings: { id: 1 }, accounts: [], scenarios: [], bills: [] });
  });

  it('gives the first answers when they come in time, and nothing when they fail or are late', async () => {
    vi.useFakeTimers();
    try {
      const answer = { settings: null, accounts: [], scenarios: [], bills: [] };
      expect(await listsWithin(Promise.resolve(answer), 200)).toBe(answer);
      expect(await listsWithin(Promise.reject(new Error('open db: no such file')), 200)).toBeUndefined();
      const late = listsWithin(new Promise(() => {}), 200);
      await vi.advanceTimersByTimeAsync(200);
      expect(await late).toBeUndefined();
    } finally {
      vi.useRealTimers();
    }
  });

  it('drops the outcome of an attempt that was pending when it was cancelled', async () => {
    let cancelled = false;
    let release: (v: Settings) => void = () => {};
    const hooks: BootHooks = {
      cancelled: () => cancelled,
      sleep: async () => {},
      finish: vi.fn(),
      logFailure: vi.fn(),
    };
    const running = boot({ ...lists, getSettings: () => new Promise((r) => (release = r)) }, hooks);
    cancelled = true;
    release(fixture<Settings>({ id: 1 }));
    await running;
    expect(hooks.finish).not.toHaveBeenCalled();
  });
});
