// Navigation between views: the view shown, and the parameters each view was last sent to with.
import { useCallback, useState, type Dispatch } from 'react';
import type { Action } from './reducer';

export type ViewParams = Record<string, unknown>;
export type NavigateTo = (view: string, params?: ViewParams) => void;

export interface Navigation {
  // The parameters of each view's last navigation.
  params: Record<string, ViewParams>;
  // Renewed on every navigation to Cash Flow, so that it is rebuilt at the requested month.
  cashflowVersion: number;
}

export function useNavigation(dispatch: Dispatch<Action>) {
  const [navigation, setNavigation] = useState<Navigation>({ params: {}, cashflowVersion: 0 });

  const setView = useCallback((view: string) => dispatch({ type: 'SET_VIEW', payload: view }), [dispatch]);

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

  return { navigation, setView, navigateTo };
}
