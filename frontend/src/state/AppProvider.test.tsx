import { act, render, renderHook } from '@testing-library/react';
import { StrictMode, type ReactNode } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { bootAnswers, fakeApi, type FakeApi } from '../test/fakeApi';
import { AppProvider, useApp } from './AppProvider';

const flush = () => act(async () => {});

function wrapperFor(api: FakeApi) {
  return ({ children }: { children: ReactNode }) => (
    <StrictMode>
      <AppProvider api={api}>{children}</AppProvider>
    </StrictMode>
  );
}

function renderApp(api: FakeApi) {
  return renderHook(() => useApp(), { wrapper: wrapperFor(api) });
}

describe('boot', () => {
  beforeEach(() => {
    vi.useFakeTimers();
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.restoreAllMocks();
  });

  it('retries after failures and then loads the four lists without projecting', async () => {
    // Strict mode's dropped first boot takes one failure; the kept boot fails twice, then succeeds.
    let failures = 3;
    const answers = bootAnswers();
    const api = fakeApi({
      ...answers,
      getSettings: () => {
        if (failures-- > 0) throw new Error('open db: no such file');
        return answers.getSettings();
      },
    });
    const { result } = renderApp(api);
    await flush();
    expect(result.current.loading).toBe(true);
    await act(() => vi.advanceTimersByTimeAsync(250));
    expect(result.current.loading).toBe(true);
    await act(() => vi.advanceTimersByTimeAsync(400));
    expect(result.current.loading).toBe(false);
    expect(result.current.settings).toEqual({ id: 1, projection_end_year: 2050 });
    expect(result.current.accounts).toEqual([{ id: 1, name: 'Checking' }]);
    expect(result.current.scenarios).toEqual([{ id: 1, name: 'Base' }]);
    expect(api.runProjection).not.toHaveBeenCalled();
  });

  it('gives up after the 21st attempt with empty lists and one console line', async () => {
    const api = fakeApi();
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const { result } = renderApp(api);
    await flush();
    const waits = [250, 400, 550, 700, 850, ...Array<number>(15).fill(1000)];
    expect(waits.reduce((a, b) => a + b, 0)).toBe(17_750);
    for (const wait of waits) {
      expect(result.current.loading).toBe(true);
      await act(() => vi.advanceTimersByTimeAsync(wait - 1));
      expect(result.current.loading).toBe(true);
      await act(() => vi.advanceTimersByTimeAsync(1));
    }
    expect(result.current.loading).toBe(false);
    expect(result.current.bootFailed).toBe(true);
    expect(result.current.settings).toBeNull();
    expect(result.current.accounts).toEqual([]);
    expect(result.current.bills).toEqual([]);
    expect(error).toHaveBeenCalledTimes(1);
    expect(error.mock.calls[0][0]).toBe('Boot failed after retries:');
    // Strict mode's first, dropped boot made one attempt; the kept one made 21.
    expect(api.getSettings).toHaveBeenCalledTimes(22);
  });

  it('a retry after a failed boot runs the boot again and loads the plan', async () => {
    let reachable = false;
    const answers = bootAnswers();
    const api = fakeApi({
      ...answers,
      getSettings: () => {
        if (!reachable) throw new Error('open db: unable to open database file');
        return answers.getSettings();
      },
    });
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const { result } = renderApp(api);
    await flush();
    await act(() => vi.advanceTimersByTimeAsync(17_750));
    expect(result.current.bootFailed).toBe(true);

    act(() => result.current.retryBoot());
    expect(result.current.loading).toBe(true);
    expect(result.current.bootFailed).toBe(false);
    await act(() => vi.advanceTimersByTimeAsync(250));
    expect(result.current.loading).toBe(true);
    reachable = true;
    await act(() => vi.advanceTimersByTimeAsync(400));
    expect(result.current.loading).toBe(false);
    expect(result.current.bootFailed).toBe(false);
    expect(result.current.accounts).toEqual([{ id: 1, name: 'Checking' }]);
  });

  it('stops retrying once the provider goes away', async () => {
    const api = fakeApi();
    const { unmount } = renderApp(api);
    await flush();
    await act(() => vi.advanceTimersByTimeAsync(250));
    const calls = api.getSettings.mock.calls.length;
    unmount();
    await act(() => vi.advanceTimersByTimeAsync(20_000));
    expect(api.getSettings.mock.calls.length).toBe(calls);
  });
});

describe('operations', () => {
  async function bootedApp(extra: Parameters<typeof fakeApi>[0] = {}) {
    const api = fakeApi({ ...bootAnswers(), ...extra });
    const hook = renderApp(api);
    await flush();
    expect(hook.result.current.loading).toBe(false);
    return { api, ...hook };
  }

  it('leaves the state alone when refreshWorld fails', async () => {
    let failBills = false;
    const { result } = await bootedApp({
      listAccounts: () => (failBills ? [{ id: 9 }] : [{ id: 1, name: 'Checking' }]),
      listBills: () => {
        if (failBills) throw new Error('list_bills: no such table');
        return [];
      },
    });
    const before = result.current;
    failBills = true;
    await act(async () => {
      await expect(result.current.refreshWorld()).rejects.toThrow('list_bills: no such table');
    });
    expect(result.current.accounts).toBe(before.accounts);
    expect(result.current.projecting).toBe(false);
  });

  it('refreshWorld reloads the lists and starts a projection', async () => {
    const { api, result } = await bootedApp({ runProjection: () => ({ months: [] }) });
    await act(() => result.current.refreshWorld());
    await flush();
    expect(api.runProjection).toHaveBeenCalledWith({});
    expect(result.current.projection).toEqual({ months: [] });
  });

  it('keeps the previous projection when one fails', async () => {
    let fail = false;
    const { result } = await bootedApp({
      runProjection: () => {
        if (fail) throw new Error('project: bad month: x');
        return { months: [1] };
      },
    });
    await act(() => result.current.runProjection());
    fail = true;
    await act(() => result.current.runProjection({ start_month: 'x' }));
    expect(result.current.projection).toEqual({ months: [1] });
    expect(result.current.projectionError).toBe('Bad month: x');
    expect(result.current.projecting).toBe(false);
  });

  it('a second notification replaces the first and lasts its full 4 s', async () => {
    vi.useFakeTimers();
    try {
      const { result } = await bootedApp();
      act(() => result.current.notify('Saved'));
      expect(result.current.notification).toEqual({ message: 'Saved', kind: 'success' });
      await act(() => vi.advanceTimersByTimeAsync(3000));
      act(() => result.current.notify('Failed', 'error'));
      expect(result.current.notification).toEqual({ message: 'Failed', kind: 'error' });
      await act(() => vi.advanceTimersByTimeAsync(3999));
      expect(result.current.notification).toEqual({ message: 'Failed', kind: 'error' });
      await act(() => vi.advanceTimersByTimeAsync(1));
      expect(result.current.notification).toBeNull();
    } finally {
      vi.useRealTimers();
    }
  });
});

it('useApp fails outside the provider', () => {
  vi.spyOn(console, 'error').mockImplementation(() => {});
  function Outside() {
    useApp();
    return null;
  }
  expect(() => render(<Outside />)).toThrow('useApp must be used inside AppProvider');
  vi.restoreAllMocks();
});
