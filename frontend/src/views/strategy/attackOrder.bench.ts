import { bench, describe } from 'vitest';
import { boundedAttackOrderSteps, exactAttackOrder, exactAttackOrderSteps, recommendAttackOrder, type SearchSteps } from './attackOrder';
import { paymentSum, seededCards } from './sampleCards';

// Balances 300 to 15,000, rates 0 to 29.99 %, payments above the interest; the budget the sum and 300.
const twenty = seededCards(20, 20);
const twentyBudget = paymentSum(twenty) + 300;
// Payments barely above the interest: every ordering runs for years.
const slow = seededCards(8, 8, 0.004);
const slowBudget = paymentSum(slow);

describe('recommendAttackOrder', () => {
  bench('20 cards, bounded search', () => {
    recommendAttackOrder(twenty, twentyBudget);
  });

  bench('8 slow-paying cards, exact search', () => {
    exactAttackOrder(slow, slowBudget);
  }, { iterations: 5 });
});

// The page runs a search in slices that end at the first pause past their time: the longest step (max) is how
// far a slice can overrun it.
describe('one step between pauses', () => {
  const stepping = <T>(start: () => SearchSteps<T>) => {
    let steps = start();
    return () => {
      if (steps.next().done) steps = start();
    };
  };
  bench('20 cards, bounded search', stepping(() => boundedAttackOrderSteps(twenty, twentyBudget)));
  bench('8 slow-paying cards, exact search', stepping(() => exactAttackOrderSteps(slow, slowBudget)));
});
