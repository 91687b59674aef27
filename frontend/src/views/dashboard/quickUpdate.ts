// The quick balance update: the field's first text, the pending charges of a card, and the total to save.
import { balanceToStore, formatMoney, owedNote, plainNumber, readNumber, shownBalance, toCents } from '../../format';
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

// The total the panel shows and saves, in cents: the typed balance plus pending as a balance update stores them
// (a card's as what it owes); 0.30 less pending 0.10 and 0.20 is 0, not a binary remainder.
export function updateTotal(account: DashAccount, balanceText: string, rows: readonly PendingCharge[]): number {
  return toCents(balanceToStore(account.type, readNumber(balanceText), pendingSum(rows)));
}

// The posted balance as owed, what pending adds to it, and the total.
export function totalLine(account: DashAccount, balanceText: string, rows: readonly PendingCharge[]): string {
  const posted = balanceToStore(account.type, readNumber(balanceText));
  const total = updateTotal(account, balanceText, rows);
  return `${formatMoney(posted)} + ${formatMoney(toCents(total - posted))} pending = ${formatMoney(total)}`;
}

// The note under the balance field: what a negative one is stored as, with the pending charges.
export const quickUpdateNote = (account: DashAccount, balanceText: string, rows: readonly PendingCharge[]) => owedNote(account.type, balanceText, pendingSum(rows));
