import { describe, expect, it } from 'vitest';
import { chooseScenario } from './scenarioChoice';
import { INCOME_FREQUENCIES } from '../../format';
import { streamAdvancedOpen, streamBody, streamCanSave, streamEndError, streamFormStart } from './streamForm';

describe('scenario choice', () => {
  it.each([
    { name: 'the baseline wins', list: [{ id: 1, is_baseline: 0 }, { id: 2, is_baseline: 1 }], id: 2 },
    { name: 'any set flag counts', list: [{ id: 1, is_baseline: 0 }, { id: 2, is_baseline: 5 }], id: 2 },
    { name: 'no baseline takes the first', list: [{ id: 7, is_baseline: 0 }, { id: 2, is_baseline: 0 }], id: 7 },
    { name: 'none at all', list: [], id: undefined },
  ])('$name', ({ list, id }) => {
    expect(chooseScenario(list)?.id).toBe(id);
  });
});

describe('stream form', () => {
  it('offers the seven frequencies in order', () => {
    expect(INCOME_FREQUENCIES.map((f) => f.value)).toEqual(['weekly', 'biweekly', 'monthly', 'bimonthly', 'quarterly', 'semiannual', 'annual']);
  });

  it('starts a new stream this month, monthly, advanced closed', () => {
    const start = streamFormStart(null, '2026-03-01');
    expect(start).toMatchObject({ frequency: 'monthly', start_month: '2026-03' });
    expect(streamAdvancedOpen(start)).toBe(false);
  });

  it('edits a stream with months cut and the account as text', () => {
    const start = streamFormStart(
      { label: 'Salary', amount: 4850, frequency: 'biweekly', start_month: '2026-01-01', end_month: null, deposit_account_id: 2 },
      '2026-03-01',
    );
    expect(start).toEqual({ label: 'Salary', amount: '4850', frequency: 'biweekly', start_month: '2026-01', end_month: '', deposit_account_id: '2' });
    expect(streamAdvancedOpen(start)).toBe(true);
  });

  it.each([
    {
      name: 'ongoing to the default account',
      values: { label: 'Salary', amount: '4,850.00', frequency: 'monthly', start_month: '2026-03', end_month: '', deposit_account_id: '' },
      body: { scenario_id: 1, label: 'Salary', amount: 4850, frequency: 'monthly', start_month: '2026-03-01', end_month: null, deposit_account_id: null },
    },
    {
      name: 'ending, to an account',
      values: { label: 'Gig', amount: '300', frequency: 'weekly', start_month: '2026-03', end_month: '2026-12', deposit_account_id: '4' },
      body: { scenario_id: 1, label: 'Gig', amount: 300, frequency: 'weekly', start_month: '2026-03-01', end_month: '2026-12-01', deposit_account_id: 4 },
    },
  ])('body: $name', ({ values, body }) => {
    expect(streamBody(values, 1)).toEqual(body);
  });
});

describe('when a stream can be saved', () => {
  const start = { ...streamFormStart(null, '2026-03-01'), label: 'Salary' };
  it.each([
    { name: 'a label and no end', values: {}, save: true, error: null },
    { name: 'no label', values: { label: '' }, save: false, error: null },
    { name: 'a label of blanks', values: { label: ' \t ' }, save: false, error: null },
    { name: 'an end before its start', values: { end_month: '2025-12' }, save: false, error: "End month can't be before the start month." },
    { name: 'an end after its start', values: { end_month: '2030-01' }, save: true, error: null },
  ])('$name', ({ values, save, error }) => {
    expect([streamCanSave({ ...start, ...values }), streamEndError({ ...start, ...values })]).toEqual([save, error]);
  });
});
