import { describe, expect, it } from 'vitest';
import { readInteger, readNumber, readTypedNumber, type NumberKind, type TypedNumber } from './numbers';

const number = (value: number): TypedNumber => ({ kind: 'number', value });
const underWay = (message: string): TypedNumber => ({ kind: 'incomplete', message });
const refused = (message: string): TypedNumber => ({ kind: 'refused', message });
// A number its field cannot hold, refused with the number it reads as.
const past = (message: string, value: number): TypedNumber => ({ kind: 'refused', message, past: value });
const AMOUNT = 'Enter an amount like 1,234.56';
const PERCENT = 'Enter a percentage like 6.125';
const WHOLE = 'Enter a whole number';
const NEGATIVE = 'Enter an amount of 0 or more';
const TERM = 'Enter a whole number of months from 1 to 1,200';
const MONEY_RANGE = 'Enter an amount from -1,000,000,000,000 to 1,000,000,000,000';
const AT_MOST = 'Enter an amount of at most 1,000,000,000,000';
const RATE_RANGE = 'Enter a rate from -500% to 500%';

describe('reading a typed number', () => {
  it.each<[string, NumberKind, TypedNumber]>([
    ['1250.50', 'money', number(1250.5)],
    ['$1,250.50', 'money', number(1250.5)],
    ['-$12', 'money', number(-12)],
    ['($1,250)', 'money', number(-1250)],
    ['.5', 'money', number(0.5)],
    ['12.', 'money', number(12)],
    ['1,234,567', 'money', number(1234567)],
    ['-0', 'money', number(0)],
    ['+5', 'money', number(5)],
    ['+$1,250', 'money', number(1250)],
    ['$ 1,234.56', 'money', number(1234.56)],
    ['-$  12', 'money', number(-12)],
    ['（', 'money', refused(AMOUNT)],
    ['－＄１，２３４．５', 'money', number(-1234.5)],
    ['\u00a04850\u3000', 'money', number(4850)],
    ['', 'money', { kind: 'blank' }],
    [' \n', 'money', { kind: 'blank' }],
    // Texts on their way to an amount, as typed key by key.
    ['-', 'money', underWay(AMOUNT)],
    ['$', 'money', underWay(AMOUNT)],
    ['(', 'money', underWay(AMOUNT)],
    ['(500', 'money', underWay(AMOUNT)],
    ['1,', 'money', underWay(AMOUNT)],
    ['4,85', 'money', underWay(AMOUNT)],
    ['1,234,5', 'money', underWay(AMOUNT)],
    ['.', 'money', underWay(AMOUNT)],
    // Texts no more typing can make an amount.
    ['()', 'money', refused(AMOUNT)],
    ['(4,85)', 'money', refused(AMOUNT)],
    ['1234,5', 'money', refused(AMOUNT)],
    ['1,23.5', 'money', refused(AMOUNT)],
    ['0,500', 'money', refused(AMOUNT)],
    ['$$5', 'money', refused(AMOUNT)],
    ['$-5', 'money', refused(AMOUNT)],
    ['--5', 'money', refused(AMOUNT)],
    ['++5', 'money', refused(AMOUNT)],
    ['+-5', 'money', refused(AMOUNT)],
    ['$+5', 'money', refused(AMOUNT)],
    ['5%', 'money', refused(AMOUNT)],
    ['1.2.3', 'money', refused(AMOUNT)],
    ['9'.repeat(400), 'money', past(MONEY_RANGE, Infinity)],
    ['6.125%', 'percent', number(6.125)],
    ['-1.5', 'percent', number(-1.5)],
    ['%', 'percent', refused(PERCENT)],
    ['.%', 'percent', refused(PERCENT)],
    ['(2)', 'percent', refused(PERCENT)],
    ['$2', 'percent', refused(PERCENT)],
    ['1,234,5', 'percent', refused(PERCENT)],
    ['6,', 'percent', refused('Use a point for decimals: 6.')],
    ['360', 'integer', number(360)],
    ['３６０', 'integer', number(360)],
    ['12.7', 'integer', refused(WHOLE)],
    ['-3', 'integer', refused(WHOLE)],
    ['1,234', 'integer', refused(WHOLE)],
    [String(Number.MAX_SAFE_INTEGER), 'integer', number(Number.MAX_SAFE_INTEGER)],
    ['9007199254740993', 'integer', past(WHOLE, 9007199254740992)],
    ['１．５％', 'percent', number(1.5)],
    ['+5', 'percent', refused(PERCENT)],
    // Money that cannot be negative refuses a sign at once: no more typing makes it an amount of 0 or more.
    ['-', 'amount', refused(NEGATIVE)],
    ['(', 'amount', refused(NEGATIVE)],
    ['-0', 'amount', refused(NEGATIVE)],
    ['$', 'amount', underWay(AMOUNT)],
    ['+', 'amount', underWay(AMOUNT)],
    ['0', 'amount', number(0)],
    ['0', 'spent', past('Enter the amount spent — $0.00 records nothing', 0)],
    ['0.01', 'spent', number(0.01)],
    ['1200', 'term', number(1200)],
    ['1201', 'term', past(TERM, 1201)],
    ['0', 'term', past(TERM, 0)],
    // The largest amount and rate the commands take, and the next past each.
    ['$1,000,000,000,000.00', 'money', number(1e12)],
    ['-$1,000,000,000,000', 'money', number(-1e12)],
    ['1,000,000,000,000.01', 'money', past(MONEY_RANGE, 1000000000000.01)],
    ['(1,000,000,000,001)', 'money', past(MONEY_RANGE, -1000000000001)],
    ['1000000000000', 'amount', number(1e12)],
    ['1000000000000.01', 'amount', past(AT_MOST, 1000000000000.01)],
    ['1000000000001', 'spent', past(AT_MOST, 1000000000001)],
    ['500%', 'percent', number(500)],
    ['-500', 'percent', number(-500)],
    ['500.001', 'percent', past(RATE_RANGE, 500.001)],
    ['-500.001%', 'percent', past(RATE_RANGE, -500.001)],
    ['9'.repeat(400), 'percent', past(RATE_RANGE, Infinity)],
    // A raise or cut is bounded by the amount it makes, not here.
    ['100000%', 'change', number(100000)],
    ['12.7', 'term', refused(TERM)],
    ['abc', 'term', refused(TERM)],
  ])('"%s" as %s', (text, kind, want) => {
    expect(readTypedNumber(text, kind)).toEqual(want);
  });
});

describe('readNumber', () => {
  it.each<[string, unknown, number]>([
    ['typed money', '$1,250.50', 1250.5],
    ['blank', '   ', 0],
    ['null', null, 0],
    ['missing', undefined, 0],
    ['a number', 12.7, 12.7],
    ['infinity', Infinity, 0],
    ['NaN', NaN, 0],
    ['unreadable text', '1-2', 0],
    ['text of another notation', '4 850,50', 0],
    ['negative text', '-3.5', -3.5],
  ])('%s', (_name, value, want) => {
    expect(readNumber(value)).toBe(want);
  });
});

describe('readInteger', () => {
  it.each<[string, unknown, number | null]>([
    ['an id as text', '12', 12],
    ['number truncated', -12.7, -12],
    ['blank', '  ', null],
    ['empty', '', null],
    ['null', null, null],
    ['infinity', Infinity, null],
    ['no digits', 'abc', null],
  ])('%s', (_name, value, want) => {
    expect(readInteger(value)).toBe(want);
  });
});
