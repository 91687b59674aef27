// The operations that fill the store from the API: the projection, the whole world, and each list on its own.
import { useCallback, useMemo, type Dispatch } from 'react';
import { errorText, type Api, type ProjectionRequest, type Sandbox } from '../api';
import { loadLists } from './boot';
import type { Action } from './reducer';

export function useStoreLoaders(api: Api, dispatch: Dispatch<Action>) {
  const runProjection = useCallback(
    async (request: ProjectionRequest = {}) => {
      dispatch({ type: 'SET_PROJECTING' });
      try {
        dispatch({ type: 'SET_PROJECTION', payload: await api.runProjection(request) });
      } catch (error) {
        dispatch({ type: 'SET_PROJECTION_ERROR', payload: errorText(error) });
      }
    },
    [api, dispatch],
  );

  const refreshWorld = useCallback(async () => {
    const lists = await loadLists(api);
    dispatch({ type: 'SET_INITIAL', payload: lists });
    void runProjection({});
  }, [api, dispatch, runProjection]);

  const refreshSettings = useCallback(async () => {
    dispatch({ type: 'SET_SETTINGS', payload: await api.getSettings() });
  }, [api, dispatch]);
  const refreshAccounts = useCallback(async () => {
    dispatch({ type: 'SET_ACCOUNTS', payload: await api.listAccounts() });
  }, [api, dispatch]);
  const refreshScenarios = useCallback(async () => {
    dispatch({ type: 'SET_SCENARIOS', payload: await api.listScenarios() });
  }, [api, dispatch]);
  const refreshBills = useCallback(async () => {
    dispatch({ type: 'SET_BILLS', payload: await api.listBills() });
  }, [api, dispatch]);

  const refreshSandboxes = useCallback(async () => {
    dispatch({ type: 'SET_SANDBOXES', payload: await api.listSandboxes() });
  }, [api, dispatch]);
  // A list read by a view that lists them itself (Rudider) is shared as it came.
  const setSandboxes = useCallback((list: Sandbox[]) => dispatch({ type: 'SET_SANDBOXES', payload: list }), [dispatch]);

  return useMemo(
    () => ({ runProjection, refreshWorld, refreshSettings, refreshAccounts, refreshScenarios, refreshBills, refreshSandboxes, setSandboxes }),
    [runProjection, refreshWorld, refreshSettings, refreshAccounts, refreshScenarios, refreshBills, refreshSandboxes, setSandboxes],
  );
}
