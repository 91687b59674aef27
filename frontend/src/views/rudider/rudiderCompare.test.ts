import { describe, expect, it } from 'vitest';
import { comparisonOrder, runComparison, type ComparedPlan, type ComparisonSteps } from './rudiderCompare';

const answerOf = (value: number) => [{ month: '2027-01-01', value }];

// Steps whose projections answer when the test says; what the comparison did is written down in order.
function heldSteps() {
  const asked: { plan: ComparedPlan; answer: (value: number) => void; fail: (error: Error) => void }[] = [];
  const done: string[] = [];
  let wanted = true;
  const steps: ComparisonSteps = {
    project: (plan) =>
      new Promise((resolve, reject) => asked.push({ plan, answer: (v) => resolve(answerOf(v)), fail: reject })),
    wanted: () => wanted,
    line: (plan, points) => done.push(`${plan ?? 'live'}: ${points.map((p) => p.value).join()}`),
    failed: (plan, error) => done.push(`${plan ?? 'live'} failed: ${(error as Error).message}`),
  };
  const settled = () => new Promise((resolve) => setTimeout(resolve, 0));
  return { steps, asked, done, settled, stop: () => (wanted = false) };
}

describe('comparison order', () => {
  it.each<[string, number[], number | null, ComparedPlan[]]>([
    ['the live plan, then the list', [4, 2, 9], null, [null, 4, 2, 9]],
    ['the selected sandbox before the others', [4, 2, 9], 9, [null, 9, 4, 2]],
    ['a selection not in the list changes nothing', [4, 2], 7, [null, 4, 2]],
    ['no sandboxes: the live plan alone', [], null, [null]],
  ])('%s', (_name, ids, selected, order) => {
    expect(comparisonOrder(ids, selected)).toEqual(order);
  });
});

describe('running a comparison', () => {
  it('asks at most so many at a time and takes each answer as it comes, in any order', async () => {
    const { steps, asked, done, settled } = heldSteps();
    const run = runComparison([null, 1, 2, 3, 4], steps, 2);
    await settled();
    expect(asked.map((a) => a.plan)).toEqual([null, 1]);
    asked[1].answer(10);
    await settled();
    expect(done).toEqual(['1: 10']);
    expect(asked.map((a) => a.plan)).toEqual([null, 1, 2]);
    asked[2].answer(20);
    asked[0].answer(5);
    await settled();
    asked[3].answer(30);
    asked[4].answer(40);
    await run;
    expect(done).toEqual(['1: 10', '2: 20', 'live: 5', '3: 30', '4: 40']);
  });

  it('a failed answer is told and the rest are still asked', async () => {
    const { steps, asked, done, settled } = heldSteps();
    const run = runComparison([null, 1, 2], steps, 1);
    await settled();
    asked[0].answer(5);
    await settled();
    asked[1].fail(new Error('project: sandbox_session 1 not found'));
    await settled();
    asked[2].answer(20);
    await run;
    expect(done).toEqual(['live: 5', '1 failed: project: sandbox_session 1 not found', '2: 20']);
  });

  it('once not wanted, drops the answers still out and asks for no more', async () => {
    const { steps, asked, done, settled, stop } = heldSteps();
    const run = runComparison([null, 1, 2, 3], steps, 2);
    await settled();
    asked[0].answer(5);
    await settled();
    stop();
    asked[1].answer(10);
    asked[2].fail(new Error('late'));
    await run;
    expect(asked.map((a) => a.plan)).toEqual([null, 1, 2]);
    expect(done).toEqual(['live: 5']);
  });
});
