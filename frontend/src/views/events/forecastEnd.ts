// Items planned after the forecast's last month count in none of its months: the rows and the toasts say so.
import { formatLongMonth } from '../../format';

// The forecast's last month, "YYYY-01-01": a projection runs through January of the plan's end year.
export function forecastLastMonth(settings: { projection_end_year?: unknown } | null | undefined): string | null {
  const year = settings?.projection_end_year;
  return typeof year === 'number' && Number.isInteger(year) ? `${year}-01-01` : null;
}

// Whether an item's month ("YYYY-MM…") lies after the last month; months compare as their texts do.
export const afterForecast = (plannedMonth: unknown, last: string | null): boolean =>
  last !== null && typeof plannedMonth === 'string' && /^\d{4}-\d{2}/.test(plannedMonth) && plannedMonth.slice(0, 7) > last.slice(0, 7);

export const afterForecastMark = (last: string) => `After the forecast ends (${formatLongMonth(last)})`;

// A save's toast, with the words that tell where the item now stands when that is past the end.
export function savedToast(text: string, plannedMonth: unknown, last: string | null): string {
  return last !== null && afterForecast(plannedMonth, last) ? `${text} — after the forecast ends (${formatLongMonth(last)})` : text;
}
