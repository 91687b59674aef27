import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  readFlag,
  readHelpShowToggle,
  readHelpVisible,
  readIdList,
  readMonthRange,
  readMonths,
  readSort,
  readTheme,
  storageDefaults,
  storageKeys,
  writeHelpVisible,
  writeMonthRange,
} from './storage';

function memoryStorage(initial: Record<string, string> = {}): Storage {
  const items = new Map(Object.entries(initial));
  return {
    get length() {
      return items.size;
    },
    clear: () => items.clear(),
    getItem: (k) => items.get(k) ?? null,
    setItem: (k, v) => void items.set(k, String(v)),
    removeItem: (k) => void items.delete(k),
    key: (i) => [...items.keys()][i] ?? null,
  };
}

const broken: Storage = {
  length: 0,
  clear: () => {},
  getItem: () => {
    throw new Error('SecurityError');
  },
  setItem: () => {
    throw new Error('QuotaExceededError');
  },
  removeItem: () => {},
  key: () => null,
};

afterEach(() => {
  vi.unstubAllGlobals();
});

describe('local storage', () => {
  it('gives the defaults for missing keys', () => {
    vi.stubGlobal('localStorage', memoryStorage());
    expect(readTheme()).toBe('spring');
    expect(readHelpShowToggle()).toBe(true);
    expect(readHelpVisible('bills')).toBe(false);
    expect(readMonths(storageKeys.forecastMonthsDisplay, storageDefaults.forecastMonthsDisplay)).toBe(24);
    expect(readMonthRange(storageKeys.dashboardChartRange, storageDefaults.dashboardChartRange)).toBe(12);
    expect(readMonthRange(storageKeys.rudiderChartRange, storageDefaults.rudiderChartRange)).toBe(60);
    expect(readSort(storageKeys.billsSort, storageDefaults.billsSort)).toEqual({ key: 'label', dir: 'asc' });
    expect(readIdList(storageKeys.dashboardTableHiddenColumns, [])).toEqual([]);
  });

  it('reads stored values and treats unparsable ones as missing', () => {
    vi.stubGlobal(
      'localStorage',
      memoryStorage({
        quillmarsh_theme: 'dusk',
        help_show_toggle: 'false',
        dashboard_chart_range: 'null',
        rudider_chart_range: 'sixty',
        forecast_months_display: '36',
        cashflow_sort: '{"key":"amount","dir":"desc"}',
        bills_sort: '{"key":"amount","dir":"sideways"}',
        dashboard_status_accounts: '["3", 4]',
        dashboard_table_columns: '{not json',
        cashflow_card_pinned: 'yes',
      }),
    );
    expect(readTheme()).toBe('spring');
    expect(readHelpShowToggle()).toBe(false);
    expect(readMonthRange(storageKeys.dashboardChartRange, 12)).toBeNull();
    expect(readMonthRange(storageKeys.rudiderChartRange, 60)).toBe(60);
    expect(readMonths(storageKeys.forecastMonthsDisplay, 24)).toBe(36);
    expect(readSort(storageKeys.cashflowSort, storageDefaults.cashflowSort)).toEqual({ key: 'amount', dir: 'desc' });
    expect(readSort(storageKeys.billsSort, storageDefaults.billsSort)).toEqual({ key: 'label', dir: 'asc' });
    expect(readIdList(storageKeys.dashboardStatusAccounts, [])).toEqual(['3', '4']);
    expect(readIdList(storageKeys.dashboardTableColumns, ['1'])).toEqual(['1']);
    expect(readFlag(storageKeys.cashflowCardPinned, false)).toBe(false);
  });

  it('writes text values', () => {
    const store = memoryStorage();
    vi.stubGlobal('localStorage', store);
    writeHelpVisible('prune', true);
    writeMonthRange(storageKeys.dashboardChartRange, null);
    expect(store.getItem('help_visible_prune')).toBe('true');
    expect(store.getItem('dashboard_chart_range')).toBe('null');
  });

  it('ignores storage that fails to read or write', () => {
    vi.stubGlobal('localStorage', broken);
    expect(readTheme()).toBe('spring');
    expect(readHelpShowToggle()).toBe(true);
    expect(() => writeHelpVisible('bills', true)).not.toThrow();
  });
});
