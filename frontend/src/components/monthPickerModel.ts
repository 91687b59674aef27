// What the month picker shows and sets, apart from drawing it.
import { currentMonth, formatPickerMonth, monthParts, pickerValue, toPickerMonth } from '../format';

// The button's text: "Mar 2027", else the placeholder, else "Select month".
export function monthPickerLabel(value: string, placeholder?: string): string {
  return formatPickerMonth(value) ?? (placeholder || 'Select month');
}

// The button's name: what it sets, then what it holds, so that a screen reader says both ("Start month, Mar 2027").
export function monthPickerName(ariaLabel: string | undefined, value: string, placeholder?: string): string | undefined {
  return ariaLabel === undefined ? undefined : `${ariaLabel}, ${monthPickerLabel(value, placeholder)}`;
}

// The year the drop-down shows: the chosen one, else this year.
export function shownYear(value: string, now: Date = new Date()): number {
  return monthParts(value)?.year ?? now.getFullYear();
}

// "‹" and "›": the year moves by one and the month stays, or January when none was chosen.
export function stepYear(value: string, delta: number, now: Date = new Date()): string {
  const parts = monthParts(value);
  return pickerValue(shownYear(value, now) + delta, parts?.month ?? 1);
}

export function thisMonthValue(now: Date = new Date()): string {
  return toPickerMonth(currentMonth(now));
}
