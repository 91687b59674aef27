// Reading the "New monthly amount" of an adjustment: a dollar amount, or a percentage raise that compounds off
// the amount in force before the chosen month.
import { INVALID_PERCENT, asciiForms, formatMoney, formatLongMonth, raisedByPercent, readTypedNumber } from '../../format';
import type { IncomeAdjustmentBody } from '../../api';
import type { Row } from './scenarioChoice';

export { INVALID_PERCENT };
export const NOT_AN_AMOUNT = 'Enter a dollar amount or a percentage (e.g. 2%)';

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
  | { kind: 'refused'; error: string };

// A text ending with "%" is a percentage, any other a dollar amount; each is read as exactly one number, so
// "4 850,50" and "1e3" are refused rather than read as 485050 and 13.
export function readAdjustmentAmount(typed: string, base: number): AdjustmentAmount {
  const text = asciiForms(typed.trim());
  if (text.endsWith('%')) {
    const reading = readTypedNumber(text, 'change');
    if (reading.kind !== 'number') return { kind: 'refused', error: reading.kind === 'blank' ? INVALID_PERCENT : reading.message };
    return { kind: 'percent', percent: reading.value, base, amount: raisedByPercent(base, reading.value) };
  }
  const reading = readTypedNumber(text, 'money');
  if (reading.kind !== 'number') return { kind: 'refused', error: NOT_AN_AMOUNT };
  return { kind: 'dollars', amount: reading.value };
}

// The line under the field that shows what will be stored ("2% of $4,850.00 → $4,947.00/mo", "→ $4,850.50/mo").
export function amountPreview(amount: AdjustmentAmount): string | null {
  if (amount.kind === 'percent') return `${amount.percent}% of ${formatMoney(amount.base)} → ${formatMoney(amount.amount)}/mo`;
  if (amount.kind === 'dollars') return `→ ${formatMoney(amount.amount)}/mo`;
  return null;
}

// One row of the adjustments panel, and the name of its Delete button.
export function adjustmentRow(adjustment: Row): { label: string; change: string; deleteName: string } {
  const label = typeof adjustment.label === 'string' && adjustment.label !== '' ? adjustment.label : 'Adjustment';
  const amount = typeof adjustment.new_amount === 'number' ? adjustment.new_amount : null;
  const month = formatLongMonth(String(adjustment.effective_month ?? ''));
  return { label, change: `${month} → ${formatMoney(amount)}/mo`, deleteName: `Delete ${label} from ${month}` };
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
