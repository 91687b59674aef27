// The balance as the page shows, edits and stores it. A card or line of credit holds an amount owed, kept
// positive: a bank's page may show it with a minus, and an older version stored it so, but either sign means the
// same debt. Any other account keeps its sign, so an overdraft stays negative.
import { formatMoney } from './money';
import { readTypedNumber } from './numbers';

// Which types owe: every reader of the rule asks here.
export function isOwedType(type: unknown): boolean {
  return type === 'credit_card' || type === 'line_of_credit';
}

// What a card or line owes at its stored balance, whatever the sign it was stored with.
export const amountOwed = (balance: number): number => Math.abs(balance);

// The balance a balance update stores for an account of `type` given a posted balance and what is pending: their
// sum, a card's or line's as what it owes. The command stores by the same rule; the cases in
// tests/shared_cases/balance_to_store.json hold both to it.
export function balanceToStore(type: unknown, posted: number, pending = 0): number {
  const balance = posted + pending;
  return isOwedType(type) ? amountOwed(balance) : balance;
}

// The balance shown: what is owed on a card or line, whatever its stored sign; the rule a write stores by.
export function shownBalance(account: { type?: unknown; current_balance?: unknown }): number {
  const b = account.current_balance;
  return balanceToStore(account.type, typeof b === 'number' && Number.isFinite(b) ? b : 0);
}

// Under a card's or line's balance field: what a negative text will be stored as, with what is pending; null
// otherwise.
export function owedNote(type: unknown, text: string, pending = 0): string | null {
  if (!isOwedType(type)) return null;
  const reading = readTypedNumber(text, 'money');
  if (reading.kind !== 'number' || !(reading.value < 0)) return null;
  return `Stored as ${formatMoney(balanceToStore(type, reading.value, pending))} owed`;
}
