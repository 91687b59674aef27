// The account types and card payment modes as the Accounts view names them.

// Any account row: the pure helpers read only the columns they name.
export type AccountRecord = Record<string, unknown>;

export interface AccountTypeInfo {
  value: string;
  option: string;
  badge: string;
}

export const ACCOUNT_TYPES: readonly AccountTypeInfo[] = [
  { value: 'checking', option: 'Checking', badge: 'Checking' },
  { value: 'savings', option: 'Savings', badge: 'Savings' },
  { value: 'credit_card', option: 'Credit card', badge: 'Credit card' },
  { value: 'other', option: 'Other asset (property, collectibles, etc.)', badge: 'Other asset' },
  { value: 'investment', option: 'Investment (IRA, brokerage, 401k, etc.)', badge: 'Investment' },
  { value: 'line_of_credit', option: 'Line of credit / HELOC', badge: 'Line of credit' },
];

export const CARD_MODES: readonly { value: string; label: string }[] = [
  { value: 'full', label: 'Pay in full each month' },
  { value: 'fixed', label: 'Fixed monthly payment' },
  { value: 'minimum', label: 'Minimum payment (computed)' },
];

export const typeWithBlanks = (type: string) => type.replace(/_/g, ' ');

export function typeBadgeLabel(type: string): string {
  return ACCOUNT_TYPES.find((t) => t.value === type)?.badge ?? typeWithBlanks(type);
}

// Only these can pay a card or be the default account for bill pay.
export const isBillPayType = (type: unknown) => type === 'checking' || type === 'savings';

// Cards and lines of credit carry amounts owed, entered and shown as positive numbers.
export const isOwedType = (type: unknown) => type === 'credit_card' || type === 'line_of_credit';

export const balanceOf = (account: AccountRecord) =>
  typeof account.current_balance === 'number' ? account.current_balance : 0;

// The accounts an account select offers: checking and savings, without the one being edited.
export function payingAccounts<A extends AccountRecord>(accounts: readonly A[], exceptId?: unknown): A[] {
  return accounts.filter((a) => isBillPayType(a.type) && (exceptId === undefined || a.id !== exceptId));
}
