import { describe, expect, it } from 'vitest';
import type { Account } from '../../api';
import { fixture } from '../../test/records';
import { monthFlows, netChange, type CountedEntries, type MonthFlows } from './monthFlows';
import { routingOf, type Routing } from '../routing';

const plan = [
  fixture<Account>({ id: 1, name: 'Checking', type: 'checking', current_balance: 1000 }),
  fixture<Account>({ id: 2, name: 'Savings', type: 'savings', current_balance: 500, interest_rate: 0 }),
  fixture<Account>({ id: 3, name: 'Card', type: 'credit_card', current_balance: 100, interest_rate: 0.12 }),
  fixture<Account>({ id: 4, name: 'HELOC', type: 'line_of_credit', current_balance: 1000, interest_rate: 0.12 }),
  fixture<Account>({ id: 5, name: 'Brokerage', type: 'investment', current_balance: 1000, interest_rate: 0.12 }),
];
const routing = routingOf(plan, 1);
// Debts carried negative, as the projection starts them.
const start = new Map([
  [1, 1000],
  [2, 500],
  [3, -100],
  [4, -1000],
  [5, 1000],
]);
const none: CountedEntries = { income: [], oneTimeIncome: [], bills: [], oneTimeExpenses: [], transfers: [] };
const entries = (parts: Record<string, object[]>) => fixture<CountedEntries>({ ...none, ...parts });
const bill = (id: number, amount: number, from: number | null, to: number | null, auto = false) => ({
  id,
  label: `Bill ${id}`,
  display_amount: amount,
  pay_from_account_id: from,
  pay_to_account_id: to,
  is_auto_generated: auto,
});
const transfer = (id: number, amount: number, from: number | null, to: number | null) => ({ id, label: `Move ${id}`, amount, from_account_id: from, to_account_id: to });

describe('monthFlows', () => {
  it.each<[string, CountedEntries, number[], Partial<MonthFlows>, number[]?]>([
    ['income without an account goes to the default account', entries({ income: [{ amount: 400, deposit_account_id: null }] }), [1], { income: 400 }],
    ['… and not to savings', entries({ income: [{ amount: 400, deposit_account_id: null }] }), [2], { income: 0 }],
    ['income into an account the plan does not hold moves nothing', entries({ income: [{ amount: 400, deposit_account_id: 44 }] }), [1, 2], { income: 0 }],
    ['a bill paid from a card is paid by the default account', entries({ bills: [bill(1, 60, 3, null)] }), [1], { bills: 60 }],
    ['a one-time expense from a card moves the card only', entries({ oneTimeExpenses: [{ amount: 80, pay_from_account_id: 3 }] }), [1], { oneTimeExpenses: 0 }],
    ['a bill into savings, seen from checking, is a bill', entries({ bills: [bill(1, 200, 1, 2)] }), [1], { bills: 200 }, []],
    ['… seen from savings', entries({ bills: [bill(1, 200, 1, 2)] }), [2], { bills: 0 }, [200]],
    ['… between the two', entries({ bills: [bill(1, 200, 1, 2)] }), [1, 2], { bills: 0 }, [0]],
    // Capped at what the card owes with a month's interest: 101; the other 49 come back.
    ['a card payment above the debt', entries({ bills: [bill(1, 150, 1, 3, true)] }), [1], { cardPayments: 101 }],
    ['a transfer into a card above the debt', entries({ transfers: [transfer(1, 300, 1, 3)] }), [1], {}, [-100]],
    ['a transfer without a source comes from the default account', entries({ transfers: [transfer(1, 50, null, 2)] }), [1], {}, [-50]],
    // Its receiving account deleted or never chosen: the transfer moves nothing, from its source or the default.
    ['a transfer into no account leaves its source alone', entries({ transfers: [transfer(1, 640, 2, null)] }), [1, 2, 5], {}, [0]],
    ['… into account 0', entries({ transfers: [transfer(1, 640, 2, 0)] }), [2], {}, [0]],
    ['… without a source either', entries({ transfers: [transfer(1, 640, null, null)] }), [1], {}, [0]],
    ['a transfer into an account the plan does not hold still leaves its source', entries({ transfers: [transfer(1, 640, 2, 44)] }), [2], {}, [-640]],
    // Paid in first, then charged on the debt before the payment: 1 % of 1,000.
    ['an interest-only payment into a chosen credit line', entries({ bills: [bill(1, 10, 1, 4, true)] }), [1, 4], { cardPayments: 0, interestCharged: 10 }, [0]],
    // 1 % a month on the 2,000 it holds after the deposit.
    ['growth on what an investment holds at month end', entries({ oneTimeIncome: [{ amount: 1000, deposit_account_id: 5 }] }), [5], { oneTimeIncome: 1000, interest: 20 }],
    ['no growth on savings that pay nothing', entries({ oneTimeIncome: [{ amount: 300, deposit_account_id: 2 }] }), [2], { oneTimeIncome: 300, interest: 0 }],
    // An account that would pay into itself moves nothing: no line, and the month's interest as without it.
    ['a bill from checking into the same checking', entries({ bills: [bill(1, 200, 1, 1)] }), [1, 2], { bills: 0 }, []],
    ['… from the default account into it', entries({ bills: [bill(1, 200, null, 1)] }), [1], { bills: 0 }, []],
    ['a credit line paying its own interest', entries({ bills: [bill(1, 10, 4, 4, true)] }), [4], { cardPayments: 0, interestCharged: 10 }, []],
  ])('%s', (_name, counted, chosen, want, moves) => {
    const flows = monthFlows(counted, routing, start, new Set(chosen));
    expect(flows).toMatchObject(want);
    if (moves) expect(flows.moves.map((m) => m.effect)).toEqual(moves);
  });

  it("with only debts, the first one pays for the rest but not for itself", () => {
    const debts = routingOf(plan.slice(2), null);
    const month = entries({ bills: [bill(1, 60, null, 3, true), bill(2, 10, null, 4, true)] });
    const f = monthFlows(month, debts, start, new Set([4]));
    // The card pays the line's interest; its own payment would come out of itself and is left out.
    expect(f.moves.map((m) => [m.label, m.effect])).toEqual([['Bill 2', 10]]);
    const card = monthFlows(month, debts, start, new Set([3]));
    expect([card.moves, card.cardPayments]).toEqual([[], 10]);
  });

  // Who pays a bill, decided as the projection decides it, each step on the outcome of the one before:
  //   1. the payer: the named account, or the fallback when the bill names none (empty or 0);
  //   2. a payer that is a card of the plan is sent on to the fallback (a card named but no longer in the plan
  //      is not: the bill then debits no account);
  //   3. a bill whose payer, after 1 and 2, is the account it pays into moves nothing;
  //   4. else the payer pays and the receiving account is credited (a debt capped at what it owes).
  // Each row fails when its step is taken out of that order or compared on a field the step has not decided.
  describe('the decisions on a bill, in the projection\'s order', () => {
    // No checking account: the lowest-id account, the card, is the fallback.
    const cardFirst = routingOf(plan.slice(2), null);
    const lineFirst = routingOf(plan, 4);
    const noCard = routingOf(plan.filter((a) => a.id !== 3), 1);
    it.each<[string, Routing, object, number[], Partial<MonthFlows>, number[]]>([
      ['1: a named payer pays', routing, bill(1, 200, 2, null), [2], { bills: 200 }, []],
      ['1: no payer named: the fallback pays', routing, bill(1, 200, null, null), [1], { bills: 200 }, []],
      ['1: payer 0 is none named', routing, bill(1, 200, 0, null), [1], { bills: 200 }, []],
      ['2: a card payer is sent on to the fallback', routing, bill(1, 60, 3, null), [1], { bills: 60 }, []],
      ['2: a card the plan no longer holds is not sent on', noCard, bill(1, 60, 3, null), [1], { bills: 0 }, []],
      // The card's own payment bill named from the card: the fallback pays it, not nothing (3 after 2).
      ["3 after 2: a card's payment bill from the card itself is paid by the fallback", routing, bill(1, 60, 3, 3, true), [1], { cardPayments: 60 }, []],
      ['… and reaches the card', routing, bill(1, 60, 3, 3, true), [1, 3], { cardPayments: 0 }, [0]],
      // The fallback, named by no field, would pay itself (3 after 1): the line's interest is then on its whole debt.
      ['3 after 1: a bill from no account into the fallback moves nothing', lineFirst, bill(1, 10, null, 4, true), [4], { cardPayments: 0, interestCharged: 10 }, []],
      ['3: a bill from an account into itself moves nothing', routing, bill(1, 10, 4, 4, true), [4], { cardPayments: 0, interestCharged: 10 }, []],
      // With only debts the first card is the fallback: a card sent on to it can meet itself (3 after 2).
      ['3 after 2: a card that is the fallback, paying itself, moves nothing', cardFirst, bill(1, 60, 3, 3, true), [3], { cardPayments: 0 }, []],
      ['4: the fallback card pays into the line', cardFirst, bill(1, 10, 3, 4, true), [3], { cardPayments: 10 }, []],
    ])('%s', (_name, routes, b, chosen, want, moves) => {
      const flows = monthFlows(entries({ bills: [b] }), routes, start, new Set(chosen));
      expect(flows).toMatchObject(want);
      expect(flows.moves.map((m) => m.effect)).toEqual(moves);
    });
  });

  it('adds up: the chosen accounts close at their start plus the lines', () => {
    const month = entries({
      income: [{ amount: 2500, deposit_account_id: 1 }, { amount: 400, deposit_account_id: null }],
      oneTimeIncome: [{ amount: 1000, deposit_account_id: 5 }],
      bills: [bill(1, 1200, 1, null), bill(2, 150, 1, 3, true), bill(3, 200, 1, 2), bill(4, 10, 1, 4, true)],
      oneTimeExpenses: [{ amount: 90, pay_from_account_id: null }, { amount: 180, pay_from_account_id: 2 }],
      transfers: [transfer(1, 250, 1, 2), transfer(2, 300, 2, 3)],
    });
    const f = monthFlows(month, routing, start, new Set([1, 2, 4, 5]));
    const total = netChange(f);
    // Checking 1000 + 2900 − 1200 − 101 − 200 − 10 − 90 − 250 = 2049; savings 500 + 200 − 180 + 250 − 300 + 300 back
    // (the card owes nothing by then) = 770; the line stays at −1000; the brokerage grows to 2020.
    expect(1000 + 500 - 1000 + 1000 + total).toBeCloseTo(2049 + 770 - 1000 + 2020, 10);
  });
});
