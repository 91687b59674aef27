// The Dashboard's state and commands: the first calls, the chosen window, series, tiles and columns with their
// stored copies, and the quick update and its burst; dashboardSections maps them to the props of each section.
import { useCallback, useEffect, useLayoutEffect, useMemo, useReducer, useRef } from 'react';
import { formatMoney } from '../../format';
import { groupByBill } from '../../schedule';
import { useApp } from '../../state';
import { storageKeys, writeJson } from '../../state/storage';
import type { ViewProps } from '../types';
import { defaultColumnOrder, reconcileColumns, type Columns } from './balanceTable';
import { dashboardSections, type DashboardSeen } from './dashboardSections';
import { dashboardReducer, liveMilestones, type DashboardAction, type DashboardState } from './dashboardState';
import { projectionMonthKeys } from './derived';
import { NET_WORTH, reconcileActiveSeries, sameList, scenarioLine, seriesValues } from './series';
import { chosenTiles } from './tiles';
import type { DashAccount, Projection } from './types';
import { storedStart, useStoredChoices } from './useStoredChoices';

const BURST_MS = 900;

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

// What the Dashboard shows of its state, and what each section draws of it with the commands it runs.
export function useDashboardView(navigateTo: ViewProps['navigateTo']) {
  const app = useApp();
  const accounts: readonly DashAccount[] = app.accounts;
  const projection: Projection | null = app.projection;
  const today = new Date();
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
  const tiles = chosenTiles(state.chosenTiles, accounts);
  const choices = useStoredChoices(dispatch, state, { accounts, active, columns, tiles, months });
  // The theme is chosen in Settings, another view: it holds while this one is shown.
  const theme = document.documentElement.getAttribute('data-theme');
  const { api, projecting, projectionError, settings, bills } = app;
  const seen: DashboardSeen = { api, projecting, projectionError, settings, accounts, bills, projection, today, months, state, active, allValues, columns, tiles, theme };
  return {
    bootFailed: app.bootFailed,
    retryBoot: app.retryBoot,
    welcome: accounts.length === 0 && !app.projecting,
    header: { scenario: scenarioLine(projection), projecting: app.projecting, onRefresh: () => void app.runProjection({}) },
    ...dashboardSections(seen, { ...choices, ...update, openMonth }),
  };
}
