// One month's this-month document and the bills' schedules, loaded together; a later load wins over one still
// under way, so a quick step through the months never shows a month it has left.
import { useCallback, useEffect, useRef, useState } from 'react';
import type { ListedScheduleEntry, ThisMonthDocument } from '../../api';
import { useApp } from '../../state';

export type Load = { state: 'loading' } | { state: 'failed'; month: string } | { state: 'ready'; month: string; doc: ThisMonthDocument; schedules: ListedScheduleEntry[] };

export function useMonthLoad(month: string) {
  const { api } = useApp();
  const [load, setLoad] = useState<Load>({ state: 'loading' });
  const loadId = useRef(0);

  // A silent load keeps the month on screen while it runs, and keeps it too when the load fails.
  const fetchMonth = useCallback(
    async (silent: boolean) => {
      const id = ++loadId.current;
      let doc: ThisMonthDocument;
      try {
        doc = await api.getThisMonth(month);
      } catch {
        if (id === loadId.current && !silent) setLoad({ state: 'failed', month });
        return;
      }
      // Without the schedules the checklist still shows, only without its provenance chips.
      const schedules: ListedScheduleEntry[] = await api.getAllBillSchedules().catch(() => []);
      if (id === loadId.current) setLoad({ state: 'ready', month, doc, schedules });
    },
    [api, month],
  );

  const reload = useCallback(
    (silent: boolean) => {
      if (!silent) setLoad({ state: 'loading' });
      return fetchMonth(silent);
    },
    [fetchMonth],
  );

  useEffect(() => {
    void fetchMonth(false);
  }, [fetchMonth]);

  // What was loaded for another month is no answer for this one: the new month is loading until its own answer.
  return { load: load.state !== 'loading' && load.month !== month ? ({ state: 'loading' } as const) : load, reload };
}
