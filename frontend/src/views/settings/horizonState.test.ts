import { describe, expect, it } from 'vitest';
import { horizonError, horizonReducer, horizonStart, type HorizonAction, type HorizonState } from './horizonState';

const Y = 2026;
const range = `Enter a year from ${Y + 1} to ${Y + 100}.`;

describe('horizon fields', () => {
  it.each<[string, HorizonState, HorizonAction, HorizonState]>([
    ['a listed choice sets its year and the custom text', horizonStart(Y + 40, Y), { type: 'choose', choice: '25', year: Y }, { choice: '25', endYear: Y + 25, customText: String(Y + 25) }],
    ['the custom choice keeps the year', horizonStart(Y + 40, Y), { type: 'choose', choice: 'custom', year: Y }, { choice: 'custom', endYear: Y + 40, customText: String(Y + 40) }],
    ['a typed year becomes the end year', horizonStart(Y + 33, Y), { type: 'typeYear', text: ' 2070 ' }, { choice: 'custom', endYear: 2070, customText: ' 2070 ' }],
    ['typed text that is no year keeps the end year', horizonStart(Y + 33, Y), { type: 'typeYear', text: '20x' }, { choice: 'custom', endYear: Y + 33, customText: '20x' }],
    ['a stored year starts the fields again', { choice: 'custom', endYear: Y + 33, customText: '20x' }, { type: 'stored', endYear: Y + 30, year: Y }, { choice: '30', endYear: Y + 30, customText: String(Y + 30) }],
  ])('%s', (_name, before, action, want) => {
    expect(horizonReducer(before, action)).toEqual(want);
  });

  it.each<[string, HorizonState, string | null]>([
    ['a listed choice in range', horizonStart(Y + 40, Y), null],
    ['a custom year in range', { choice: 'custom', endYear: Y + 60, customText: String(Y + 60) }, null],
    ['custom text that is no year, whatever the year kept', { choice: 'custom', endYear: Y + 33, customText: '20x' }, range],
    ['a custom year past the limit', { choice: 'custom', endYear: Y + 33, customText: String(Y + 101) }, range],
    ['a stored year that leaves no month to run', { choice: 'custom', endYear: Y, customText: String(Y) }, range],
  ])('error of %s', (_name, state, want) => {
    expect(horizonError(state, Y)).toBe(want);
  });
});
