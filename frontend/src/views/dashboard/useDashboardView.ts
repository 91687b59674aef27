// The Dashboard's state and commands: the first calls, the chosen window, series, tiles and columns with their
// stored copies, the quick update and its burst, and what the chart and the table show of the projection.
import { useCallback, useEffect, useLayoutEffect, useMemo, useReducer, useRef } from 'react';
import { currentMonth as currentMonthOf, formatMoney } from '../../format';
import { groupByBill } from '../../schedule';
import { useApp } from '../../state';
import { readFlag, readIdList, readJson, readMonthRange, readText, storageDefaults, storageKeys, writeFlag, writeJson, writeMonthRange } from '../../state/storage';
import type { ViewProps } from '../types';
import { columnAccounts, defaultColumnOrder, reconcileColumns, visibleColumns, type Columns } from './balanceTable';
import { panEnabled, shownSpan, tableWindow } from './chartWindow';
import { dashboardReducer, dashboardStart, liveMilestones, type DashboardAction, type DashboardState } from './dashboardState';
import { projectionMonthKeys, sliceOf } from './derived';
import { NET_WORTH, defaultActiveSeries, reconcileActiveSeries, sameList, seriesValues, shownSeries, withoutNetWorth } from './series';
import { defaultStatusAccounts, toggleStatusAccount } from './tiles';
import type { DashAccount, DashBill, MonthWindow, Projection } from './types';

const isTextList = (v: unknown): v is string[] => Array.isArray(v) && v.every((x) => typeof x === 'string');
const BURST_MS = 900;

// A stored id list, or null when the user has chosen nothing yet and the default follows the accounts.
const storedIds = (key: string): string[] | null => (readText(key) === null ? null : readIdList(key, []));

function initialSeries(accounts: readonly DashAccount[]): string[] {
  const stored = readJson<string[] | null>(storageKeys.dashboardActiveSeries, (v): v is string[] => isTextList(v), null);
  if (stored) return stored;
  const first = defaultActiveSeries(accounts);
  writeJson(storageKeys.dashboardActiveSeries, first);
  return first;
}

const storedStart = (accounts: readonly DashAccount[]): DashboardState =>
  dashboardStart({
    range: readMonthRange(storageKeys.dashboardChartRange, storageDefaults.dashboardChartRange),
    chosenSeries: initialSeries(accounts),
    showNetWorth: readFlag(storageKeys.dashboardShowNetWorth, storageDefaults.dashboardShowNetWorth),
    chosenTiles: storedIds(storageKeys.dashboardStatusAccounts),
    storedOrder: storedIds(storageKeys.dashboardTableColumns),
    storedHidden: storedIds(storageKeys.dashboardTableHiddenColumns),
  });

type Dispatch = (action: DashboardAction) => void;

// First show: a fresh projection and the milestones; the last projection stays on screen meanwhile. Sent from a
// layout effect, before the first paint, so that the program runs them while the page paints. The schedules follow
// the bills.
function useFirstCalls(dispatch: Dispatch) {
  const { api, runProjection, bills } = useApp();
  useLayoutEffect(() => {
    void runProjection({});
    let live = true;
    api.listMilestones().then(
      (list) => live && dispatch({ type: 'milestonesLoaded', milestones: liveMilestones(list) }),
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, [api, runProjection, dispatch]);

  useLayoutEffect(() => {
    let live = true;
    api.getAllBillSchedules().then(
      (list) => live && dispatch({ type: 'schedulesLoaded', schedules: groupByBill(list) }),
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, [api, bills, dispatch]);
}

// Series of deleted accounts leave the chart, and columns of deleted accounts the table; the stored choices
// with them.
function useReconciled(state: DashboardState, accounts: readonly DashAccount[]) {
  const { chosenSeries, storedOrder, storedHidden } = state;
  const active = useMemo(() => reconcileActiveSeries(chosenSeries, accounts), [chosenSeries, accounts]);
  useEffect(() => {
    if (!sameList(active, chosenSeries)) writeJson(storageKeys.dashboardActiveSeries, active);
  }, [active, chosenSeries]);

  const columns: Columns = useMemo(
    () => reconcileColumns({ order: storedOrder ?? defaultColumnOrder(accounts), hidden: storedHidden ?? [] }, accounts),
    [storedOrder, storedHidden, accounts],
  );
  useEffect(() => {
    if (storedOrder !== null && !sameList(columns.order, storedOrder)) writeJson(storageKeys.dashboardTableColumns, columns.order);
    if (storedHidden !== null && !sameList(columns.hidden, storedHidden)) writeJson(storageKeys.dashboardTableHiddenColumns, columns.hidden);
  }, [columns, storedOrder, storedHidden]);
  return { active, columns };
}

// The quick update's panel and the burst on the tile it updated.
function useQuickUpdateFlow(dispatch: Dispatch) {
  const { notify, refreshWorld } = useApp();
  const burstTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  useEffect(() => () => {
    if (burstTimer.current !== null) clearTimeout(burstTimer.current);
  }, []);
  const saved = (account: DashAccount, total: number) => {
    notify(`${account.name} updated to ${formatMoney(total)}`);
    dispatch({ type: 'updated', accountId: account.id });
    if (burstTimer.current !== null) clearTimeout(burstTimer.current);
    burstTimer.current = setTimeout(() => dispatch({ type: 'burstEnded' }), BURST_MS);
    void refreshWorld().catch(() => undefined);
  };
  return {
    openUpdate: (account: DashAccount | null) => dispatch({ type: 'openUpdate', account }),
    saved,
    failed: (message: string) => notify(`Update failed: ${message}`, 'error'),
  };
}

export function useDashboardView(navigateTo: ViewProps['navigateTo']) {
  const app = useApp();
  const accounts: readonly DashAccount[] = app.accounts;
  const bills: readonly DashBill[] = app.bills;
  const projection: Projection | null = app.projection;
  const today = new Date();
  const thisMonth = currentMonthOf(today);
  const [state, dispatch] = useReducer(dashboardReducer, accounts, storedStart);
  useFirstCalls(dispatch);
  const { active, columns } = useReconciled(state, accounts);
  const update = useQuickUpdateFlow(dispatch);

  const months = projectionMonthKeys(projection);
  const allValues = useMemo(
    () => new Map([...active, NET_WORTH].map((id) => [id, seriesValues(projection, id, accounts)])),
    [active, projection, accounts],
  );
  const openMonth = useCallback((month: string) => navigateTo('cashflow', { month }), [navigateTo]);
  const zoomTo = useCallback((window: MonthWindow) => dispatch({ type: 'zoom', window }), []);

  const setSeries = (next: string[]) => {
    dispatch({ type: 'series', ids: next });
    writeJson(storageKeys.dashboardActiveSeries, next);
  };
  const commands = {
    chooseRange: (months: number | null) => {
      dispatch({ type: 'chooseRange', months });
      writeMonthRange(storageKeys.dashboardChartRange, months);
    },
    pan: (direction: -1 | 1) => dispatch({ type: 'pan', direction, months }),
    resetZoom: () => dispatch({ type: 'resetZoom' }),
    setSeries,
    switchNetWorth: () => {
      const on = !state.showNetWorth;
      dispatch({ type: 'netWorth', on });
      writeFlag(storageKeys.dashboardShowNetWorth, on);
      if (!on) setSeries(withoutNetWorth(active));
    },
    toggleTile: (id: string) => {
      const next = toggleStatusAccount(state.chosenTiles ?? defaultStatusAccounts(accounts), id, accounts);
      dispatch({ type: 'tiles', ids: next });
      writeJson(storageKeys.dashboardStatusAccounts, next);
    },
    setColumns: (next: Columns) => {
      dispatch({ type: 'columns', columns: next });
      writeJson(storageKeys.dashboardTableColumns, next.order);
      writeJson(storageKeys.dashboardTableHiddenColumns, next.hidden);
    },
  };

  const span = shownSpan(months, state.range, state.offset, state.zoom);
  const shown = {
    months: sliceOf(months, span.start, span.end),
    series: shownSeries(active, allValues, accounts, span.start, span.end),
    arrows: panEnabled(months, state.range, state.offset, state.zoom),
    tableWindow: tableWindow(months, state.range, state.offset, state.zoom),
    visibleColumns: columnAccounts(visibleColumns(columns), accounts),
    hiddenColumns: columnAccounts(columns.hidden, accounts),
  };
  return { app, accounts, bills, projection, today, thisMonth, months, state, active, columns, shown, openMonth, zoomTo, update, ...commands };
}

export type DashboardViewState = ReturnType<typeof useDashboardView>;
