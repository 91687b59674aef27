// Reading the "New monthly amount" of an adjustment: a dollar amount, or a percentage raise that compounds off
// the amount in force before the chosen month.
import { AMOUNT_AT_MOST, INVALID_PERCENT, MONEY_MAX, asciiForms, formatMoney, formatLongMonth, raisedByPercent, readTypedNumber } from '../../format';
import type { IncomeAdjustmentBody } from '../../api';
import type { Row } from './scenarioChoice';

export { INVALID_PERCENT };
export const NOT_AN_AMOUNT = 'Enter a dollar amount or a percentage (e.g. 2%)';
export const BELOW_ZERO = "A cut can't take the income below $0.00";

// The engine pays a stream's amount on each of its paydays: only a monthly stream's amount is a month's.
const perPayment = (frequency: string) => frequency !== 'monthly';
const amountUnit = (frequency: string) => (perPayment(frequency) ? ' per payment' : '/mo');

export const amountFieldLabel = (frequency: string) => (perPayment(frequency) ? 'New amount per payment' : 'New monthly amount');

// The amount a percentage compounds off: the last adjustment before the month, else the stream's own amount.
export function percentageBase(adjustments: readonly Row[], pickerMonth: string, streamAmount: number): number {
  if (!pickerMonth) return streamAmount;
  const month = `${pickerMonth}-01`;
  const earlier = adjustments
    .filter((a) => String(a.effective_month ?? '') < month)
    .sort((a, b) => (String(a.effective_month) < String(b.effective_month) ? -1 : String(a.effective_month) > String(b.effective_month) ? 1 : 0));
  const last = earlier[earlier.length - 1];
  return last && typeof last.new_amount === 'number' ? last.new_amount : streamAmount;
}

export type AdjustmentAmount =
  | { kind: 'percent'; percent: number; base: number; amount: number }
  | { kind: 'dollars'; amount: number }
  // `inField`: said under the field as it is typed, and the form can't be saved.
  | { kind: 'refused'; error: string; inField?: true };

const belowZero: AdjustmentAmount = { kind: 'refused', error: BELOW_ZERO, inField: true };
const tooLarge: AdjustmentAmount = { kind: 'refused', error: AMOUNT_AT_MOST, inField: true };

// The amount an adjustment stores, whether typed or raised by a percentage, lies from $0.00 to the largest
// amount the commands take.
const outOfBounds = (amount: number): AdjustmentAmount | null => (amount < 0 ? belowZero : amount > MONEY_MAX ? tooLarge : null);

// A text ending with "%" is a percentage, any other a dollar amount; each is read as exactly one number, so
// "4 850,50" and "1e3" are refused rather than read as 485050 and 13.
export function readAdjustmentAmount(typed: string, base: number): AdjustmentAmount {
  const text = asciiForms(typed.trim());
  if (text.endsWith('%')) {
    const reading = readTypedNumber(text, 'change');
    if (reading.kind !== 'number') return { kind: 'refused', error: reading.kind === 'blank' ? INVALID_PERCENT : reading.message };
    // -100 % gives 0 (not -0), and a deeper cut no income at all.
    const amount = raisedByPercent(base, reading.value) + 0;
    return outOfBounds(amount) ?? { kind: 'percent', percent: reading.value, base, amount };
  }
  const reading = readTypedNumber(text, 'money');
  // A number past what a balance can hold is still a dollar amount, refused for its size or its sign.
  const dollars = reading.kind === 'number' ? reading.value : reading.kind === 'refused' ? reading.past : undefined;
  if (dollars === undefined) return { kind: 'refused', error: NOT_AN_AMOUNT };
  return outOfBounds(dollars) ?? { kind: 'dollars', amount: dollars + 0 };
}

// The line under the field that shows what will be stored ("2% of $4,850.00 → $4,947.00/mo", "→ $4,850.50/mo";
// "→ $4,500.00 per payment" for a stream that is not monthly).
export function amountPreview(amount: AdjustmentAmount, frequency = 'monthly'): string | null {
  const unit = amountUnit(frequency);
  if (amount.kind === 'percent') return `${amount.percent}% of ${formatMoney(amount.base)} → ${formatMoney(amount.amount)}${unit}`;
  if (amount.kind === 'dollars') return `→ ${formatMoney(amount.amount)}${unit}`;
  return null;
}

// One row of the adjustments panel, and the name of its Delete button.
export function adjustmentRow(adjustment: Row, frequency = 'monthly'): { label: string; change: string; deleteName: string } {
  const label = typeof adjustment.label === 'string' && adjustment.label !== '' ? adjustment.label : 'Adjustment';
  const amount = typeof adjustment.new_amount === 'number' ? adjustment.new_amount : null;
  const month = formatLongMonth(String(adjustment.effective_month ?? ''));
  return { label, change: `${month} → ${formatMoney(amount)}${amountUnit(frequency)}`, deleteName: `Delete ${label} from ${month}` };
}

export function adjustmentBody(streamId: number, amount: number, pickerMonth: string, label: string, sandboxText: string): IncomeAdjustmentBody {
  return {
    income_stream_id: streamId,
    new_amount: amount,
    effective_month: pickerMonth ? `${pickerMonth}-01` : null,
    label: label.trim() === '' ? null : label,
    sandbox_session_id: sandboxText === '' ? null : Number.parseInt(sandboxText, 10),
  };
}
