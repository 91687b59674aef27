import { describe, expect, it } from 'vitest';
import { overrideSave, overrideTexts } from './seasonalAmounts';

describe('seasonal amounts', () => {
  it('maps overrides by month number', () => {
    expect(overrideTexts([{ month_number: 7, amount: 150 }, { month_number: 12, amount: 0 }])).toEqual({ 7: '150', 12: '0' });
  });

  it.each([
    { text: '', save: { kind: 'remove' } },
    { text: '   ', save: { kind: 'remove' } },
    { text: '0', save: { kind: 'store', amount: 0 } },
    { text: '$1,150.25', save: { kind: 'store', amount: 1150.25 } },
  ])('saving "$text"', ({ text, save }) => {
    expect(overrideSave(text)).toEqual(save);
  });
});
