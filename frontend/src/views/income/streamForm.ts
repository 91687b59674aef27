// The income stream form: its start values and body.
import { toStoredMonth, readNumber, toPickerMonth } from '../../format';
import { changedFields } from '../changedFields';
import { endMonthError, hasName, idFromText, nameToSave, idText, numberText, textOf } from '../formValues';
import type { IncomeStreamBody } from '../../api';
import type { Row } from './scenarioChoice';

export interface StreamFormValues {
  label: string;
  amount: string;
  frequency: string;
  start_month: string; // "YYYY-MM"
  end_month: string;
  deposit_account_id: string;
}

export function streamFormStart(stream: Row | null, currentMonth: string): StreamFormValues {
  if (!stream) return { label: '', amount: '', frequency: 'monthly', start_month: toPickerMonth(currentMonth), end_month: '', deposit_account_id: '' };
  return {
    label: textOf(stream.label),
    amount: numberText(stream.amount),
    frequency: textOf(stream.frequency) || 'monthly',
    start_month: toPickerMonth(textOf(stream.start_month)),
    end_month: toPickerMonth(textOf(stream.end_month)),
    deposit_account_id: idText(stream.deposit_account_id),
  };
}

export const streamAdvancedOpen = (values: StreamFormValues) => values.end_month !== '' || values.deposit_account_id !== '';

export const streamEndError = (values: StreamFormValues) => endMonthError(values.start_month, values.end_month);

// A stream needs a label and an end month no earlier than its start.
export const streamCanSave = (values: StreamFormValues) => hasName(values.label) && streamEndError(values) === null;

export function streamBody(values: StreamFormValues, scenarioId: number | null): IncomeStreamBody {
  return {
    scenario_id: scenarioId,
    label: nameToSave(values.label),
    amount: readNumber(values.amount),
    frequency: values.frequency,
    start_month: toStoredMonth(values.start_month),
    end_month: toStoredMonth(values.end_month),
    deposit_account_id: idFromText(values.deposit_account_id),
  };
}

// An edit's body: only the fields changed since the form opened on `stream`.
export const streamEditBody = (values: StreamFormValues, stream: Row, scenarioId: number | null) =>
  changedFields(streamBody(streamFormStart(stream, ''), scenarioId), streamBody(values, scenarioId));
