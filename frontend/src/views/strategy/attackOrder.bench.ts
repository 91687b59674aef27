import { bench, describe } from 'vitest';
import { exactAttackOrder, recommendAttackOrder } from './attackOrder';
import { paymentSum, seededCards } from './sampleCards';

describe('recommendAttackOrder', () => {
  // Balances 300 to 15,000, rates 0 to 29.99 %, payments above the interest; the budget the sum and 300.
  const twenty = seededCards(20, 20);
  const twentyBudget = paymentSum(twenty) + 300;
  bench('20 cards, bounded search', () => {
    recommendAttackOrder(twenty, twentyBudget);
  });

  // Payments barely above the interest: every ordering runs for years.
  const slow = seededCards(8, 8, 0.004);
  const slowBudget = paymentSum(slow);
  bench('8 slow-paying cards, exact search', () => {
    exactAttackOrder(slow, slowBudget);
  }, { iterations: 5 });
});
