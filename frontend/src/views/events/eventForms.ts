// The one-time item forms (income, expense, transfer): start values, account choices and bodies.
import { toStoredMonth, readNumber, toPickerMonth } from '../../format';
import { changedFields } from '../changedFields';
import { payingAccountName } from '../fallbackAccount';
import { hasName, idFromText, nameToSave, idText, numberText, optionalText, textOf } from '../formValues';
import type { OneTimeExpenseBody, OneTimeIncomeBody, OneTimeTransferBody } from '../../api';
import type { Row } from './yearGroups';
import { accountChoices } from '../accountNames';

export type ItemKind = 'income' | 'expense' | 'transfer';

// The account key of each kind's form (a transfer has two).
export const accountKey = { income: 'deposit_account_id', expense: 'pay_from_account_id' } as const;

export interface ItemFormValues {
  label: string;
  amount: string;
  planned_month: string; // "YYYY-MM"
  account: string; // deposit (income) or pay-from (expense)
  from_account_id: string;
  to_account_id: string;
  sandbox_session_id: string;
  notes: string;
}

export function itemFormStart(kind: ItemKind, item: Row | null, currentMonth: string): ItemFormValues {
  const account = kind === 'transfer' ? undefined : item?.[accountKey[kind]];
  return {
    label: textOf(item?.label),
    amount: numberText(item?.amount),
    planned_month: toPickerMonth(item ? textOf(item.planned_month) : currentMonth),
    account: idText(account),
    from_account_id: idText(item?.from_account_id),
    to_account_id: idText(item?.to_account_id),
    sandbox_session_id: idText(item?.sandbox_session_id),
    notes: textOf(item?.notes),
  };
}

// Every one-time item needs a label (one of only blanks would list as a nameless row). A transfer needs its To
// account too: into no account it would move nothing.
export const itemCanSave = (kind: ItemKind, v: ItemFormValues) => hasName(v.label) && (kind !== 'transfer' || v.to_account_id !== '');

export type ItemBody = OneTimeIncomeBody | OneTimeExpenseBody | OneTimeTransferBody;

export function itemBody(kind: ItemKind, v: ItemFormValues): ItemBody {
  const common = {
    label: nameToSave(v.label),
    amount: readNumber(v.amount),
    planned_month: toStoredMonth(v.planned_month),
    notes: optionalText(v.notes),
    sandbox_session_id: idFromText(v.sandbox_session_id),
  };
  if (kind === 'transfer') {
    return { ...common, from_account_id: idFromText(v.from_account_id), to_account_id: idFromText(v.to_account_id) };
  }
  const account = idFromText(v.account);
  return kind === 'income' ? { ...common, deposit_account_id: account } : { ...common, pay_from_account_id: account };
}

// What a save sends: a new item whole, an edit only the fields changed since the form opened on `item`.
export const itemSaveBody = (kind: ItemKind, v: ItemFormValues, item: Row | null): ItemBody =>
  item ? changedFields(itemBody(kind, itemFormStart(kind, item, '')), itemBody(kind, v)) : itemBody(kind, v);

export interface AccountOption {
  value: string;
  label: string;
}

// A transfer's From and To choices: every account except the one chosen on the other side, unless this side holds
// it too (a stored transfer from an account into itself shows as it is, with its field's error).
export function transferOptions(accounts: readonly Row[], otherSide: string, thisSide = ''): AccountOption[] {
  return accountChoices(
    accounts.filter((a) => idText(a.id) !== otherSide || idText(a.id) === thisSide),
    accounts,
    true,
  );
}

// The Route column's two names: the paying account as the forecast resolves it (see payingAccountName), and
// "(no account)" for a transfer that names no receiving account (deleted, or never chosen), which moves nothing.
export function routeNames(transfer: Row, accounts: readonly Row[], defaultAccountId: unknown): [from: string, to: string] {
  const to = transfer.to_account_id;
  const from = payingAccountName(accounts, defaultAccountId, transfer.from_account_id);
  if (to === null || to === undefined || to === 0) return [from, '(no account)'];
  const account = accounts.find((a) => a.id === to);
  return [from, account ? textOf(account.name) : '—'];
}
