import { describe, expect, it } from 'vitest';
import { scheduleRow } from './scheduleRows';

describe('schedule rows', () => {
  it.each([
    {
      name: 'a permanent amount of the user',
      entry: { bill_id: 1, effective_month: '2026-03-01', amount: 80, is_terminator: 0, one_month: 0, source: 'user', label: 'Promo' },
      row: { when: 'Starting March 2026', amount: '$80.00', provenance: { label: 'Your override', tone: 'user' }, label: 'Promo' },
    },
    {
      name: 'a resume, listed with amount 0',
      entry: { bill_id: 1, effective_month: '2026-06-01', amount: 0, is_terminator: 1, one_month: 0, source: 'prune', label: null },
      row: { when: 'Starting June 2026', amount: 'resumes normal amount', provenance: { label: 'Prune plan', tone: 'prune' }, label: null },
    },
    {
      name: 'a statement month',
      entry: { bill_id: 1, effective_month: '2026-04-01', amount: 300, is_terminator: 0, one_month: 1, source: 'statement', label: '' },
      row: { when: 'April 2026 only', amount: '$300.00', provenance: { label: 'Statement', tone: 'statement' }, label: null },
    },
  ])('$name', ({ entry, row }) => {
    expect(scheduleRow(entry)).toEqual(row);
  });
});
