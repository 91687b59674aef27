// A credit card as the payoff estimates see it: the account record with its payment bill attached.

export interface PaymentBill {
  id: number;
  default_amount: number;
  display_amount?: number | null;
}

export interface DebtCard {
  id: number;
  name: string;
  current_balance: number;
  interest_rate?: number | null;
  paymentBill: PaymentBill;
  // The payment bill would be paid from the card itself: the forecast never makes the payment.
  unpaid?: boolean;
}

// What the card pays each month: the amount the bill list shows, else the bill's own amount; nothing while its
// payment is never made.
export function paymentAmount(card: DebtCard): number {
  if (card.unpaid) return 0;
  const shown = card.paymentBill.display_amount;
  return shown === null || shown === undefined ? card.paymentBill.default_amount : shown;
}

// A missing rate counts as 0.
export function yearlyRate(card: DebtCard): number {
  return card.interest_rate ?? 0;
}
