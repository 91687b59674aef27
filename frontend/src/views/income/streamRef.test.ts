import { describe, expect, it } from 'vitest';
import type { IncomeStream } from '../../api';
import { fixture } from '../../test/records';
import { streamRef } from './streamRef';

describe('stream reference', () => {
  it.each([
    { name: 'a stored stream as it stands', stream: { id: 7, label: 'Salary', amount: 4000 }, want: { id: 7, label: 'Salary', amount: 4000 } },
    { name: 'a missing label reads as empty, a missing amount as zero', stream: { id: 8, label: null, amount: null }, want: { id: 8, label: '', amount: 0 } },
  ])('$name', ({ stream, want }) => {
    expect(streamRef(fixture<IncomeStream>(stream))).toEqual(want);
  });
});
