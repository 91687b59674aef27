// The month checklist's state: the month shown and its load, the sort, the one-time filter, the unlock of a far
// month's checkboxes and the open panel, with the work that follows a change.
import { useMemo, useState } from 'react';
import { currentMonth, formatLongMonth } from '../../format';
import { groupByBill } from '../../schedule';
import type { ListedScheduleEntry } from '../../api';
import { readSort, storageDefaults, storageKeys, useApp, writeJson, type SortState, type ViewParams } from '../../state';
import type { PanelState } from './panels';
import { canToggle, endYear, entriesOf, isFuture, monthClass, monthParam, nextSort, projectionMonth } from './model';
import { useMonthLoad } from './useMonthLoad';
import { useRowActions } from './useRowActions';

export function useCashFlowView(params: ViewParams) {
  const { accounts, settings, projection, refreshWorld, notify } = useApp();
  const today = currentMonth();
  const [month, setMonth] = useState<string>(() => monthParam(params) ?? today);
  const [unlocked, setUnlocked] = useState(false);
  const { load, reload } = useMonthLoad(month);
  const [sort, setSort] = useState<SortState>(() => readSort(storageKeys.cashflowSort, storageDefaults.cashflowSort));
  const [oneTimeOnly, setOneTimeOnly] = useState(false);
  const [panel, setPanel] = useState<PanelState | null>(null);
  const cls = monthClass(month, today);

  const goTo = (next: string) => {
    if (next === month) return;
    setUnlocked(false);
    setPanel(null);
    setMonth(next);
  };

  const changeSort = (key: 'label' | 'amount') => {
    const next = nextSort(sort, key);
    setSort(next);
    writeJson(storageKeys.cashflowSort, next);
  };

  // A settled box or a logged spending redraws the month in place; a saved panel reloads it.
  const refreshQuietly = () => {
    void reload(true);
    void refreshWorld().catch(() => undefined);
  };
  const afterChange = (toast?: string) => {
    setPanel(null);
    void reload(false);
    void refreshWorld().catch(() => undefined);
    if (toast) notify(toast);
  };

  const pm = useMemo(() => projectionMonth(projection, month), [projection, month]);
  const entries = useMemo(() => (load.state === 'ready' ? entriesOf(load.doc, accounts, pm, isFuture(cls)) : null), [load, accounts, pm, cls]);
  const schedules = useMemo(() => (load.state === 'ready' ? groupByBill(load.schedules) : new Map<number, ListedScheduleEntry[]>()), [load]);
  const togglable = canToggle(cls, unlocked);
  const rowProps = useRowActions({ month, cls, togglable, schedules, setPanel, reload, afterChange, refreshQuietly });

  return {
    today,
    month,
    cls,
    long: formatLongMonth(month),
    lastYear: endYear(settings, today),
    load,
    entries,
    sort,
    changeSort,
    oneTimeOnly,
    setOneTimeOnly,
    unlocked,
    setUnlocked,
    panel,
    setPanel,
    goTo,
    afterChange,
    refreshQuietly,
    rowProps,
  };
}

export type CashFlowViewState = ReturnType<typeof useCashFlowView>;
