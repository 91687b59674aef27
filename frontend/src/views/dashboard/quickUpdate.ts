// The quick balance update: the field's first text, the pending charges of a card, and the total to save.
import { formatMoney, readNumber } from '../../format';
import { shownBalance } from '../../format/shownBalance';
import type { DashAccount } from './types';

export interface PendingCharge {
  readonly description: string;
  readonly amount: string;
}

// Rounded to cents and written without trailing zeros: 1234.5, not 1234.50.
export function prefillBalance(account: DashAccount): string {
  return String(Math.round(shownBalance(account) * 100) / 100);
}

export function pendingSum(rows: readonly PendingCharge[]): number {
  return rows.reduce((sum, row) => sum + readNumber(row.amount), 0);
}

export function updateTotal(balanceText: string, rows: readonly PendingCharge[]): number {
  return readNumber(balanceText) + pendingSum(rows);
}

export function totalLine(balanceText: string, rows: readonly PendingCharge[]): string {
  return `${formatMoney(readNumber(balanceText))} + ${formatMoney(pendingSum(rows))} pending = ${formatMoney(updateTotal(balanceText, rows))}`;
}
