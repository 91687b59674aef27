// The Bills view's state: the table's sort, every bill's schedule entries, the open panel and the bill being
// deleted, with the work each of them starts.
import { useCallback, useEffect, useState } from 'react';
import { groupByBill } from '../../schedule';
import { errorText, type ListedBill, type ListedScheduleEntry } from '../../api';
import { useApp } from '../../state';
import { nextSort, readBillsSort, writeBillsSort, type BillsSort, type SortKey } from './billsSort';

export type BillsPanel = { kind: 'create' } | { kind: 'edit' | 'schedule' | 'overrides'; bill: ListedBill };

export function useBillsView() {
  const { api, refreshWorld, notify } = useApp();
  const [sort, setSort] = useState<BillsSort>(readBillsSort);
  const [schedules, setSchedules] = useState<Map<number, ListedScheduleEntry[]>>(() => new Map());
  const [panel, setPanel] = useState<BillsPanel | null>(null);
  const [deleting, setDeleting] = useState<ListedBill | null>(null);

  // A failed load keeps the map as it was.
  const loadSchedules = useCallback(
    () =>
      api.getAllBillSchedules().then(
        (list) => setSchedules(groupByBill(list)),
        () => {
          /* keep the schedules already shown */
        },
      ),
    [api],
  );

  useEffect(() => {
    void loadSchedules();
  }, [loadSchedules]);

  const sortBy = (key: SortKey) => {
    const next = nextSort(sort, key);
    setSort(next);
    writeBillsSort(next);
  };

  const removeEntry = async (entry: ListedScheduleEntry) => {
    try {
      await api.deleteScheduleEntry(entry.id);
      await loadSchedules();
      void refreshWorld().catch(() => undefined);
      notify('Scheduled change removed');
    } catch (e) {
      notify(errorText(e), 'error');
    }
  };

  const confirmDelete = async () => {
    if (!deleting) return;
    try {
      await api.deleteBill(deleting.id);
      await refreshWorld();
      notify('Bill deleted');
      setDeleting(null);
    } catch (e) {
      notify(errorText(e), 'error');
    }
  };

  const saved = async (created: boolean) => {
    await refreshWorld();
    notify(created ? 'Bill added' : 'Bill updated');
    setPanel(null);
  };

  const close = () => setPanel(null);

  return { sort, sortBy, schedules, panel, setPanel, close, saved, removeEntry, deleting, setDeleting, confirmDelete };
}

export type BillsViewState = ReturnType<typeof useBillsView>;
