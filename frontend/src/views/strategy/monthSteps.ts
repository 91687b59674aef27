// Months of the payoff estimates as whole-month counts, so a simulation steps an integer and writes
// "YYYY-MM-01" only for its answer.
import { currentMonth } from '../../format';

export function monthIndex(text: string): number {
  const [year, month] = text.split('-');
  return Number(year) * 12 + (Number(month) - 1);
}

export function monthText(index: number): string {
  const year = Math.floor(index / 12);
  const month = index - year * 12 + 1;
  return `${String(year).padStart(4, '0')}-${String(month).padStart(2, '0')}-01`;
}

// The month of today's local date: the one impure input of the estimates.
export function currentMonthIndex(): number {
  return monthIndex(currentMonth());
}
