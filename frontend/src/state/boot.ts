// The boot: load the plan's four basic lists, retrying while the program's set-up may still be running.
import type { Api } from '../api';
import type { AppState } from './reducer';

export const bootRetries = 20;

// Wait before attempt n + 1 after attempt n failed: 250, 400, 550, 700, 850, then 1000 ms.
export function bootDelay(attempt: number): number {
  return Math.min(1000, 250 + 150 * attempt);
}

export type ListsApi = Pick<Api, 'getSettings' | 'listAccounts' | 'listScenarios' | 'listBills'>;

export type Lists = Pick<AppState, 'settings' | 'accounts' | 'scenarios' | 'bills'>;

// The four lists, asked for together; rejects when any call fails.
export async function loadLists(api: ListsApi): Promise<Lists> {
  const [settings, accounts, scenarios, bills] = await Promise.all([
    api.getSettings(),
    api.listAccounts(),
    api.listScenarios(),
    api.listBills(),
  ]);
  return { settings, accounts, scenarios, bills };
}

// The boot's first attempt, sent as the page's script starts, before React draws anything, so that the answers
// cross while the script still runs. Its failure is the boot's to retry, so it is not reported here.
export function firstAttempt(api: ListsApi): Promise<Lists> {
  const attempt = loadLists(api);
  attempt.catch(() => undefined);
  return attempt;
}

// The first attempt's lists when they come within ms, else undefined (still pending, or failed): the page is
// drawn at once with them, without a boot screen that would be painted only to be replaced.
export function listsWithin(first: Promise<Lists>, ms: number): Promise<Lists | undefined> {
  return new Promise((resolve) => {
    const timer = setTimeout(() => resolve(undefined), ms);
    first.then(
      (lists) => {
        clearTimeout(timer);
        resolve(lists);
      },
      () => {
        clearTimeout(timer);
        resolve(undefined);
      },
    );
  });
}

export interface BootHooks {
  // True once the provider is gone: a pending attempt's outcome is then dropped.
  cancelled(): boolean;
  sleep(ms: number): Promise<void>;
  finish(payload: Partial<AppState>): void;
  logFailure(error: unknown): void;
}

// first: the first attempt when it is already under way (see firstAttempt); later attempts always call anew.
export async function boot(api: ListsApi, hooks: BootHooks, first?: Promise<Lists>): Promise<void> {
  for (let attempt = 0; ; attempt++) {
    try {
      const lists = await (attempt === 0 && first ? first : loadLists(api));
      if (!hooks.cancelled()) hooks.finish(lists);
      return;
    } catch (error) {
      if (hooks.cancelled()) return;
      if (attempt >= bootRetries) {
        hooks.logFailure(error);
        hooks.finish({ loading: false, bootFailed: true });
        return;
      }
      await hooks.sleep(bootDelay(attempt));
      if (hooks.cancelled()) return;
    }
  }
}
