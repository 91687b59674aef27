import { describe, expect, it, vi } from 'vitest';
import { boot, bootDelay, type BootHooks, type ListsApi } from './boot';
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
