// The notification line: each message replaces the one shown and hides itself after a while.
import { useCallback, useEffect, useRef, type Dispatch } from 'react';
import type { Action } from './reducer';

export const notificationMs = 4000;

export function useNotify(dispatch: Dispatch<Action>) {
  const hideTimer = useRef<ReturnType<typeof setTimeout> | null>(null);

  useEffect(
    () => () => {
      if (hideTimer.current !== null) clearTimeout(hideTimer.current);
    },
    [],
  );

  return useCallback((message: string, kind = 'success') => {
    if (hideTimer.current !== null) clearTimeout(hideTimer.current);
    dispatch({ type: 'NOTIFY', payload: { message, kind } });
    hideTimer.current = setTimeout(() => {
      hideTimer.current = null;
      dispatch({ type: 'CLEAR_NOTIFY' });
    }, notificationMs);
  }, [dispatch]);
}
