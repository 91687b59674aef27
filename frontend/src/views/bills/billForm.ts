// The bill form: its start values, when its advanced options open, and its body.
import { percentText, rateFromPercent, readNumber, toPickerMonth, toStoredMonth } from '../../format';
import { changedFields } from '../changedFields';
import { endMonthError, hasName, idFromText, nameToSave, idText, numberText, optionalText, optionalWhole, textOf } from '../formValues';
import type { Row } from './billsSort';

export interface BillFormValues {
  label: string;
  category: string;
  default_amount: string;
  frequency: string;
  start_month: string; // "YYYY-MM"
  end_month: string;
  pay_from_account_id: string;
  pay_to_account_id: string;
  is_seasonal: number;
  is_envelope: number;
  escalation_rate: string; // a percentage
  loan_is_amortized: number;
  loan_original_principal: string;
  loan_annual_rate: string; // a percentage
  loan_term_months: string;
  loan_origination_date: string; // "YYYY-MM-DD"
  notes: string;
}

const flag = (value: unknown) => (value ? 1 : 0);

// A bill its account owns (a card's or a line's payment bill, a line's interest bill) pays that account and no
// other: the commands refuse to point it elsewhere.
const ownerOf = (bill: Row | null): unknown => bill?.parent_account_id ?? null;
export const paidAccountFixed = (bill: Row | null) => ownerOf(bill) !== null;

export function billFormStart(bill: Row | null, currentMonth: string): BillFormValues {
  return {
    label: textOf(bill?.label),
    category: textOf(bill?.category),
    default_amount: numberText(bill?.default_amount),
    frequency: textOf(bill?.frequency) || 'monthly',
    start_month: toPickerMonth(bill ? textOf(bill.start_month) : currentMonth),
    end_month: toPickerMonth(textOf(bill?.end_month)),
    pay_from_account_id: idText(bill?.pay_from_account_id),
    pay_to_account_id: idText(ownerOf(bill) ?? bill?.pay_to_account_id),
    is_seasonal: flag(bill?.is_seasonal),
    is_envelope: flag(bill?.is_envelope),
    escalation_rate: percentText(bill?.escalation_rate),
    loan_is_amortized: flag(bill?.loan_is_amortized),
    loan_original_principal: numberText(bill?.loan_original_principal),
    loan_annual_rate: percentText(bill?.loan_annual_rate),
    loan_term_months: numberText(bill?.loan_term_months),
    loan_origination_date: textOf(bill?.loan_origination_date),
    notes: textOf(bill?.notes),
  };
}

export const billEndError = (v: BillFormValues) => endMonthError(v.start_month, v.end_month);

// A bill needs a label and an end month no earlier than its start (its number fields hold the form back
// themselves while they cannot be read).
export const billCanSave = (v: BillFormValues) => hasName(v.label) && billEndError(v) === null;

export const billAdvancedOpen = (v: BillFormValues) =>
  v.escalation_rate !== '' || v.loan_is_amortized === 1 || v.loan_original_principal !== '' || v.end_month !== '';

// `stored` is the bill being edited, whose rates an untouched field sends back unchanged.
export function billBody(v: BillFormValues, stored: Row | null = null) {
  // The loan fields mean something only while amortization tracking is on.
  const loan = <T>(text: string, read: (t: string) => T): T | null => (v.loan_is_amortized === 1 && text.trim() !== '' ? read(text) : null);
  return {
    label: nameToSave(v.label),
    category: optionalText(v.category),
    default_amount: readNumber(v.default_amount),
    frequency: v.frequency,
    start_month: toStoredMonth(v.start_month),
    end_month: toStoredMonth(v.end_month),
    is_seasonal: v.is_seasonal,
    pay_from_account_id: idFromText(v.pay_from_account_id),
    pay_to_account_id: idFromText(v.pay_to_account_id),
    is_envelope: v.is_envelope,
    escalation_rate: rateFromPercent(v.escalation_rate, stored?.escalation_rate),
    loan_is_amortized: v.loan_is_amortized,
    loan_original_principal: loan(v.loan_original_principal, readNumber),
    loan_annual_rate: loan(v.loan_annual_rate, (t) => rateFromPercent(t, stored?.loan_annual_rate)),
    loan_term_months: loan(v.loan_term_months, optionalWhole),
    loan_origination_date: loan(v.loan_origination_date, (t) => t),
    notes: optionalText(v.notes),
  };
}

// An edit's body: only the fields changed since the form opened on `bill`. An owned bill that pays elsewhere (as
// an older version let an edit leave it) is sent pointing at its account again.
export function billEditBody(v: BillFormValues, bill: Row) {
  const opened = { ...billBody(billFormStart(bill, ''), bill), pay_to_account_id: idFromText(idText(bill.pay_to_account_id)) };
  return changedFields(opened, billBody(v, bill));
}

// The "+3.0%/yr" badge of a bill that escalates.
export function escalationBadge(rate: unknown): string | null {
  if (typeof rate !== 'number' || !Number.isFinite(rate) || rate === 0) return null;
  return `+${(rate * 100).toFixed(1)}%/yr`;
}
