// How long a fixed monthly payment takes to clear a card: the estimate the Dashboard's tile and the Prune tiles
// fall back on while no projection covers the card.

// Every estimate looks 50 years ahead and no further.
export const horizonMonths = 600;

// The payments that clear an owed balance, interest going on before each one; 0 when nothing is owed, null when
// the payment does not clear it within the horizon.
export function fixedPaymentMonths(owed: number, yearlyRate: number, payment: number): number | null {
  const monthlyRate = yearlyRate / 12;
  let balance = owed;
  let months = 0;
  // Written so that a balance that is not a number never counts as cleared.
  while (!(balance <= 0) && months < horizonMonths) {
    balance = balance * (1 + monthlyRate) - payment;
    months++;
  }
  return balance <= 0 ? months : null;
}
