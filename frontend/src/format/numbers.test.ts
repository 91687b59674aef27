import { describe, expect, it } from 'vitest';
import { filterNumberTyping, readInteger, readNumber } from './numbers';

describe('readNumber', () => {
  it.each<[string, unknown, number]>([
    ['typed money', '$1,250.50', 1250.5],
    ['blank', '   ', 0],
    ['empty', '', 0],
    ['null', null, 0],
    ['missing', undefined, 0],
    ['a number', 12.7, 12.7],
    ['infinity', Infinity, 0],
    ['NaN', NaN, 0],
    ['unreadable text', '1-2', 0],
    ['negative text', '-3.5', -3.5],
  ])('%s', (_name, value, want) => {
    expect(readNumber(value)).toBe(want);
  });
});

describe('readInteger', () => {
  it.each<[string, unknown, number | null]>([
    ['text with a dot', '12.7', 127],
    ['number truncated', -12.7, -12],
    ['blank', '  ', null],
    ['empty', '', null],
    ['null', null, null],
    ['infinity', Infinity, null],
    ['no digits', 'abc', null],
    ['grouped', '1,234', 1234],
  ])('%s', (_name, value, want) => {
    expect(readInteger(value)).toBe(want);
  });
});

describe('filterNumberTyping', () => {
  it.each<[string, string, string | undefined, string]>([
    ['money keeps a leading minus and one dot', '--12.3.4', 'money', '-12.34'],
    ['money is the default', '$-1,2-0', undefined, '-120'],
    ['integer drops minus and dots', '--12.3.4', 'integer', '1234'],
    ['plain decimals drop every minus', '--12.3.4', 'percent', '12.34'],
  ])('%s', (_name, text, kind, want) => {
    expect(filterNumberTyping(text, kind)).toBe(want);
  });
});
