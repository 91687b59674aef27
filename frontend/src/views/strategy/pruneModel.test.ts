import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  appliedFromConfig,
  appliedFromResult,
  budgetError,
  budgetOf,
  budgetTextOf,
  dropInOrder,
  listRate,
  monthWithCount,
  recommendationSteps,
  refusalText,
  startState,
  strategyBody,
  tileRate,
} from './pruneModel';
import { ApiError, type StrategyConfig, type StrategyResult } from '../../api';
import { fixture } from '../../test/records';
import { makeCard } from './sampleCards';
import { runToEnd } from './attackOrder';

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(new Date(2026, 11, 15, 12));
});
afterEach(() => vi.useRealTimers());

describe('start state', () => {
  it.each([
    { name: 'float noise is rounded away', payments: [25.1, 35.2], want: '60.3' },
    { name: 'three decimals stay', payments: [25.333, 35.2], want: '60.533' },
    { name: 'whole dollars', payments: [50, 100], want: '150' },
  ])('budget text: $name', ({ payments, want }) => {
    expect(budgetTextOf(payments.map((p, i) => makeCard(i + 1, 1000, 0, p)))).toBe(want);
  });

  it('reads the bill amount when the shown amount is missing', () => {
    const card = makeCard(1, 1000, 0, 40);
    card.paymentBill = { id: 9, default_amount: 40, display_amount: null };
    expect(budgetTextOf([card, makeCard(2, 500, 0, 10)])).toBe('50');
  });

  it('leaves a payment that is never made out of the budget', () => {
    expect(budgetTextOf([{ ...makeCard(1, 1000, 0, 60), unpaid: true }, makeCard(2, 500, 0, 25)])).toBe('25');
  });

  it('orders smallest balance first and recommends over the cards as listed', () => {
    const cards = [makeCard(2, 2000, 0, 100), makeCard(1, 500, 0, 50)];
    const start = startState(cards);
    expect(start).toMatchObject({ budgetText: '150', order: [1, 2] });
    expect(runToEnd(recommendationSteps(start.recommendation)).map((c) => c.id)).toEqual([2, 1]);
  });

  it('falls back to the snowball cards when no order ever finishes', () => {
    const cards = [makeCard(2, 5000, 0.24, 50), makeCard(1, 800, 0.1, 40)];
    expect(runToEnd(recommendationSteps(startState(cards).recommendation)).map((c) => c.id)).toEqual([1, 2]);
  });
});

describe('request body', () => {
  it.each([
    { text: '', want: null },
    { text: '0', want: null },
    { text: '0.00', want: null },
    { text: '$1,250.50', want: 1250.5 },
    { text: '60.3', want: 60.3 },
  ])('budget "$text" is sent as $want', ({ text, want }) => {
    expect(budgetOf(text)).toBe(want);
    expect(strategyBody([3, 1], text)).toEqual({ attack_order: [3, 1], monthly_budget: want });
  });
});

describe('dropInOrder', () => {
  it.each([
    { name: 'down onto a later row', dragged: 1, over: 3, want: [2, 3, 1, 4] },
    { name: 'up onto an earlier row', dragged: 4, over: 2, want: [1, 4, 2, 3] },
    { name: 'onto itself', dragged: 2, over: 2, want: null },
    { name: 'outside the list', dragged: 2, over: null, want: null },
    { name: 'onto an id no longer listed', dragged: 2, over: 9, want: null },
  ])('$name', ({ dragged, over, want }) => {
    expect(dropInOrder([1, 2, 3, 4], dragged, over)).toEqual(want);
  });
});

describe('applied information', () => {
  it.each([
    {
      name: 'changes: the earliest month by text',
      result: {
        debt_free_month: '2029-01-01',
        schedule_entries: [
          { effective_month: '2027-03-01', amount: 1, label: 'b' },
          { effective_month: '2027-01-01', amount: 2, label: 'a' },
        ],
      },
      want: { debtFreeMonth: '2029-01-01', firstChangeMonth: '2027-01-01' },
    },
    {
      name: 'an apply without changes knows there are none',
      result: { debt_free_month: '2029-01-01', schedule_entries: [] },
      want: { debtFreeMonth: '2029-01-01', firstChangeMonth: null },
    },
  ])('$name', ({ result, want }) => {
    expect(appliedFromResult(fixture<StrategyResult>(result))).toEqual(want);
  });

  it.each([
    { name: 'nothing stored', config: null, want: null },
    { name: 'stored without a debt-free month', config: { debt_free_month: null }, want: null },
    {
      name: 'stored: the debt-free month, changes unknown',
      config: { debt_free_month: '2029-01-01', attack_order: [1] },
      want: { debtFreeMonth: '2029-01-01', firstChangeMonth: undefined },
    },
  ])('from the stored strategy: $name', ({ config, want }) => {
    expect(appliedFromConfig(config && fixture<StrategyConfig>(config))).toEqual(want);
  });
});

describe('texts', () => {
  it.each([
    ['-50', "The budget can't be negative."],
    ['-0.01', "The budget can't be negative."],
    ['0', null],
    ['', null],
    ['-', null],
    ['290', null],
  ])('the budget "%s" is refused with %s', (text, want) => {
    expect(budgetError(text)).toBe(want);
  });

  it.each([
    { rate: 0.2499, tile: '25.0% APR', list: '25.0% APR' },
    { rate: 0, tile: 'No APR set', list: '0.0% APR' },
    { rate: null, tile: 'No APR set', list: '0.0% APR' },
  ])('rate $rate', ({ rate, tile, list }) => {
    expect([tileRate(rate), listRate(rate)]).toEqual([tile, list]);
  });
});

describe('refusal texts', () => {
  it.each([
    {
      name: 'a budget below the minimums says why, without the command and the kind',
      error: new ApiError("strategy_preview: invalid: monthly budget $10.00 is below the cards' combined minimum payments $60.30", 'budget_below_minimum'),
      want: "Monthly budget $10.00 is below the cards' combined minimum payments $60.30",
    },
    { name: 'any other failure gives the fallback', error: new ApiError('strategy_preview: sqlite: database is locked', 'error'), want: 'Apply failed' },
    { name: 'a rejection that is no error shape gives the fallback', error: 'boom', want: 'Apply failed' },
  ])('$name', ({ error, want }) => {
    expect(refusalText(error, 'Apply failed')).toBe(want);
  });
});

describe('months with their count', () => {
  it.each([
    ['2027-03-01', 'March 2027 (4 mo)'],
    ['2026-11-01', 'November 2026 (0 mo)'],
    [null, 'never'],
  ])('%s', (month, want) => {
    expect(monthWithCount(month, 'never', '2026-11-01')).toBe(want);
  });
});
