// Reading the "New monthly amount" of an adjustment: a dollar amount, or a percentage raise that compounds off
// the amount in force before the chosen month.
import { formatMoney, formatLongMonth, raisedByPercent, readNumber } from '../../format';
import type { IncomeAdjustmentBody } from '../../api';
import type { Row } from './scenarioChoice';

export const INVALID_PERCENT = 'Invalid percentage — try something like 2%';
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

export function readAdjustmentAmount(typed: string, base: number): AdjustmentAmount {
  const text = typed.trim();
  // parseFloat reads the leading decimal number, which is what decides whether a text holds one at all.
  const leading = parseFloat(text);
  if (text.endsWith('%')) {
    if (Number.isNaN(leading)) return { kind: 'refused', error: INVALID_PERCENT };
    return { kind: 'percent', percent: leading, base, amount: raisedByPercent(base, leading) };
  }
  if (Number.isNaN(leading)) return { kind: 'refused', error: NOT_AN_AMOUNT };
  // Accepted dollar texts are read like every other money field, so a grouping comma keeps its digits.
  return { kind: 'dollars', amount: readNumber(text) };
}

// The line under the field while a percentage is typed ("2% of $4,850.00 → $4,947.00/mo").
export function percentPreview(amount: AdjustmentAmount): string | null {
  if (amount.kind !== 'percent') return null;
  return `${amount.percent}% of ${formatMoney(amount.base)} → ${formatMoney(amount.amount)}/mo`;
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
