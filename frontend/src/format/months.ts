// Month texts: the page stores "YYYY-MM-01", its pickers work in "YYYY-MM".

export const SHORT_MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'] as const;

export const LONG_MONTHS = [
  'January',
  'February',
  'March',
  'April',
  'May',
  'June',
  'July',
  'August',
  'September',
  'October',
  'November',
  'December',
] as const;

// Year and month (1-12) of a month text "YYYY-MM" or longer, or null when it has none.
export function monthParts(month: string | null | undefined): { year: number; month: number } | null {
  if (!month) return null;
  const match = /^(\d{4})-(\d{2})/.exec(month);
  if (!match) return null;
  const m = Number(match[2]);
  if (m < 1 || m > 12) return null;
  return { year: Number(match[1]), month: m };
}

// "January 2026"; "—" for none.
export function formatLongMonth(month: string | null | undefined): string {
  const parts = monthParts(month);
  if (!parts) return '—';
  return `${LONG_MONTHS[parts.month - 1]} ${parts.year}`;
}

// A chart's month label: the year alone when labels are 9 or more months apart, else "Jan '26".
export function shortMonthLabel(month: string | null | undefined, step: number): string {
  const parts = monthParts(month);
  if (!parts) return '';
  if (step >= 9) return String(parts.year);
  return `${SHORT_MONTHS[parts.month - 1]} '${String(parts.year).slice(-2)}`;
}

// "Mar 2027" for a picker value, or null for none.
export function formatPickerMonth(value: string | null | undefined): string | null {
  const parts = monthParts(value);
  if (!parts) return null;
  return `${SHORT_MONTHS[parts.month - 1]} ${parts.year}`;
}

// Stored month to picker value: "" for none.
export function toPickerMonth(stored: string | null | undefined): string {
  return stored ? stored.slice(0, 7) : '';
}

// Picker value to stored month: null for empty.
export function toStoredMonth(value: string | null | undefined): string | null {
  return value ? `${value}-01` : null;
}

export function pickerValue(year: number, month: number): string {
  return `${String(year).padStart(4, '0')}-${String(month).padStart(2, '0')}`;
}

// The current month from the local date; tests fix the date with fake timers.
export function currentMonth(now: Date = new Date()): string {
  return `${pickerValue(now.getFullYear(), now.getMonth() + 1)}-01`;
}
