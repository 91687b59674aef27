import { describe, expect, it } from 'vitest';
import { axisMoneyTexts, wholeCompactMoney } from './axisMoney';

describe('wholeCompactMoney', () => {
  it.each([
    ['cents dropped', -848_320.33, '-$848,320'],
    ['rounded to the dollar', 999_999.6, '$1,000,000'],
    ['no minus before $0', -0.4, '$0'],
    ['millions stay compact', -1_250_000, '-$1.3M'],
    ['trillions', 202_475_269_500_000, '$202.5T'],
    ['beyond trillions', -1.5e16, '-$15,000T'],
  ])('%s', (_name, value, want) => {
    expect(wholeCompactMoney(value)).toBe(want);
  });
});

describe('axisMoneyTexts', () => {
  const tenCharacters = (text: string) => text.length <= 10;
  it.each([
    ['all fit: compact money with cents', [0, 25_000, 50_000], ['$0.00', '$25,000.00', '$50,000.00']],
    ['one too wide: every text drops its cents', [-848_320.33, -636_240.25, 0], ['-$848,320', '-$636,240', '$0']],
    ['large values: the compact scale', [-2e6, 5e13, 1e14], ['-$2M', '$50T', '$100T']],
    ['a value that rounds to zero cents', [-0.004, 1], ['$0.00', '$1.00']],
  ])('%s', (_name, values, want) => {
    expect(axisMoneyTexts(values, tenCharacters)).toEqual(want);
  });
});

describe('axisMoneyTexts in thousands', () => {
  const fitsAll = () => true;
  it.each([
    ['thousands as K', [-250_400, 999_999, 1_000], ['-$250K', '$1000K', '$1K']],
    ['below a thousand: compact money', [0, 999.5], ['$0.00', '$999.50']],
    ['millions and beyond: the compact scale', [1_500_000, -202_475_269_500_000], ['$1.5M', '-$202.5T']],
  ])('%s', (_name, values, want) => {
    expect(axisMoneyTexts(values, fitsAll, 'thousands')).toEqual(want);
  });
  it('drops the cents when a text with cents would not fit, and keeps its thousands', () => {
    expect(axisMoneyTexts([-848_320.33, 12.5], (t) => t.length <= 5, 'thousands')).toEqual(['-$848K', '$13']);
  });
});
