// How the Accounts view tells account types apart: badges, who can pay bills, what is owed.
import type { RecordObject as AccountRecord } from '../../api';
import { ACCOUNT_TYPES, isOwedType } from '../../format';

// Any account row: the pure helpers read only the columns they name.
export type { AccountRecord };

export const typeWithBlanks = (type: string) => type.replace(/_/g, ' ');

export function typeBadgeLabel(type: string): string {
  return ACCOUNT_TYPES.find((t) => t.value === type)?.badge ?? typeWithBlanks(type);
}

// Only these can pay a card or be the default account for bill pay.
export const isBillPayType = (type: unknown) => type === 'checking' || type === 'savings';

// Cards and lines of credit carry amounts owed, entered and shown as positive numbers.
export { isOwedType };

// The accounts an account select offers: checking and savings, without the one being edited.
export function payingAccounts<A extends AccountRecord>(accounts: readonly A[], exceptId?: unknown): A[] {
  return accounts.filter((a) => isBillPayType(a.type) && (exceptId === undefined || a.id !== exceptId));
}
