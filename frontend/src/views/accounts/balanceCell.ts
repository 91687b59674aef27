// How an account's balance is shown and where its fields start. Amounts owed (cards, lines of credit) are shown
// as their absolute value; every other account keeps its sign, so an overdraft stays negative when edited. A
// minus never stands before $0.00, as in every other money text.
import { formatMoney, signedMoney } from '../../format';
import { balanceOf, isOwedType, type AccountRecord } from './accountTypes';

export interface BalanceCell {
  text: string;
  negative: boolean;
}

export function balanceCell(account: AccountRecord): BalanceCell {
  const balance = balanceOf(account);
  if (account.type === 'credit_card') return { text: signedMoney('−', Math.abs(balance)), negative: true };
  if (account.type === 'line_of_credit') {
    const owes = balance > 0;
    return { text: owes ? signedMoney('−', balance) : formatMoney(Math.abs(balance)), negative: owes };
  }
  return { text: formatMoney(balance), negative: Math.round(balance * 100) < 0 };
}

// The balance a form field starts at.
export function balanceStartText(account: AccountRecord): string {
  const balance = balanceOf(account);
  return String(isOwedType(account.type) ? Math.abs(balance) : balance);
}
