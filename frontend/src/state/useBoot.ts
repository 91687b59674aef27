// The boot of the page's store: the first attempt, the retry after every attempt of a boot failed, and the drop of
// a boot's outcome once a newer one runs or the provider is gone.
import { useCallback, useEffect, useRef, type Dispatch } from 'react';
import type { Api } from '../api';
import { boot, type Lists } from './boot';
import type { Action } from './reducer';

export function useBoot(api: Api, dispatch: Dispatch<Action>, firstLists?: Promise<Lists>, initialLists?: Lists) {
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
  }, [api, dispatch]);

  useEffect(() => {
    if (!initialLists) startBoot();
    return () => {
      if (bootRun.current) bootRun.current.cancelled = true;
    };
    // Boot runs once when the provider is first shown, whatever API it was first given; only a retry repeats it.
    // eslint-disable-next-line react-hooks/exhaustive-deps -- a later API must not start a second boot
  }, []);

  // The whole boot again, after every attempt of the last one failed.
  return useCallback(() => {
    dispatch({ type: 'BOOT_RETRY' });
    earlyLists.current = undefined;
    startBoot();
  }, [dispatch, startBoot]);
}
