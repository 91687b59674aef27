import { describe, expect, it } from 'vitest';
import { shiftMonth } from './months';
import {
  amountGiven,
  emptyStatementForm,
  formFromWindow,
  sameStatement,
  statementBody,
  statementCarry,
  type StatementForm,
} from './statementWindow';

const form = (first: string, second = '', paid = false): StatementForm => ({ paid, first, second });

describe('shiftMonth', () => {
  it.each([
    ['2026-01-01', 1, '2026-02-01'],
    ['2026-12-01', 1, '2027-01-01'],
    ['2026-11-01', 2, '2027-01-01'],
    ['2026-01-01', -1, '2025-12-01'],
    ['2026-03-01', 600, '2076-03-01'],
  ])('%s + %i', (month, n, want) => {
    expect(shiftMonth(month, n)).toBe(want);
  });
});

describe('amountGiven', () => {
  it.each([
    ['', false],
    ['   ', false],
    ['-', false],
    ['$.', false],
    ['abc', false],
    ['0', true],
    [' $1,200.50 ', true],
  ])('%j', (text, want) => {
    expect(amountGiven(text)).toBe(want);
  });
});

describe('statementBody', () => {
  it.each<[string, StatementForm, object]>([
    ['empty', emptyStatementForm, { paid_this_month: false, m1_amount: null, m2_amount: null }],
    ['both amounts', form('300', '200'), { paid_this_month: false, m1_amount: 300, m2_amount: 200 }],
    ['read leniently', form('$1,250.50'), { paid_this_month: false, m1_amount: 1250.5, m2_amount: null }],
    ['no digit is not given', form('-', 'x'), { paid_this_month: false, m1_amount: null, m2_amount: null }],
    ['paid drops the first amount', form('300', '200', true), { paid_this_month: true, m1_amount: null, m2_amount: 200 }],
  ])('%s', (_name, f, want) => {
    expect(statementBody(f)).toStrictEqual(want);
  });

  it('sends paid as a JSON boolean', () => {
    expect(JSON.stringify(statementBody(form('', '', true)))).toBe(
      '{"paid_this_month":true,"m1_amount":null,"m2_amount":null}',
    );
  });
});

describe('formFromWindow and sameStatement', () => {
  it('loads amounts as text and nulls as empty', () => {
    expect(formFromWindow({ bill_id: 4, paid_this_month: false, m1_amount: 300, m2_amount: null } as never)).toEqual(
      form('300', ''),
    );
    expect(formFromWindow({ paid_this_month: true, m1_amount: null, m2_amount: 12.5 })).toEqual(form('', '12.5', true));
    expect(formFromWindow(null)).toEqual(emptyStatementForm);
  });

  it.each<[string, StatementForm, StatementForm, boolean]>([
    ['loaded equals typed', formFromWindow({ paid_this_month: false, m1_amount: 300, m2_amount: null }), form('$300.00', ' '), true],
    ['a changed first amount differs', form('300'), form('310'), false],
    ['paid hides the first amount', form('300', '', true), form('', '', true), true],
    ['paid differs from unpaid', form(''), form('', '', true), false],
    ['a text without a digit is empty', form('-'), form(''), true],
  ])('%s', (_name, a, b, want) => {
    expect(sameStatement(a, b)).toBe(want);
  });
});

describe('statementCarry', () => {
  const m = '2026-03-01';
  it.each<[string, number, StatementForm, object]>([
    ['nothing entered', 450, emptyStatementForm, { kind: 'none' }],
    ['text without a digit is nothing', 450, form('abc'), { kind: 'none' }],
    ['more than the balance', 450, form('300', '200'), { kind: 'covered' }],
    ['exactly the balance', 500, form('300', '200'), { kind: 'covered' }],
    ['first amount only carries to next month', 450, form('300'), { kind: 'carries', month: '2026-04-01', remainder: 150 }],
    ['second amount carries two months ahead', 450, form('100', '200'), { kind: 'carries', month: '2026-05-01', remainder: 150 }],
    ['paid alone carries the balance to next month', 450, form('999', '', true), { kind: 'carries', month: '2026-04-01', remainder: 450 }],
    ['cents leave no sliver', 0.3, form('0.1', '0.2'), { kind: 'covered' }],
  ])('%s', (_name, balance, f, want) => {
    expect(statementCarry(balance, f, m)).toEqual(want);
  });

  it('rolls over the year', () => {
    expect(statementCarry(450, form('1', '1'), '2026-11-01')).toMatchObject({ month: '2027-01-01' });
  });
});
