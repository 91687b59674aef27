// The balance as the page shows and edits it: an amount owed on a card or line of credit is positive whatever its
// stored sign; any other account keeps its sign, so an overdraft stays negative.

export function isOwedType(type: string): boolean {
  return type === 'credit_card' || type === 'line_of_credit';
}

export function shownBalance(account: { type: string; current_balance: number | null | undefined }): number {
  const b = account.current_balance;
  const balance = typeof b === 'number' && Number.isFinite(b) ? b : 0;
  return isOwedType(account.type) ? Math.abs(balance) : balance;
}
