// The Dashboard's stored choices: the range, series, net worth, tiles and columns read as the view starts, and the
// commands that change them (with the chart's pan and zoom) and write them back.
import { useCallback } from 'react';
import { readFlag, readIdList, readJson, readMonthRange, readText, storageDefaults, storageKeys, writeFlag, writeJson, writeMonthRange } from '../../state/storage';
import { moveColumn, toggleColumn, type Columns } from './balanceTable';
import { dashboardStart, type DashboardAction, type DashboardState } from './dashboardState';
import { defaultActiveSeries, toggleSeries, withoutNetWorth } from './series';
import { toggleStatusAccount } from './tiles';
import type { DashAccount, MonthWindow } from './types';

const isTextList = (v: unknown): v is string[] => Array.isArray(v) && v.every((x) => typeof x === 'string');

// A stored id list, or null when the user has chosen nothing yet and the default follows the accounts.
const storedIds = (key: string): string[] | null => (readText(key) === null ? null : readIdList(key, []));

function initialSeries(accounts: readonly DashAccount[]): string[] {
  const stored = readJson<string[] | null>(storageKeys.dashboardActiveSeries, (v): v is string[] => isTextList(v), null);
  if (stored) return stored;
  const first = defaultActiveSeries(accounts);
  writeJson(storageKeys.dashboardActiveSeries, first);
  return first;
}

export const storedStart = (accounts: readonly DashAccount[]): DashboardState =>
  dashboardStart({
    range: readMonthRange(storageKeys.dashboardChartRange, storageDefaults.dashboardChartRange),
    chosenSeries: initialSeries(accounts),
    showNetWorth: readFlag(storageKeys.dashboardShowNetWorth, storageDefaults.dashboardShowNetWorth),
    chosenTiles: storedIds(storageKeys.dashboardStatusAccounts),
    storedOrder: storedIds(storageKeys.dashboardTableColumns),
    storedHidden: storedIds(storageKeys.dashboardTableHiddenColumns),
  });

type Dispatch = (action: DashboardAction) => void;

interface Chosen {
  accounts: readonly DashAccount[];
  active: readonly string[];
  columns: Columns;
  tiles: readonly string[];
  // The projection's month keys.
  months: readonly string[];
}

// The commands that change a stored choice (range, series, net worth, tiles, columns) and the chart's pan and zoom.
export function useStoredChoices(dispatch: Dispatch, state: DashboardState, { accounts, active, columns, tiles, months }: Chosen) {
  const setSeries = (next: string[]) => {
    dispatch({ type: 'series', ids: next });
    writeJson(storageKeys.dashboardActiveSeries, next);
  };
  const setColumns = (next: Columns) => {
    dispatch({ type: 'columns', columns: next });
    writeJson(storageKeys.dashboardTableColumns, next.order);
    writeJson(storageKeys.dashboardTableHiddenColumns, next.hidden);
  };
  const zoomTo = useCallback((window: MonthWindow) => dispatch({ type: 'zoom', window }), [dispatch]);
  return {
    chooseRange: (chosen: number | null) => {
      dispatch({ type: 'chooseRange', months: chosen });
      writeMonthRange(storageKeys.dashboardChartRange, chosen);
    },
    pan: (direction: -1 | 1) => dispatch({ type: 'pan', direction, months }),
    zoomTo,
    resetZoom: () => dispatch({ type: 'resetZoom' }),
    toggleSeries: (id: string) => setSeries(toggleSeries(active, id)),
    switchNetWorth: () => {
      const on = !state.showNetWorth;
      dispatch({ type: 'netWorth', on });
      writeFlag(storageKeys.dashboardShowNetWorth, on);
      if (!on) setSeries(withoutNetWorth(active));
    },
    toggleTile: (id: string) => {
      const next = toggleStatusAccount(tiles, id, accounts);
      dispatch({ type: 'tiles', ids: next });
      writeJson(storageKeys.dashboardStatusAccounts, next);
    },
    moveColumn: (from: string, to: string) => setColumns(moveColumn(columns, from, to)),
    toggleColumn: (id: string) => setColumns(toggleColumn(columns, id)),
  };
}
