import { describe, expect, it } from 'vitest';
import { changedFields } from './changedFields';

describe('changedFields', () => {
  const opened = { label: 'Mortgage', default_amount: 1850, category: 'Housing', notes: null as string | null, is_seasonal: 0, end_month: null as string | null };
  it.each([
    ['nothing touched', {}, {}],
    ['a rename', { label: 'Home loan' }, { label: 'Home loan' }],
    ['an emptied field as null', { category: null }, { category: null }],
    ['a field filled', { notes: 'Fixed rate' }, { notes: 'Fixed rate' }],
    ['a toggle', { is_seasonal: 1 }, { is_seasonal: 1 }],
    ['an amount typed back to what it was', { default_amount: 1850 }, {}],
    ['two changes among untouched fields', { label: 'Home loan', end_month: '2031-01-01' }, { label: 'Home loan', end_month: '2031-01-01' }],
  ])('%s', (_, patch, sent) => {
    expect(changedFields(opened, { ...opened, ...patch })).toEqual(sent);
  });

  it('compares lists and objects by their contents', () => {
    expect(changedFields({ amounts: [1, 2] }, { amounts: [1, 2] })).toEqual({});
    expect(changedFields({ amounts: [1, 2] }, { amounts: [1, 3] })).toEqual({ amounts: [1, 3] });
  });
});
