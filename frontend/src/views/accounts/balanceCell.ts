// How an account's balance is shown and where its fields start. Amounts owed (cards, lines of credit) are shown
// as their absolute value, whatever sign is stored; every other account keeps its sign, so an overdraft stays
// negative when edited. A minus never stands before $0.00, as in every other money text.
import { formatMoney, plainNumber, shownBalance, signedMoney } from '../../format';
import { isOwedType, type AccountRecord } from './accountTypes';

export interface BalanceCell {
  text: string;
  negative: boolean;
}

export function balanceCell(account: AccountRecord): BalanceCell {
  const balance = shownBalance(account);
  if (account.type === 'credit_card') return { text: signedMoney('−', balance), negative: true };
  if (isOwedType(account.type)) return { text: signedMoney('−', balance), negative: Math.round(balance * 100) > 0 };
  return { text: formatMoney(balance), negative: Math.round(balance * 100) < 0 };
}

// The balance a form field starts at.
export function balanceStartText(account: AccountRecord): string {
  return plainNumber(shownBalance(account));
}
