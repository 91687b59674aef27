// The Events view's state: the four lists, the open form and the row being deleted, with the work each starts.
import { useCallback, useEffect, useMemo, useState } from 'react';
import { useApp } from '../../state';
import { emptyLists, KIND_LIST, KINDS, type EventBody, type EventRow, type Kind, type Lists } from './eventKinds';
import { forecastLastMonth, savedToast } from './forecastEnd';

export function useEventsView() {
  const { api, runProjection, notify, sandboxes, settings } = useApp();
  const sandboxKey = sandboxes.map((s) => s.id).join(',');
  const sandboxIds = useMemo(() => (sandboxKey === '' ? [] : sandboxKey.split(',').map(Number)), [sandboxKey]);
  const [lists, setLists] = useState<Lists>(emptyLists);
  const [panel, setPanel] = useState<{ kind: Kind; item: EventRow | null } | null>(null);
  const [deleting, setDeleting] = useState<{ kind: Kind; item: EventRow } | null>(null);

  // A list that fails to load is shown empty.
  const load = useCallback(
    async (kind: Kind) => {
      let rows: EventRow[] = [];
      try {
        rows = await KINDS[kind].list(api, sandboxIds);
      } catch {
        rows = [];
      }
      setLists((current) => ({ ...current, [kind]: rows }));
    },
    [api, sandboxIds],
  );

  useEffect(() => {
    void Promise.all(KIND_LIST.map((kind) => load(kind)));
  }, [load]);

  const save = (kind: Kind, item: EventRow | null) => async (body: EventBody) => {
    const info = KINDS[kind];
    if (item) await info.update(api, item.id, body);
    else await info.create(api, body);
    await load(kind);
    if (info.reprojects) void runProjection({});
    const done = item ? info.updated : info.added;
    // An edit sends its month only when it changed. Milestones change no number: only money items are told.
    const month = 'planned_month' in body ? body.planned_month : item?.planned_month;
    notify(info.reprojects ? savedToast(done, month, forecastLastMonth(settings)) : done);
    setPanel(null);
  };

  const confirmDelete = async () => {
    if (!deleting) return;
    const info = KINDS[deleting.kind];
    try {
      await info.remove(api, deleting.item.id);
    } catch {
      // The confirmation stays open; nothing is reported.
      return;
    }
    await load(deleting.kind);
    if (info.reprojects) void runProjection({});
    notify('Deleted');
    setDeleting(null);
  };

  const add = (kind: Kind) => () => setPanel({ kind, item: null });
  const close = () => setPanel(null);

  return { lists, panel, setPanel, add, close, save, deleting, setDeleting, confirmDelete };
}

export type EventsViewState = ReturnType<typeof useEventsView>;
