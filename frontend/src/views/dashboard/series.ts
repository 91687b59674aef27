// The chart's series: their ids, names and colours, their values per month, and the list of active ones.
import { seriesColor, springShade } from '../../format';
import { accountShownName } from '../accountNames';
import { byGroup, isOwedAccount, isPayInFullCard } from './accounts';
import { cachedSeries, projectionMonthList, sliceOf } from './derived';
import type { DashAccount, Projection } from './types';

const noValues: readonly number[] = [];

export interface SeriesInfo {
  readonly id: string;
  readonly label: string;
  readonly color: string;
}

export const NET_WORTH = 'net_worth';
export const TOTAL_INCOME = 'total_income';
export const TOTAL_EXPENSES = 'total_expenses';

const fixedSeries: Record<string, SeriesInfo> = {
  [NET_WORTH]: { id: NET_WORTH, label: 'Net worth', color: '#F59E0B' },
  [TOTAL_INCOME]: { id: TOTAL_INCOME, label: 'Total income', color: '#34D399' },
  [TOTAL_EXPENSES]: { id: TOTAL_EXPENSES, label: 'Total expenses', color: '#F87171' },
};

export const accountSeriesId = (accountId: number | string): string => `account_${accountId}`;

function accountOf(id: string, accounts: readonly DashAccount[]): DashAccount | undefined {
  if (!id.startsWith('account_')) return undefined;
  const accountId = id.slice('account_'.length);
  return accounts.find((a) => String(a.id) === accountId);
}

// An account's colour follows its place in the shared list, not its group.
export function seriesInfo(id: string, accounts: readonly DashAccount[]): SeriesInfo | null {
  if (Object.hasOwn(fixedSeries, id)) return fixedSeries[id];
  const account = accountOf(id, accounts);
  if (!account) return null;
  return { id, label: accountShownName(account, accounts), color: seriesColor(accounts.indexOf(account) + 3) };
}

// One value per projection month in key order; an owed account is charted as the amount owed. Kept with the
// projection, keyed on what the values read: the series and, for an account, whether it is owed.
export function seriesValues(projection: Projection | null, id: string, accounts: readonly DashAccount[]): readonly number[] {
  if (!projection) return [];
  if (id === NET_WORTH || id === TOTAL_INCOME || id === TOTAL_EXPENSES) {
    return cachedSeries(projection, id, () => projectionMonthList(projection).map((m) => m[id] ?? 0));
  }
  const account = accountOf(id, accounts);
  if (!account) return cachedSeries(projection, '', () => projectionMonthList(projection).map(() => 0));
  const key = String(account.id);
  const owed = isOwedAccount(account);
  return cachedSeries(projection, `${id}:${owed}`, () =>
    projectionMonthList(projection).map((m) => {
      const balance = m.account_balances?.[key] ?? 0;
      return owed ? Math.max(0, -balance) : balance;
    }),
  );
}

export interface Pill extends SeriesInfo {
  readonly active: boolean;
}

// The pills in their order, active for each drawn line; net worth while its switch is on, and whenever it is
// drawn, so that no line on the chart goes without its name.
export function pillSeries(accounts: readonly DashAccount[], showNetWorth: boolean, drawn: readonly string[]): Pill[] {
  const pills = [fixedSeries[TOTAL_INCOME], fixedSeries[TOTAL_EXPENSES]];
  for (const account of byGroup(accounts)) pills.push(seriesInfo(accountSeriesId(account.id), accounts)!);
  if (showNetWorth || drawn.includes(NET_WORTH)) pills.push(fixedSeries[NET_WORTH]);
  return pills.map((p) => ({ ...p, active: drawn.includes(p.id) }));
}

// A chosen pill writes its label in its series' colour: in the spring theme in the shade of that hue that reads on
// the light pill; the night theme's pills read in the colours themselves.
export const pillInk = (color: string, theme: string | null): string => (theme === 'spring' ? springShade(color) : color);

// Nothing stored: the first checking account, else net worth.
export function defaultActiveSeries(accounts: readonly DashAccount[]): string[] {
  const checking = accounts.find((a) => a.type === 'checking');
  return [checking ? accountSeriesId(checking.id) : NET_WORTH];
}

// Series of deleted accounts go; an empty list becomes net worth alone.
export function reconcileActiveSeries(active: readonly string[], accounts: readonly DashAccount[]): string[] {
  const kept = active.filter((id) => seriesInfo(id, accounts) !== null);
  return kept.length > 0 ? kept : [NET_WORTH];
}

// A pill click adds an inactive series or removes an active one, but never the last.
export function toggleSeries(active: readonly string[], id: string): string[] {
  if (!active.includes(id)) return [...active, id];
  return active.length > 1 ? active.filter((x) => x !== id) : [...active];
}

// Turning the net-worth switch off takes net worth out of the chart unless nothing else is drawn.
export function withoutNetWorth(active: readonly string[]): string[] {
  const rest = active.filter((x) => x !== NET_WORTH);
  return rest.length > 0 ? rest : [...active];
}

export const sameList = (a: readonly string[], b: readonly string[]): boolean =>
  a.length === b.length && a.every((x, i) => x === b[i]);

export interface ShownSeries extends SeriesInfo {
  readonly values: readonly number[];
  // An account series that is not a pay-in-full card can show where it is paid off.
  readonly canPayOff: boolean;
}

// The active series cut to the shown points [start, end], in drawing order; net worth when none can be drawn.
export function shownSeries(
  active: readonly string[],
  values: ReadonlyMap<string, readonly number[]>,
  accounts: readonly DashAccount[],
  start: number,
  end: number,
): ShownSeries[] {
  const ids = active.filter((id) => seriesInfo(id, accounts) !== null);
  return (ids.length > 0 ? ids : [NET_WORTH]).map((id) => {
    const account = accountOf(id, accounts);
    return {
      ...seriesInfo(id, accounts)!,
      values: sliceOf(values.get(id) ?? noValues, start, end),
      canPayOff: account !== undefined && !isPayInFullCard(account),
    };
  });
}

// The line under the title: the scenario the projection starts in, or the live forecast.
export function scenarioLine(projection: Projection | null): string {
  const first = projection ? projectionMonthList(projection)[0] : undefined;
  return first?.active_scenario_name ? `Scenario: ${first.active_scenario_name}` : 'Live forecast';
}
