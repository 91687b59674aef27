// Card sets for the tests and benchmarks of the payoff search: hand-made ones and ones drawn from a fixed seed.
import type { DebtCard } from './debtCard';
import { seededRandom } from './seededRandom';

export function makeCard(id: number, balance: number, rate: number | null, payment: number): DebtCard {
  return {
    id,
    name: `Card ${id}`,
    current_balance: balance,
    interest_rate: rate,
    paymentBill: { id: 100 + id, default_amount: payment, display_amount: payment },
  };
}

const cents = (v: number) => Math.round(v * 100) / 100;

// `count` cards with balances 300 to 15,000 and rates 0 to 29.99 %, each paying its interest and a share
// (`principalShare`, a fraction of the balance, at least $25) of what it owes; sorted largest balance first.
export function seededCards(seed: number, count: number, principalShare = 0.02): DebtCard[] {
  const random = seededRandom(seed);
  const cards: DebtCard[] = [];
  for (let i = 0; i < count; i++) {
    const balance = cents(300 + random() * 14_700);
    const rate = random() < 0.15 ? 0 : Math.round(random() * 2999) / 10000;
    const payment = cents(Math.max(25, balance * principalShare * (0.5 + random())) + (balance * rate) / 12);
    cards.push(makeCard(i + 1, balance, rate, payment));
  }
  return cards.sort((a, b) => b.current_balance - a.current_balance);
}

export function paymentSum(cards: readonly DebtCard[]): number {
  return cards.reduce((sum, c) => sum + c.paymentBill.default_amount, 0);
}
