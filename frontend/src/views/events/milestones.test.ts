import { describe, expect, it } from 'vitest';
import { MILESTONE_EMOJI, milestoneBody, milestoneCanSave, milestoneCheck, milestoneEmoji, milestoneFormStart, milestoneShowsOn, milestoneWhen, pickEmoji } from './milestones';

const form = (over: object) => ({ ...milestoneFormStart(null), ...over });

describe('milestone checks', () => {
  it.each([
    { name: 'blank label first', values: { label: '   ', date: '' }, error: 'Label is required.' },
    { name: 'then the date', values: { label: 'Retire', date: '' }, error: 'Date is required.' },
    { name: 'both given', values: { label: 'Retire', date: '2030-06-05' }, error: null },
  ])('$name', ({ values, error }) => {
    expect(milestoneCheck(form(values))).toBe(error);
  });
});

describe('milestone body', () => {
  it('places the marker at the first of the month and keeps the day for display', () => {
    expect(milestoneBody(form({ label: '  Retire ', date: '2030-06-05', emoji: '🏖️' }))).toEqual({
      label: 'Retire', planned_month: '2030-06-01', planned_date: '2030-06-05', emoji: '🏖️', notes: null, sandbox_session_id: null,
    });
  });

  it('keeps a sandbox milestone in its sandbox', () => {
    const start = milestoneFormStart({ label: 'Move', planned_month: '2028-01-01', planned_date: '2028-01-20', sandbox_session_id: 4, emoji: null, notes: 'x' });
    expect(milestoneBody(start)).toMatchObject({ sandbox_session_id: 4, emoji: null, notes: 'x' });
  });
});

describe('milestone rows', () => {
  it.each([
    { name: 'a display date', m: { planned_month: '2030-06-01', planned_date: '2030-06-05' }, when: 'Jun 5, 2030' },
    { name: 'the first of a year', m: { planned_month: '2031-01-01', planned_date: '2031-01-01' }, when: 'Jan 1, 2031' },
    { name: 'no date gives the month', m: { planned_month: '2030-06-01', planned_date: null }, when: 'June 2030' },
  ])('$name', ({ m, when }) => {
    expect(milestoneWhen(m)).toBe(when);
  });

  it.each([
    { m: { sandbox_session_id: null }, sandboxes: [], shows: { label: 'Dashboard', sandbox: false } },
    { m: { sandbox_session_id: 2 }, sandboxes: [], shows: { label: 'Rudider', sandbox: true } },
    { m: { sandbox_session_id: 2 }, sandboxes: [{ id: 2, label: 'Early retirement' }], shows: { label: 'Early retirement', sandbox: true } },
  ])('shows on $shows.label', ({ m, sandboxes, shows }) => {
    expect(milestoneShowsOn(m, sandboxes)).toEqual(shows);
  });

  it('falls back to the flag and clears a re-clicked emoji', () => {
    expect(MILESTONE_EMOJI).toHaveLength(14);
    expect(milestoneEmoji({ emoji: null })).toBe('🚩');
    expect(pickEmoji('🎓', '🎓')).toBe('');
    expect(pickEmoji('🎓', '💍')).toBe('💍');
  });
});

describe('when a milestone can be saved', () => {
  it.each([
    ['Retire', true],
    ['   ', false],
  ])('label "%s": %s', (label, want) => {
    expect(milestoneCanSave({ ...milestoneFormStart(null), label })).toBe(want);
  });
});
