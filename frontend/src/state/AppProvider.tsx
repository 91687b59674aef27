// The one store of shared page state, the operations that fill it, and the boot.
import { createContext, useCallback, useContext, useEffect, useMemo, useReducer, useRef, useState, type ReactNode } from 'react';
import { api as pageApi, errorText, type Api, type ProjectionRequest } from '../api';
import { boot, loadLists, type Lists } from './boot';
import { initialState, reducer, type AppState } from './reducer';

export const notificationMs = 4000;

export type ViewParams = Record<string, unknown>;
export type NavigateTo = (view: string, params?: ViewParams) => void;

export interface Navigation {
  // The parameters of each view's last navigation.
  params: Record<string, ViewParams>;
  // Renewed on every navigation to Cash Flow, so that it is rebuilt at the requested month.
  cashflowVersion: number;
}

export interface AppContextValue extends AppState {
  api: Api;
  runProjection(request?: ProjectionRequest): Promise<void>;
  refreshWorld(): Promise<void>;
  refreshSettings(): Promise<void>;
  refreshAccounts(): Promise<void>;
  refreshScenarios(): Promise<void>;
  refreshBills(): Promise<void>;
  setView(view: string): void;
  // The whole boot again, after every attempt of the last one failed.
  retryBoot(): void;
  notify(message: string, kind?: string): void;
  navigateTo: NavigateTo;
  navigation: Navigation;
}

const AppContext = createContext<AppContextValue | null>(null);

export interface AppProviderProps {
  api?: Api;
  // The boot's first attempt when the page has already sent it (main.tsx); a retry after a failed boot calls anew.
  firstLists?: Promise<Lists>;
  // Its answers when they came before the page was first drawn: the provider starts booted, without a boot.
  initialLists?: Lists;
  children?: ReactNode;
}

export function AppProvider({ api = pageApi, firstLists, initialLists, children }: AppProviderProps) {
  const [state, dispatch] = useReducer(reducer, initialState, (base) =>
    initialLists ? reducer(base, { type: 'SET_INITIAL', payload: initialLists }) : base,
  );
  const [navigation, setNavigation] = useState<Navigation>({ params: {}, cashflowVersion: 0 });
  const hideTimer = useRef<ReturnType<typeof setTimeout> | null>(null);

  // The boot under way; a newer one, or the provider's removal, drops its outcome.
  const bootRun = useRef<{ cancelled: boolean } | null>(null);
  const earlyLists = useRef(firstLists);
  const startBoot = useCallback(() => {
    if (bootRun.current) bootRun.current.cancelled = true;
    const run = { cancelled: false };
    bootRun.current = run;
    void boot(api, {
      cancelled: () => run.cancelled,
      sleep: (ms) => new Promise((resolve) => setTimeout(resolve, ms)),
      finish: (payload) => dispatch({ type: 'SET_INITIAL', payload }),
      logFailure: (error) => console.error('Boot failed after retries:', error),
    }, earlyLists.current);
  }, [api]);

  useEffect(() => {
    if (!initialLists) startBoot();
    return () => {
      if (bootRun.current) bootRun.current.cancelled = true;
    };
    // Boot runs once when the provider is first shown, whatever API it was first given; only a retry repeats it.
    // eslint-disable-next-line react-hooks/exhaustive-deps -- a later API must not start a second boot
  }, []);

  const retryBoot = useCallback(() => {
    dispatch({ type: 'BOOT_RETRY' });
    earlyLists.current = undefined;
    startBoot();
  }, [startBoot]);

  useEffect(
    () => () => {
      if (hideTimer.current !== null) clearTimeout(hideTimer.current);
    },
    [],
  );

  const runProjection = useCallback(
    async (request: ProjectionRequest = {}) => {
      dispatch({ type: 'SET_PROJECTING' });
      try {
        dispatch({ type: 'SET_PROJECTION', payload: await api.runProjection(request) });
      } catch (error) {
        dispatch({ type: 'SET_PROJECTION_ERROR', payload: errorText(error) });
      }
    },
    [api],
  );

  const refreshWorld = useCallback(async () => {
    const lists = await loadLists(api);
    dispatch({ type: 'SET_INITIAL', payload: lists });
    void runProjection({});
  }, [api, runProjection]);

  const refreshSettings = useCallback(async () => {
    dispatch({ type: 'SET_SETTINGS', payload: await api.getSettings() });
  }, [api]);
  const refreshAccounts = useCallback(async () => {
    dispatch({ type: 'SET_ACCOUNTS', payload: await api.listAccounts() });
  }, [api]);
  const refreshScenarios = useCallback(async () => {
    dispatch({ type: 'SET_SCENARIOS', payload: await api.listScenarios() });
  }, [api]);
  const refreshBills = useCallback(async () => {
    dispatch({ type: 'SET_BILLS', payload: await api.listBills() });
  }, [api]);

  const setView = useCallback((view: string) => dispatch({ type: 'SET_VIEW', payload: view }), []);

  const notify = useCallback((message: string, kind = 'success') => {
    if (hideTimer.current !== null) clearTimeout(hideTimer.current);
    dispatch({ type: 'NOTIFY', payload: { message, kind } });
    hideTimer.current = setTimeout(() => {
      hideTimer.current = null;
      dispatch({ type: 'CLEAR_NOTIFY' });
    }, notificationMs);
  }, []);

  const navigateTo = useCallback<NavigateTo>(
    (view, params = {}) => {
      setNavigation((current) => ({
        params: { ...current.params, [view]: params },
        cashflowVersion: view === 'cashflow' ? current.cashflowVersion + 1 : current.cashflowVersion,
      }));
      setView(view);
    },
    [setView],
  );

  const value = useMemo<AppContextValue>(
    () => ({
      ...state,
      api,
      runProjection,
      refreshWorld,
      refreshSettings,
      refreshAccounts,
      refreshScenarios,
      refreshBills,
      setView,
      retryBoot,
      notify,
      navigateTo,
      navigation,
    }),
    [state, api, runProjection, refreshWorld, refreshSettings, refreshAccounts, refreshScenarios, refreshBills, setView, retryBoot, notify, navigateTo, navigation],
  );

  return <AppContext.Provider value={value}>{children}</AppContext.Provider>;
}

export function useApp(): AppContextValue {
  const value = useContext(AppContext);
  if (value === null) throw new Error('useApp must be used inside AppProvider');
  return value;
}
