// The quick balance update: the field's first text, the pending charges of a card, and the total to save.
import { balanceToStore, formatMoney, plainNumber, readNumber, shownBalance, toCents } from '../../format';
import type { DashAccount } from './types';

export interface PendingCharge {
  readonly description: string;
  readonly amount: string;
}

// Rounded to cents and written without trailing zeros: 1234.5, not 1234.50.
export function prefillBalance(account: DashAccount): string {
  return plainNumber(toCents(shownBalance(account)));
}

export function pendingSum(rows: readonly PendingCharge[]): number {
  return rows.reduce((sum, row) => sum + readNumber(row.amount), 0);
}

// The typed balance as it is stored: a card's or line's is what it owes, whatever its sign.
const typedBalance = (account: DashAccount, balanceText: string) => balanceToStore(account.type, readNumber(balanceText));

// The total the panel shows and saves, in cents: 0.30 less pending 0.10 and 0.20 is 0, not a binary remainder.
export function updateTotal(account: DashAccount, balanceText: string, rows: readonly PendingCharge[]): number {
  return toCents(typedBalance(account, balanceText) + pendingSum(rows));
}

export function totalLine(account: DashAccount, balanceText: string, rows: readonly PendingCharge[]): string {
  return `${formatMoney(typedBalance(account, balanceText))} + ${formatMoney(pendingSum(rows))} pending = ${formatMoney(updateTotal(account, balanceText, rows))}`;
}
