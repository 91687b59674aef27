// What each Dashboard section draws, mapped from the view's state: the tiles, the chart card, the balance table's
// section and the quick update, each with the commands it runs.
import type { Api } from '../../api';
import { currentMonth } from '../../format';
import type { AccountTilesProps } from './AccountTiles';
import { columnAccounts, visibleColumns, type Columns } from './balanceTable';
import type { BalancesSectionProps } from './BalancesSection';
import type { ChartCardProps } from './ChartCard';
import { currentSectionShown, panEnabled, shownSpan, tableMonths, tableWindow } from './chartWindow';
import type { DashboardState } from './dashboardState';
import { sliceOf } from './derived';
import { reachedEndYear } from './endYear';
import type { QuickUpdatePanelProps } from './QuickUpdatePanel';
import { unpaidBills } from '../paymentMade';
import { routingOf } from '../routing';
import { pillSeries, shownSeries } from './series';
import type { DashAccount, DashBill, MonthWindow, Projection } from './types';

export interface DashboardSeen {
  api: Api;
  projecting: boolean;
  projectionError: string | null;
  settings: { projection_end_year?: unknown; default_account_id?: unknown } | null;
  accounts: readonly DashAccount[];
  bills: readonly DashBill[];
  projection: Projection | null;
  today: Date;
  // The projection's month keys.
  months: readonly string[];
  state: DashboardState;
  // The chart's series as chosen, and each one's values over all months.
  active: readonly string[];
  allValues: ReadonlyMap<string, readonly number[]>;
  columns: Columns;
  // The accounts that have a tile.
  tiles: readonly string[];
  theme: string | null;
}

export interface DashboardCommands {
  chooseRange: (months: number | null) => void;
  pan: (direction: -1 | 1) => void;
  zoomTo: (window: MonthWindow) => void;
  resetZoom: () => void;
  toggleSeries: (id: string) => void;
  switchNetWorth: () => void;
  toggleTile: (id: string) => void;
  moveColumn: (from: string, to: string) => void;
  toggleColumn: (id: string) => void;
  openMonth: (month: string) => void;
  openUpdate: (account: DashAccount | null) => void;
  saved: (account: DashAccount, total: number) => void;
  failed: (message: string) => void;
}

function chartCard(seen: DashboardSeen, c: DashboardCommands): Omit<ChartCardProps, 'onOpenSettings'> {
  const { months, state, projection, projectionError } = seen;
  const span = shownSpan(months, state.range, state.offset, state.zoom);
  const shown = sliceOf(months, span.start, span.end);
  const series = shownSeries(seen.active, seen.allValues, seen.accounts, span.start, span.end);
  const arrows = panEnabled(months, state.range, state.offset, state.zoom);
  return {
    range: state.range,
    projecting: seen.projecting,
    theme: seen.theme,
    pills: pillSeries(seen.accounts, state.showNetWorth, series.map((s) => s.id)),
    failure: projectionError === null ? null : { error: projectionError, reachedYear: reachedEndYear(seen.settings, seen.today) },
    chart:
      !projection && seen.projecting
        ? null
        : {
            months: shown,
            series,
            milestones: state.milestones,
            projectionMonths: projection?.months ?? {},
            slide: state.slide,
            slideKey: `${state.offset}:${state.zoom?.start ?? ''}`,
            onZoom: c.zoomTo,
            onMonthClick: c.openMonth,
          },
    foot:
      shown.length >= 2 && projectionError === null
        ? { shown: { months: shown, arrows }, zoomed: state.zoom !== null, panning: state.range !== null, onResetZoom: c.resetZoom, pan: c.pan }
        : null,
    onChooseRange: c.chooseRange,
    onToggleSeries: c.toggleSeries,
  };
}

function balances(seen: DashboardSeen, c: DashboardCommands): BalancesSectionProps {
  const { accounts, months, state, columns } = seen;
  const thisMonth = currentMonth(seen.today);
  const window = tableWindow(months, state.range, state.offset, state.zoom);
  const shownColumns = columnAccounts(visibleColumns(columns), accounts);
  return {
    empty: accounts.length === 0,
    visibleColumns: shownColumns,
    hiddenColumns: columnAccounts(columns.hidden, accounts),
    showNetWorth: state.showNetWorth,
    table: {
      accounts,
      columns: shownColumns,
      bills: seen.bills,
      months: seen.projection?.months ?? {},
      forecastMonths: tableMonths(months, thisMonth, state.range, window),
      currentMonth: thisMonth,
      showCurrent: currentSectionShown(window, thisMonth),
      showNetWorth: state.showNetWorth,
      onOpenMonth: c.openMonth,
    },
    onMoveColumn: c.moveColumn,
    onToggleColumn: c.toggleColumn,
    onSwitchNetWorth: c.switchNetWorth,
  };
}

function tiles(seen: DashboardSeen, c: DashboardCommands): AccountTilesProps {
  const { state } = seen;
  return {
    accounts: seen.accounts,
    bills: seen.bills,
    schedules: state.schedules,
    projection: seen.projection,
    unpaid: unpaidBills(routingOf(seen.accounts, seen.settings?.default_account_id), seen.bills),
    chosen: seen.tiles,
    today: seen.today,
    burstId: state.burstId,
    onToggle: c.toggleTile,
    onOpen: c.openUpdate,
  };
}

function quickUpdate(seen: DashboardSeen, c: DashboardCommands): QuickUpdatePanelProps | null {
  const { updating } = seen.state;
  if (!updating) return null;
  return {
    account: updating,
    api: seen.api,
    onClose: () => c.openUpdate(null),
    onSaved: (total) => c.saved(updating, total),
    onFailed: c.failed,
  };
}

export function dashboardSections(seen: DashboardSeen, commands: DashboardCommands) {
  return {
    tiles: tiles(seen, commands),
    chart: chartCard(seen, commands),
    balances: balances(seen, commands),
    quickUpdate: quickUpdate(seen, commands),
  };
}
