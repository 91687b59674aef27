import { describe, expect, it } from 'vitest';
import {
  defaultActiveSeries,
  pillSeries,
  reconcileActiveSeries,
  seriesInfo,
  seriesValues,
  shownSeries,
  toggleSeries,
  withoutNetWorth, scenarioLine, pillInk } from './series';
import { SPRING_RAISED, contrastRatio } from '../../format';
import { account, projection } from './testData';

const accounts = [account(7, 'credit_card'), account(3, 'savings'), account(5, 'checking'), account(9, 'other'), account(2, 'line_of_credit')];

describe('seriesInfo', () => {
  it.each([
    ['net_worth', { label: 'Net worth', color: '#F59E0B' }],
    ['total_income', { label: 'Total income', color: '#34D399' }],
    ['total_expenses', { label: 'Total expenses', color: '#F87171' }],
    // Colour by place in the shared list + 3: card 7 is first (3 → #F472B6), checking 5 third (5 → #FB923C).
    ['account_7', { label: 'A7', color: '#F472B6' }],
    ['account_5', { label: 'A5', color: '#FB923C' }],
    ['account_2', { label: 'A2', color: '#4ADE80' }],
  ])('%s', (id, want) => {
    expect(seriesInfo(id, accounts)).toEqual({ id, ...want });
  });
  it('knows no deleted account', () => {
    expect(seriesInfo('account_4', accounts)).toBeNull();
  });
});

describe('seriesValues', () => {
  const p = projection('2026-01-01', 3, (i) => ({
    account_balances: { '5': 100 * i - 50, '7': -200 + 100 * i },
    net_worth: i,
    total_income: 10 * i,
    total_expenses: 20 * i,
  }));
  it.each([
    ['net_worth', [0, 1, 2]],
    ['total_income', [0, 10, 20]],
    ['total_expenses', [0, 20, 40]],
    ['account_5', [-50, 50, 150]],
    // An owed balance is drawn as the amount owed, never below 0.
    ['account_7', [200, 100, 0]],
    ['account_3', [0, 0, 0]],
  ])('%s', (id, want) => {
    expect(seriesValues(p, id, accounts)).toEqual(want);
  });
  it('has no points without a projection', () => {
    expect(seriesValues(null, 'net_worth', accounts)).toEqual([]);
  });
});

describe('pills and active series', () => {
  it('orders pills by group, net worth last and only when switched on', () => {
    expect(pillSeries(accounts, false, ['account_5']).map((s) => s.id)).toEqual(['total_income', 'total_expenses', 'account_5', 'account_3', 'account_7', 'account_2']);
    expect(pillSeries(accounts, true, ['account_5']).map((s) => s.id).at(-1)).toBe('net_worth');
  });

  it.each([
    ['the drawn series', ['account_5'], ['account_5'], false],
    ['the fallback when stored series name no account', ['account_40', 'account_41'], ['net_worth'], false],
    ['net worth drawn alone with its switch off', ['net_worth'], ['net_worth'], false],
    ['net worth and an account', ['account_3', 'net_worth'], ['account_3', 'net_worth'], true],
  ])('marks active %s', (_name, active, wantActive, showNetWorth) => {
    const drawn = shownSeries(active, new Map(), accounts, 0, 0).map((s) => s.id);
    const pills = pillSeries(accounts, showNetWorth, drawn);
    expect(pills.filter((p) => p.active).map((p) => p.id)).toEqual(wantActive);
  });

  it.each([
    ['first checking account', accounts, ['account_5']],
    ['net worth without one', [account(3, 'savings')], ['net_worth']],
  ])('defaults to the %s', (_name, list, want) => {
    expect(defaultActiveSeries(list)).toEqual(want);
  });

  it.each([
    ['drops a deleted account', ['account_4', 'account_5', 'total_income'], ['account_5', 'total_income']],
    ['keeps net worth', ['net_worth', 'account_4'], ['net_worth']],
    ['an emptied list becomes net worth', ['account_4'], ['net_worth']],
    ['an empty list becomes net worth', [], ['net_worth']],
  ])('%s', (_name, active, want) => {
    expect(reconcileActiveSeries(active, accounts)).toEqual(want);
  });

  it.each([
    ['adds an inactive series', ['account_5'], 'total_income', ['account_5', 'total_income']],
    ['removes an active one', ['account_5', 'total_income'], 'account_5', ['total_income']],
    ['never the last one', ['account_5'], 'account_5', ['account_5']],
  ])('toggle %s', (_name, active, id, want) => {
    expect(toggleSeries(active, id)).toEqual(want);
  });

  it.each([
    ['removes net worth', ['net_worth', 'account_5'], ['account_5']],
    ['keeps it when alone', ['net_worth'], ['net_worth']],
  ])('switching net worth off %s', (_name, active, want) => {
    expect(withoutNetWorth(active)).toEqual(want);
  });
});

describe('a chosen pill\'s label', () => {
  const pills = pillSeries(accounts, true, []);
  it.each(pills.map((p) => ({ label: p.label, color: p.color, ink: pillInk(p.color, 'spring') })))(
    '$label ($color) is written as $ink on the spring pill: 4.5:1',
    ({ ink }) => {
      expect(contrastRatio(ink, SPRING_RAISED)).toBeGreaterThanOrEqual(4.5);
    },
  );

  it('keeps the series colour in the night theme and on a page without a theme', () => {
    expect(pills.map((p) => [pillInk(p.color, 'night'), pillInk(p.color, null)])).toEqual(pills.map((p) => [p.color, p.color]));
  });
});

describe('shownSeries', () => {
  const values = new Map([
    ['account_7', [5, 4, 3, 2]],
    ['account_5', [1, 2, 3, 4]],
    ['net_worth', [9, 8, 7, 6]],
  ]);
  const withFull = [account(7, 'credit_card', { cc_payment_type: 'full' }), account(5, 'checking'), account(8, 'credit_card', { cc_payment_type: 'fixed' })];
  it('cuts the active series to the shown points, the first one main', () => {
    const shown = shownSeries(['account_5', 'account_7'], values, withFull, 1, 2);
    expect(shown.map((s) => [s.id, s.values, s.canPayOff])).toEqual([
      ['account_5', [2, 3], true],
      ['account_7', [4, 3], false],
    ]);
  });
  it('draws net worth when nothing active can be drawn', () => {
    expect(shownSeries(['account_99'], values, withFull, 0, 3).map((s) => [s.id, s.values])).toEqual([['net_worth', [9, 8, 7, 6]]]);
  });
});

describe('the scenario line', () => {
  it.each([
    ['the first month names its scenario', { months: { '2026-01-01': { active_scenario_name: 'Current' } } }, 'Scenario: Current'],
    ['a first month without a name', { months: { '2026-01-01': { active_scenario_name: null } } }, 'Live forecast'],
    ['no projection', null, 'Live forecast'],
  ])('%s', (_name, projection, want) => {
    expect(scenarioLine(projection)).toBe(want);
  });
});
