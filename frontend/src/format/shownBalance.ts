// The balance as the page shows, edits and stores it. A card or line of credit holds an amount owed, kept
// positive: a bank's page may show it with a minus, and an older version stored it so, but either sign means the
// same debt. Any other account keeps its sign, so an overdraft stays negative.
import { formatMoney } from './money';
import { readTypedNumber } from './numbers';

export function isOwedType(type: unknown): boolean {
  return type === 'credit_card' || type === 'line_of_credit';
}

// The balance a write stores for an account of `type`.
export function balanceToStore(type: unknown, balance: number): number {
  return isOwedType(type) ? Math.abs(balance) : balance;
}

// The balance shown: what is owed on a card or line, whatever its stored sign; the rule a write stores by.
export function shownBalance(account: { type?: unknown; current_balance?: unknown }): number {
  const b = account.current_balance;
  return balanceToStore(account.type, typeof b === 'number' && Number.isFinite(b) ? b : 0);
}

// Under a card's or line's balance field: what a negative text will be stored as; null otherwise.
export function owedNote(type: unknown, text: string): string | null {
  if (!isOwedType(type)) return null;
  const reading = readTypedNumber(text, 'money');
  if (reading.kind !== 'number' || !(reading.value < 0)) return null;
  return `Stored as ${formatMoney(Math.abs(reading.value))} owed`;
}
