import { describe, expect, it } from 'vitest';
import { projectionMonthKeys, sliceOf } from './derived';
import { NET_WORTH, seriesValues, shownSeries } from './series';
import { account, projection } from './testData';

describe('work kept with a projection answer', () => {
  const answer = projection('2026-01-01', 4, (i) => ({ net_worth: i * 10, account_balances: { '1': -i - 1, '2': i } }));

  it('gives the same month keys and series values for the same answer, whatever list of accounts comes with it', () => {
    expect(projectionMonthKeys(answer)).toBe(projectionMonthKeys(answer));
    expect(projectionMonthKeys(null)).toEqual([]);
    const first = [account(1, 'credit_card'), account(2, 'checking')];
    const refreshed = first.map((a) => ({ ...a, current_balance: 99 }));
    expect(seriesValues(answer, 'account_1', refreshed)).toBe(seriesValues(answer, 'account_1', first));
    expect(seriesValues(answer, 'account_1', first)).toEqual([1, 2, 3, 4]);
    expect(seriesValues(answer, 'account_2', first)).toEqual([0, 1, 2, 3]);
    expect(seriesValues(answer, NET_WORTH, first)).toBe(seriesValues(answer, NET_WORTH, refreshed));
    // A card that became a checking account reads its balance, not what is owed.
    expect(seriesValues(answer, 'account_1', [account(1, 'checking')])).toEqual([-1, -2, -3, -4]);
    const again = projection('2026-01-01', 4, (i) => ({ net_worth: i * 10 }));
    expect(seriesValues(again, NET_WORTH, first)).not.toBe(seriesValues(answer, NET_WORTH, first));
  });

  it('cuts a list to the same array for the same span', () => {
    const list = [1, 2, 3, 4, 5];
    expect(sliceOf(list, 1, 3)).toEqual([2, 3, 4]);
    expect(sliceOf(list, 1, 3)).toBe(sliceOf(list, 1, 3));
    expect(sliceOf(list, 0, 3)).not.toBe(sliceOf(list, 1, 3));
    expect(sliceOf(list, 3, 2)).toEqual([]);
  });

  it('gives equal shown series the same values, so the chart can tell nothing changed', () => {
    const accounts = [account(2, 'checking')];
    const values = new Map([['account_2', seriesValues(answer, 'account_2', accounts)]]);
    const a = shownSeries(['account_2'], values, accounts, 1, 2);
    const b = shownSeries(['account_2'], values, [{ ...accounts[0] }], 1, 2);
    expect(a[0].values).toEqual([1, 2]);
    expect(b[0].values).toBe(a[0].values);
  });
});
