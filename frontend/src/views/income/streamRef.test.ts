import { describe, expect, it } from 'vitest';
import type { IncomeStream } from '../../api';
import { fixture } from '../../test/records';
import { streamRef } from './streamRef';

describe('stream reference', () => {
  it.each([
    {
      name: 'a stored stream as it stands',
      stream: { id: 7, label: 'Salary', amount: 4000, frequency: 'biweekly' },
      want: { id: 7, label: 'Salary', amount: 4000, frequency: 'biweekly' },
    },
    {
      name: 'a missing label reads as empty, a missing amount as zero, a missing frequency as monthly',
      stream: { id: 8, label: null, amount: null, frequency: null },
      want: { id: 8, label: '', amount: 0, frequency: 'monthly' },
    },
  ])('$name', ({ stream, want }) => {
    expect(streamRef(fixture<IncomeStream>(stream))).toEqual(want);
  });
});
