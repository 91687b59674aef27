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

export interface BootHooks {
  // True once the provider is gone: a pending attempt's outcome is then dropped.
  cancelled(): boolean;
  sleep(ms: number): Promise<void>;
  finish(payload: Partial<AppState>): void;
  logFailure(error: unknown): void;
}

export async function boot(api: ListsApi, hooks: BootHooks): Promise<void> {
  for (let attempt = 0; ; attempt++) {
    try {
      const lists = await loadLists(api);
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
