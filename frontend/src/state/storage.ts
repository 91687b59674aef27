// The page's local storage: every key it uses, with its default. Values are text; a key that is missing,
// unreadable or unparsable gives the default, and failed reads and writes are ignored.

export type Theme = 'spring' | 'night';
export type SortState = { key: string; dir: 'asc' | 'desc' };

export const storageKeys = {
  theme: 'quillmarsh_theme',
  helpShowToggle: 'help_show_toggle',
  forecastMonthsDisplay: 'forecast_months_display',
  dashboardStatusAccounts: 'dashboard_status_accounts',
  dashboardTableColumns: 'dashboard_table_columns',
  dashboardTableHiddenColumns: 'dashboard_table_hidden_columns',
  dashboardChartRange: 'dashboard_chart_range',
  dashboardActiveSeries: 'dashboard_active_series',
  dashboardShowNetWorth: 'dashboard_show_net_worth',
  cashflowSummaryAccounts: 'cashflow_summary_accounts',
  cashflowCardPinned: 'cashflow_card_pinned',
  cashflowSort: 'cashflow_sort',
  billsSort: 'bills_sort',
  rudiderChartRange: 'rudider_chart_range',
} as const;

// `help_visible_` followed by a view key.
export function helpVisibleKey(viewKey: string): string {
  return `help_visible_${viewKey}`;
}

// Defaults that need no plan data. The account lists' defaults depend on the accounts, so their views pass them.
export interface StorageDefaults {
  theme: Theme;
  helpShowToggle: boolean;
  helpVisible: boolean;
  forecastMonthsDisplay: number;
  dashboardTableHiddenColumns: string[];
  dashboardChartRange: number | null;
  dashboardShowNetWorth: boolean;
  cashflowCardPinned: boolean;
  cashflowSort: SortState;
  billsSort: SortState;
  rudiderChartRange: number | null;
}

export const storageDefaults: StorageDefaults = {
  theme: 'spring',
  helpShowToggle: true,
  helpVisible: false,
  forecastMonthsDisplay: 24,
  dashboardTableHiddenColumns: [],
  dashboardChartRange: 12,
  dashboardShowNetWorth: false,
  cashflowCardPinned: false,
  cashflowSort: { key: 'label', dir: 'asc' },
  billsSort: { key: 'label', dir: 'asc' },
  rudiderChartRange: 60,
};

function store(): Storage | null {
  try {
    return globalThis.localStorage ?? null;
  } catch {
    return null;
  }
}

export function readText(key: string): string | null {
  try {
    return store()?.getItem(key) ?? null;
  } catch {
    return null;
  }
}

export function writeText(key: string, value: string): void {
  try {
    store()?.setItem(key, value);
  } catch {
    // A full or forbidden storage only means the choice is not remembered.
  }
}

// "true" or "false"; anything else is the default.
export function readFlag(key: string, fallback: boolean): boolean {
  const text = readText(key);
  if (text === 'true') return true;
  if (text === 'false') return false;
  return fallback;
}

export function writeFlag(key: string, value: boolean): void {
  writeText(key, value ? 'true' : 'false');
}

function parseMonths(text: string | null): number | null {
  if (text === null || text.trim() === '') return null;
  const n = Number(text);
  return Number.isFinite(n) ? n : null;
}

// A decimal number of months.
export function readMonths(key: string, fallback: number): number {
  return parseMonths(readText(key)) ?? fallback;
}

// A number of months, or "null" for all of them.
export function readMonthRange(key: string, fallback: number | null): number | null {
  const text = readText(key);
  if (text === 'null') return null;
  return parseMonths(text) ?? fallback;
}

export function writeMonthRange(key: string, value: number | null): void {
  writeText(key, value === null ? 'null' : String(value));
}

// A JSON value that `accept` recognises; anything else is the default.
export function readJson<T>(key: string, accept: (value: unknown) => value is T, fallback: T): T {
  const text = readText(key);
  if (text === null) return fallback;
  try {
    const value: unknown = JSON.parse(text);
    return accept(value) ? value : fallback;
  } catch {
    return fallback;
  }
}

export function writeJson(key: string, value: unknown): void {
  writeText(key, JSON.stringify(value));
}

// A JSON list of account ids as text (numbers are taken as their text).
export function readIdList(key: string, fallback: string[]): string[] {
  const isList = (v: unknown): v is unknown[] =>
    Array.isArray(v) && v.every((x) => typeof x === 'string' || typeof x === 'number');
  const list = readJson<unknown[]>(key, isList, fallback);
  return list.map(String);
}

export function isSortState(value: unknown): value is SortState {
  if (typeof value !== 'object' || value === null) return false;
  const key = 'key' in value ? value.key : undefined;
  const dir = 'dir' in value ? value.dir : undefined;
  return typeof key === 'string' && (dir === 'asc' || dir === 'desc');
}

export function readSort(key: string, fallback: SortState): SortState {
  return readJson(key, isSortState, fallback);
}

export function readTheme(): Theme {
  const text = readText(storageKeys.theme);
  return text === 'spring' || text === 'night' ? text : storageDefaults.theme;
}

// Puts a theme on the root element and remembers it.
export function applyTheme(theme: Theme, root: HTMLElement = document.documentElement): void {
  root.setAttribute('data-theme', theme);
  writeText(storageKeys.theme, theme);
}

export function readHelpShowToggle(): boolean {
  return readFlag(storageKeys.helpShowToggle, storageDefaults.helpShowToggle);
}

export function readHelpVisible(viewKey: string): boolean {
  return readFlag(helpVisibleKey(viewKey), storageDefaults.helpVisible);
}

export function writeHelpVisible(viewKey: string, visible: boolean): void {
  writeFlag(helpVisibleKey(viewKey), visible);
}
