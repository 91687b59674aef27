// The one store of shared page state: the reducer's state with the boot, the loaders, the notification line and
// navigation, each kept by a hook beside it.
import { createContext, useContext, useEffect, useMemo, useReducer, type ReactNode } from 'react';
import { api as pageApi, type Api, type ProjectionRequest, type Sandbox } from '../api';
import type { Lists } from './boot';
import { initialState, reducer, type AppState } from './reducer';
import { useBoot } from './useBoot';
import { useNavigation, type NavigateTo, type Navigation } from './useNavigation';
import { useNotify } from './useNotify';
import { useStoreLoaders } from './useStoreLoaders';

export { notificationMs } from './useNotify';
export type { NavigateTo, Navigation, ViewParams } from './useNavigation';

export interface AppContextValue extends AppState {
  api: Api;
  runProjection(request?: ProjectionRequest): Promise<void>;
  refreshWorld(): Promise<void>;
  refreshSettings(): Promise<void>;
  refreshAccounts(): Promise<void>;
  refreshScenarios(): Promise<void>;
  refreshBills(): Promise<void>;
  refreshSandboxes(): Promise<void>;
  setSandboxes(list: Sandbox[]): void;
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
  const retryBoot = useBoot(api, dispatch, firstLists, initialLists);
  const notify = useNotify(dispatch);
  const loaders = useStoreLoaders(api, dispatch);
  const { navigation, setView, navigateTo } = useNavigation(dispatch);
  const { refreshSandboxes } = loaders;
  const booted = !state.loading && !state.bootFailed;

  // The sandboxes once the plan has loaded; a failed read leaves the forms with the live plan only.
  useEffect(() => {
    if (booted) refreshSandboxes().catch(() => undefined);
  }, [booted, refreshSandboxes]);

  const value = useMemo<AppContextValue>(
    () => ({ ...state, api, ...loaders, setView, retryBoot, notify, navigateTo, navigation }),
    [state, api, loaders, setView, retryBoot, notify, navigateTo, navigation],
  );

  return <AppContext.Provider value={value}>{children}</AppContext.Provider>;
}

export function useApp(): AppContextValue {
  const value = useContext(AppContext);
  if (value === null) throw new Error('useApp must be used inside AppProvider');
  return value;
}
