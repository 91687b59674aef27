import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { attackOrderSteps, recommendAttackOrder, type SearchSteps } from './attackOrder';
import type { DebtCard } from './debtCard';
import { makeCard, paymentSum, seededCards } from './sampleCards';
import { runInSlices, sliceMs, type SliceClock } from './searchSlices';

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(new Date(2026, 11, 15, 12));
});
afterEach(() => vi.useRealTimers());

// A clock on which every reading is a whole slice later, so each slice takes exactly one step, and a queue of
// later tasks the test runs by hand.
function steppedClock() {
  let time = 0;
  const queue: (() => void)[] = [];
  const clock: SliceClock = { now: () => (time += sliceMs), later: (task) => void queue.push(task) };
  const runAll = () => {
    let tasks = 0;
    while (queue.length > 0) {
      queue.shift()!();
      tasks += 1;
    }
    return tasks;
  };
  return { clock, queue, runAll };
}

const ids = (cards: readonly DebtCard[] | null) => cards && cards.map((c) => c.id);

interface Case {
  name: string;
  cards: DebtCard[];
  budget: number;
}

const cases: Case[] = [
  { name: 'no cards', cards: [], budget: 100 },
  { name: 'two equally fast orders', cards: [makeCard(2, 2000, 0, 100), makeCard(1, 500, 0, 50)], budget: 150 },
  { name: 'never paid off', cards: [makeCard(1, 5000, 0.24, 50), makeCard(2, 800, 0.1, 40)], budget: 90 },
  { name: 'one card', cards: [makeCard(7, 900, 0.2, 90)], budget: 90 },
];
for (const [seed, count, share, extra] of [
  [3, 5, 0.02, 100],
  [8, 8, 0.004, 0],
  [11, 8, 0.02, 250],
  [9, 9, 0.02, 200],
  [20, 12, 0.01, 300],
] as const) {
  const cards = seededCards(seed, count, share);
  cases.push({ name: `seed ${seed}, ${count} cards, share ${share}`, cards, budget: paymentSum(cards) + extra });
}

describe('runInSlices', () => {
  it.each(cases)('answers as the search run at once: $name', ({ cards, budget }) => {
    const { clock, runAll } = steppedClock();
    const done = vi.fn();
    runInSlices(attackOrderSteps(cards, budget), done, clock);
    runAll();
    expect(done).toHaveBeenCalledTimes(1);
    expect(ids(done.mock.calls[0][0])).toEqual(ids(recommendAttackOrder(cards, budget)));
  });

  it('runs the first slice at once and the rest in later tasks', () => {
    const cards = seededCards(9, 9);
    const { clock, queue, runAll } = steppedClock();
    const done = vi.fn();
    runInSlices(attackOrderSteps(cards, paymentSum(cards) + 200), done, clock);
    expect(done).not.toHaveBeenCalled();
    expect(queue.length).toBe(1);
    expect(runAll()).toBeGreaterThan(1);
    expect(done).toHaveBeenCalledTimes(1);
  });

  it('answers within the first slice when the search is short', () => {
    const { clock, queue } = steppedClock();
    const done = vi.fn();
    runInSlices(attackOrderSteps([makeCard(1, 900, 0.2, 90)], 90), done, clock);
    expect(ids(done.mock.calls[0][0])).toEqual([1]);
    expect(queue.length).toBe(0);
  });

  it('after a cancel runs no further step and never hands over the answer', () => {
    const cards = seededCards(9, 9);
    const steps = attackOrderSteps(cards, paymentSum(cards) + 200);
    let taken = 0;
    const counted: SearchSteps<DebtCard[] | null> = (function* () {
      for (;;) {
        taken += 1;
        const step = steps.next();
        if (step.done) return step.value;
        yield;
      }
    })();
    const { clock, queue, runAll } = steppedClock();
    const done = vi.fn();
    const cancel = runInSlices(counted, done, clock);
    queue.shift()!();
    cancel();
    const before = taken;
    runAll();
    expect(taken).toBe(before);
    expect(done).not.toHaveBeenCalled();
  });
});
