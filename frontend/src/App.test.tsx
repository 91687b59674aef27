import { act, render, screen, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { App } from './App';
import type { MethodName } from './api/table';
import { firstAttempt } from './state/boot';
import { fakeApi, type Answers } from './test/fakeApi';

const checking = { id: 1, name: 'Everyday', type: 'checking', current_balance: 100, balance_updated_at: null };

// Every call is logged as it is made and held until the test lets it answer.
function heldApi() {
  const log: MethodName[] = [];
  const pending: Array<() => void> = [];
  const held =
    <T,>(name: MethodName, value: T) =>
    () => {
      log.push(name);
      return new Promise<T>((resolve) => pending.push(() => resolve(value)));
    };
  const answers: Answers = {
    getSettings: held('getSettings', { id: 1, projection_end_year: 2066 }),
    listAccounts: held('listAccounts', [checking]),
    listScenarios: held('listScenarios', []),
    listBills: held('listBills', []),
    runProjection: held('runProjection', { months: {} }),
    listMilestones: held('listMilestones', []),
    getAllBillSchedules: held('getAllBillSchedules', []),
  };
  const answerAll = () => act(async () => pending.splice(0).forEach((answer) => answer()));
  return { api: fakeApi(answers), log, answerAll };
}

describe('start-up', () => {
  it('sends the four boot calls together before the page draws, then the Dashboard its three', async () => {
    const { api, log, answerAll } = heldApi();
    const firstLists = firstAttempt(api);
    expect(log).toEqual(['getSettings', 'listAccounts', 'listScenarios', 'listBills']);

    render(<App api={api} firstLists={firstLists} />);
    expect(document.querySelector('.boot-logo')).not.toBeNull();
    await answerAll();
    await waitFor(() => expect(log).toHaveLength(7));
    expect(log.slice(4)).toEqual(['runProjection', 'listMilestones', 'getAllBillSchedules']);
    await answerAll();
    expect(await screen.findByTitle('Click to update Everyday')).toBeTruthy();
    // The boot's calls were not repeated by the provider.
    expect(api.getSettings).toHaveBeenCalledTimes(1);
    expect(api.runProjection).toHaveBeenCalledTimes(1);
  });

  it('draws the Dashboard at once when the boot answered before the first render, and boots no more', async () => {
    const { api, log, answerAll } = heldApi();
    const firstLists = firstAttempt(api);
    await answerAll();
    const initialLists = await firstLists;

    render(<App api={api} firstLists={firstLists} initialLists={initialLists} />);
    expect(document.querySelector('.boot-logo')).toBeNull();
    expect(document.querySelector('.dashboard')).not.toBeNull();
    expect(log.slice(4)).toEqual(['runProjection', 'listMilestones', 'getAllBillSchedules']);
    await answerAll();
    expect(await screen.findByTitle('Click to update Everyday')).toBeTruthy();
    expect(log).toHaveLength(7);
  });
});
