import { describe, expect, it } from 'vitest';
import { adjustmentBody, adjustmentRow, amountFieldLabel, amountPreview, percentageBase, readAdjustmentAmount } from './adjustmentAmount';

describe('adjustment amount text', () => {
  it.each([
    { text: '4,850', want: { kind: 'dollars', amount: 4850 } },
    { text: '4,850.50', want: { kind: 'dollars', amount: 4850.5 } },
    { text: '4850', want: { kind: 'dollars', amount: 4850 } },
    { text: ' 5000 ', want: { kind: 'dollars', amount: 5000 } },
    { text: 'abc', want: { kind: 'refused', error: 'Enter a dollar amount or a percentage (e.g. 2%)' } },
    { text: '', want: { kind: 'refused', error: 'Enter a dollar amount or a percentage (e.g. 2%)' } },
    { text: '$4,850', want: { kind: 'dollars', amount: 4850 } },
    { text: '$4,850.50', want: { kind: 'dollars', amount: 4850.5 } },
    { text: '4850\n', want: { kind: 'dollars', amount: 4850 } },
    { text: '4 850,50', want: { kind: 'refused', error: 'Enter a dollar amount or a percentage (e.g. 2%)' } },
    { text: '1.234,56', want: { kind: 'refused', error: 'Enter a dollar amount or a percentage (e.g. 2%)' } },
    { text: '1e3', want: { kind: 'refused', error: 'Enter a dollar amount or a percentage (e.g. 2%)' } },
    { text: '0,5', want: { kind: 'refused', error: 'Enter a dollar amount or a percentage (e.g. 2%)' } },
    { text: '12abc', want: { kind: 'refused', error: 'Enter a dollar amount or a percentage (e.g. 2%)' } },
    { text: '4,85', want: { kind: 'refused', error: 'Enter a dollar amount or a percentage (e.g. 2%)' } },
    { text: '6,125 %', want: { kind: 'refused', error: 'Use a point for decimals: 6.125 %' } },
    { text: '2.5.1%', want: { kind: 'refused', error: 'Invalid percentage — try something like 2%' } },
    { text: '-2%', want: { kind: 'percent', percent: -2, base: 4000, amount: 3920 } },
    { text: '%', want: { kind: 'refused', error: 'Invalid percentage — try something like 2%' } },
    { text: 'abc%', want: { kind: 'refused', error: 'Invalid percentage — try something like 2%' } },
    { text: '2.5 %', want: { kind: 'percent', percent: 2.5, base: 4000, amount: 4100 } },
    { text: '2%', want: { kind: 'percent', percent: 2, base: 4000, amount: 4080 } },
  ])('"$text"', ({ text, want }) => {
    expect(readAdjustmentAmount(text, 4000)).toEqual(want);
  });

  it('rounds a percentage to cents, halves upward', () => {
    expect(readAdjustmentAmount('1%', 12.5)).toMatchObject({ amount: 12.63 });
  });

  it('writes the preview line of what will be stored', () => {
    expect(amountPreview(readAdjustmentAmount('2%', 4850))).toBe('2% of $4,850.00 → $4,947.00/mo');
    expect(amountPreview(readAdjustmentAmount('$4,850.50', 4000))).toBe('→ $4,850.50/mo');
    expect(amountPreview(readAdjustmentAmount('4 850,50', 4000))).toBeNull();
  });
});

describe('percentage base', () => {
  const adjustments = [
    { effective_month: '2026-07-01', new_amount: 5200 },
    { effective_month: '2026-03-01', new_amount: 5000, sandbox_session_id: 4 },
  ];
  it.each([
    { name: 'September compounds off July', month: '2026-09', percent: '3%', amount: 5356 },
    { name: 'June compounds off March', month: '2026-06', percent: '3%', amount: 5150 },
    { name: 'July itself is not earlier than July', month: '2026-07', percent: '3%', amount: 5150 },
    { name: 'none earlier compounds off the stream', month: '2026-02', percent: '3%', amount: 4120 },
    { name: 'no month compounds off the stream', month: '', percent: '3%', amount: 4120 },
  ])('$name', ({ month, percent, amount }) => {
    const result = readAdjustmentAmount(percent, percentageBase(adjustments, month, 4000));
    expect(result).toMatchObject({ kind: 'percent', amount });
  });
});

describe('adjustment rows and body', () => {
  it('names an unlabelled adjustment', () => {
    expect(adjustmentRow({ effective_month: '2026-09-01', new_amount: 5356, label: null })).toEqual({
      label: 'Adjustment',
      change: 'September 2026 → $5,356.00/mo',
      deleteName: 'Delete Adjustment from September 2026',
    });
    expect(adjustmentRow({ effective_month: '2027-01-01', new_amount: 3100, label: 'COLA yr 1' }).deleteName).toBe('Delete COLA yr 1 from January 2027');
  });

  it('sends the month as a stored month and a blank label as null', () => {
    expect(adjustmentBody(3, 4850, '2026-05', '  ', '')).toEqual({
      income_stream_id: 3, new_amount: 4850, effective_month: '2026-05-01', label: null, sandbox_session_id: null,
    });
    expect(adjustmentBody(3, 4850, '', 'COLA yr 1', '')).toMatchObject({ effective_month: null, label: 'COLA yr 1' });
  });
});

describe('a stream that is not monthly', () => {
  it.each([
    { frequency: 'monthly', field: 'New monthly amount', dollars: '→ $4,500.00/mo', percent: '2% of $4,500.00 → $4,590.00/mo', row: 'June 2026 → $4,500.00/mo' },
    ...['biweekly', 'weekly', 'quarterly'].map((frequency) => ({
      frequency,
      field: 'New amount per payment',
      dollars: '→ $4,500.00 per payment',
      percent: '2% of $4,500.00 → $4,590.00 per payment',
      row: 'June 2026 → $4,500.00 per payment',
    })),
  ])('$frequency: the field, the preview and the list', ({ frequency, field, dollars, percent, row }) => {
    expect(amountFieldLabel(frequency)).toBe(field);
    expect(amountPreview(readAdjustmentAmount('4,500', 2100), frequency)).toBe(dollars);
    expect(amountPreview(readAdjustmentAmount('2%', 4500), frequency)).toBe(percent);
    expect(adjustmentRow({ effective_month: '2026-06-01', new_amount: 4500, label: null }, frequency).change).toBe(row);
  });
});

describe('a cut below nothing', () => {
  it.each([
    { text: '-150%', want: { kind: 'refused', error: "A cut can't take the income below $0.00", inField: true } },
    { text: '-100.01%', want: { kind: 'refused', error: "A cut can't take the income below $0.00", inField: true } },
    { text: '-2000', want: { kind: 'refused', error: "A cut can't take the income below $0.00", inField: true } },
    { text: '-100%', want: { kind: 'percent', percent: -100, base: 4000, amount: 0 } },
    { text: '0', want: { kind: 'dollars', amount: 0 } },
  ])('"$text"', ({ text, want }) => {
    expect(readAdjustmentAmount(text, 4000)).toEqual(want);
  });

  it('previews a cut to nothing as $0.00', () => {
    expect(amountPreview(readAdjustmentAmount('-100%', 4000))).toBe('-100% of $4,000.00 → $0.00/mo');
    expect(amountPreview(readAdjustmentAmount('-100%', 2100), 'biweekly')).toBe('-100% of $2,100.00 → $0.00 per payment');
  });
});
