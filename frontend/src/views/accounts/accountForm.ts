// The account form's start values and the bodies it hands its owner.
import { percentText, rateFromPercent, readNumber } from '../../format';
import { changedFields } from '../changedFields';
import { hasName, idFromText, nameToSave, idText, numberText, optionalNumber, optionalText, optionalWhole, textOf } from '../formValues';
import { noBillPays, UNPAID_LINE, type PayingBill } from '../unpaidLine';
import { balanceStartText } from './balanceCell';
import { isBillPayType, type AccountRecord } from './accountTypes';

export type CardStyle = '' | 'full' | 'fixed' | 'minimum';

export interface AccountFormValues {
  name: string;
  type: string;
  current_balance: string;
  credit_limit: string;
  interest_rate: string; // a percentage
  cc_monthly_payment: string;
  notes: string;
  cc_closing_day: string;
  cc_payment_day: string;
  cc_payment_account_id: string;
  cc_payment_type: string;
  loc_payment_type: string;
  is_default: boolean;
  style: CardStyle; // the guided card set-up's chosen payment style
}

import type { AccountBody } from '../../api';

export type { AccountBody };

export interface FormSubmission {
  body: AccountBody;
  set_as_default: boolean;
}

// The default toggle starts on for the default account, and for a new account exactly when there is no default.
export function defaultToggleStart(editing: AccountRecord | null, defaultAccountId: unknown): boolean {
  const noDefault = defaultAccountId === null || defaultAccountId === undefined;
  if (!editing) return noDefault;
  return !noDefault && editing.id === defaultAccountId;
}

export function accountFormStart(editing: AccountRecord | null, defaultAccountId: unknown): AccountFormValues {
  const start: AccountFormValues = {
    name: '',
    type: 'checking',
    current_balance: '',
    credit_limit: '',
    interest_rate: '',
    cc_monthly_payment: '',
    notes: '',
    cc_closing_day: '',
    cc_payment_day: '',
    cc_payment_account_id: '',
    cc_payment_type: 'full',
    loc_payment_type: 'interest_only',
    is_default: defaultToggleStart(editing, defaultAccountId),
    style: '',
  };
  if (!editing) return start;
  return {
    ...start,
    name: textOf(editing.name),
    type: textOf(editing.type) || start.type,
    current_balance: balanceStartText(editing),
    credit_limit: numberText(editing.credit_limit),
    interest_rate: percentText(editing.interest_rate),
    cc_monthly_payment: numberText(editing.cc_monthly_payment),
    notes: textOf(editing.notes),
    cc_closing_day: numberText(editing.cc_closing_day),
    cc_payment_day: numberText(editing.cc_payment_day),
    cc_payment_account_id: idText(editing.cc_payment_account_id),
    cc_payment_type: textOf(editing.cc_payment_type) || start.cc_payment_type,
    loc_payment_type: textOf(editing.loc_payment_type),
  };
}

// The guided card set-up runs only while a new credit card is being created.
export const isGuidedCard = (values: AccountFormValues, creating: boolean) => creating && values.type === 'credit_card';

export function guidedCanSubmit(values: AccountFormValues): boolean {
  if (values.style === '') return false;
  return values.style !== 'full' || values.cc_payment_account_id !== '';
}

// Every account needs a name; a new card also its guided choices.
export const accountCanSave = (values: AccountFormValues, creating: boolean) =>
  hasName(values.name) && (!isGuidedCard(values, creating) || guidedCanSubmit(values));

function newCardBody(values: AccountFormValues): AccountBody {
  const rated = values.style === 'fixed' || values.style === 'minimum';
  return {
    name: nameToSave(values.name),
    type: 'credit_card',
    current_balance: readNumber(values.current_balance),
    cc_payment_account_id: idFromText(values.cc_payment_account_id),
    interest_rate: rated ? rateFromPercent(values.interest_rate) : null,
    cc_payment_type: values.style,
    credit_limit: null,
    notes: null,
    cc_monthly_payment: null,
    cc_closing_day: null,
    cc_payment_day: null,
    cc_fixed_amount: null,
  };
}

// The balance a save sends. An edit whose field still shows the stored balance sends null, which keeps the
// balance the file holds now: another page may have updated it since this form opened, and sending the old one
// would put it back without a line in the balance history. Sent as typed: the command stores a card's or line's
// as what it owes.
function balanceToSend(values: AccountFormValues, stored: AccountRecord | null): number | null {
  if (stored && values.current_balance === balanceStartText(stored)) return null;
  return readNumber(values.current_balance);
}

function accountBody(values: AccountFormValues, stored: AccountRecord | null): AccountBody {
  const card = values.type === 'credit_card';
  const line = values.type === 'line_of_credit';
  return {
    name: nameToSave(values.name),
    type: values.type,
    current_balance: balanceToSend(values, stored),
    credit_limit: optionalNumber(values.credit_limit),
    interest_rate: rateFromPercent(values.interest_rate, stored?.interest_rate),
    cc_monthly_payment: card ? optionalNumber(values.cc_monthly_payment) : null,
    notes: optionalText(values.notes),
    cc_closing_day: card ? optionalWhole(values.cc_closing_day) : null,
    cc_payment_day: card ? optionalWhole(values.cc_payment_day) : null,
    cc_payment_account_id: card || line ? idFromText(values.cc_payment_account_id) : null,
    cc_payment_type: card ? values.cc_payment_type : 'full',
    cc_fixed_amount: null,
    loc_payment_type: line ? optionalText(values.loc_payment_type) : null,
  };
}

// An edit's body: only the fields changed since the form opened on `stored`.
const editBody = (values: AccountFormValues, stored: AccountRecord) =>
  changedFields(accountBody(accountFormStart(stored, null), stored), accountBody(values, stored));

// What the form hands its owner on submit; the owner sends `body` and acts on `set_as_default` itself. `stored`
// is the account being edited, of which an edit sends only what changed.
export function accountSubmission(values: AccountFormValues, creating: boolean, stored: AccountRecord | null = null): FormSubmission {
  const body = isGuidedCard(values, creating) ? newCardBody(values) : !creating && stored ? editBody(values, stored) : accountBody(values, stored);
  return { body, set_as_default: isBillPayType(values.type) && values.is_default };
}

// The note under a line of credit's interest-bill choice while no bill would pay the line once saved: "No"
// removes the line's own interest bill, so only the user's bills into it count then.
export function unpaidLineNote(values: AccountFormValues, lineId: unknown, bills: readonly PayingBill[]): string | null {
  if (values.type !== 'line_of_credit' || values.loc_payment_type === 'interest_only') return null;
  return noBillPays(lineId, bills, values.loc_payment_type === '') ? UNPAID_LINE : null;
}
