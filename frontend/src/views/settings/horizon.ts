// The projection horizon: its choices, the end year the settings give, and the choice that year stands for.
import { asciiForms } from '../../format';

export const HORIZON_YEARS = [20, 25, 30, 35, 40, 45, 50] as const;
export const CUSTOM_HORIZON = 'custom';
export const DEFAULT_HORIZON = 40;

export const horizonOptions: readonly { value: string; label: string }[] = [
  ...HORIZON_YEARS.map((n) => ({ value: String(n), label: `${n} years` })),
  { value: CUSTOM_HORIZON, label: 'Custom year…' },
];

export const tableLengthOptions: readonly { value: string; label: string }[] = [
  { value: '12', label: '12 months (1 year)' },
  { value: '24', label: '24 months (2 years)' },
  { value: '36', label: '36 months (3 years)' },
  { value: '60', label: '60 months (5 years)' },
  { value: '120', label: '120 months (10 years)' },
  { value: '240', label: '240 months (20 years)' },
];

export function endYearOf(settings: { projection_end_year?: unknown } | null | undefined, year: number): number {
  const stored = settings?.projection_end_year;
  return typeof stored === 'number' && Number.isInteger(stored) ? stored : year + DEFAULT_HORIZON;
}

export function horizonChoice(endYear: number, year: number): string {
  const years = endYear - year;
  return HORIZON_YEARS.some((y) => y === years) ? String(years) : CUSTOM_HORIZON;
}

// A horizon choice's end year; the custom choice keeps the year as it is.
export function endYearForChoice(choice: string, endYear: number, year: number): number {
  return choice === CUSTOM_HORIZON ? endYear : year + Number(choice);
}

// The most years ahead the settings command accepts.
export const MAX_YEARS_AHEAD = 100;

// Typed text as a year: digits only (full-width ones too), blanks around them allowed; null for anything else.
export function readYear(text: string): number | null {
  const trimmed = asciiForms(text.trim());
  return /^\d+$/.test(trimmed) ? Number(trimmed) : null;
}

// A typed text that is not a year keeps the previous end year; the field shows its error meanwhile.
export function typedEndYear(text: string, previous: number): number {
  return readYear(text) ?? previous;
}

const yearRangeError = (year: number) => `Enter a year from ${year + 1} to ${year + MAX_YEARS_AHEAD}.`;

// A projection runs through January of its end year, so a year that is not later than this one leaves it no
// month to run; the command refuses more than a hundred years ahead. The form refuses both before the command is
// asked, with one wording.
export function endYearError(endYear: number, year: number): string | null {
  return endYear > year && endYear <= year + MAX_YEARS_AHEAD ? null : yearRangeError(year);
}

// The custom field's error: its text must be a year the plan can run to.
export function customYearError(text: string, year: number): string | null {
  const typed = readYear(text);
  return typed === null ? yearRangeError(year) : endYearError(typed, year);
}
