import { describe, expect, it } from 'vitest';
import type { Api } from '../../api';
import { dashboardSections, type DashboardCommands, type DashboardSeen } from './dashboardSections';
import { dashboardStart } from './dashboardState';
import { account, projection } from './testData';
import type { MonthWindow } from './types';

// Three years from the current month (January 2026), so the table's current-month rows and forecast months both show.
const plan = projection('2026-01-01', 36, () => ({ account_balances: { '1': 100 }, net_worth: 100 }));
const months = Object.keys(plan.months);
const noop = () => {};
const commands: DashboardCommands = {
  chooseRange: noop,
  pan: noop,
  zoomTo: noop,
  resetZoom: noop,
  toggleSeries: noop,
  switchNetWorth: noop,
  toggleTile: noop,
  moveColumn: noop,
  toggleColumn: noop,
  openMonth: noop,
  openUpdate: noop,
  saved: noop,
  failed: noop,
};

function seenAt(range: number | null, offset: number, zoom: MonthWindow | null, projectionError: string | null = null): DashboardSeen {
  const state = { ...dashboardStart({ range, chosenSeries: [], showNetWorth: false, chosenTiles: null, storedOrder: null, storedHidden: null }), offset, zoom };
  return {
    api: {} as Api,
    projecting: false,
    projectionError,
    settings: null,
    accounts: [account(1, 'checking')],
    bills: [],
    projection: plan,
    today: new Date(2026, 0, 15),
    months,
    state,
    active: ['net_worth'],
    allValues: new Map([['net_worth', months.map(() => 100)]]),
    columns: { order: ['1'], hidden: [] },
    tiles: [],
    theme: null,
  };
}

const zoomMay = { start: '2026-05-01', end: '2026-08-01' };
const zoomFromNow = { start: '2026-01-01', end: '2026-04-01' };

describe('the chart foot and the balances table follow range, offset and zoom', () => {
  it.each([
    // name, range, offset, zoom, panning, arrows, forecast months, current-month rows
    ['1Y at the start', 12, 0, null, true, { left: false, right: true }, months.slice(1, 13), true],
    ['1Y panned a year', 12, 12, null, true, { left: true, right: true }, months.slice(12, 24), false],
    ['2Y panned to the end', 24, 12, null, true, { left: true, right: false }, months.slice(12, 36), false],
    ['All', null, 0, null, false, { left: false, right: false }, months.slice(1), true],
    ['All zoomed after the current month', null, 0, zoomMay, false, { left: true, right: true }, months.slice(4, 8), false],
    ['1Y zoomed after the current month', 12, 0, zoomMay, true, { left: true, right: true }, months.slice(4, 8), false],
    ['1Y zoomed from the current month', 12, 0, zoomFromNow, true, { left: false, right: true }, months.slice(1, 4), true],
  ])('%s', (_name, range, offset, zoom, panning, arrows, forecast, showCurrent) => {
    const { chart, balances } = dashboardSections(seenAt(range, offset, zoom), commands);
    expect(chart.foot).toMatchObject({ panning, zoomed: zoom !== null, shown: { arrows } });
    expect(balances.table.forecastMonths).toEqual(forecast);
    expect(balances.table.currentMonth).toBe('2026-01-01');
    expect(balances.table.showCurrent).toBe(showCurrent);
  });

  it.each([
    ['a zoom of one month', 12, 0, { start: '2026-03-01', end: '2026-03-01' }, null],
    ['a failed projection', 12, 0, null, 'projection failed'],
  ])('has no foot with %s', (_name, range, offset, zoom, error) => {
    expect(dashboardSections(seenAt(range, offset, zoom, error), commands).chart.foot).toBeNull();
  });

  it('shows the months the window spans in the foot', () => {
    const foot = dashboardSections(seenAt(12, 12, null), commands).chart.foot;
    expect(foot?.shown.months).toEqual(months.slice(12, 24));
  });
});
