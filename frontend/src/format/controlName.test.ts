import { describe, expect, it } from 'vitest';
import { controlName } from './controlName';

describe("a control's name: what it shows, then what it does", () => {
  it.each([
    { shown: ['Main Checking', '$4,250.75', 'Tended to today'], purpose: 'update balance', want: 'Main Checking, $4,250.75, Tended to today: update balance' },
    { shown: ['April 2026', '→ Cash Flow'], purpose: 'view Cash Flow for April 2026', want: 'April 2026, Cash Flow: view Cash Flow for April 2026' },
    { shown: ['Visa', 'No payment scheduled →'], purpose: 'update balance', want: 'Visa, No payment scheduled: update balance' },
    { shown: ['Visa', 'Paid in full ✓'], purpose: 'update balance', want: 'Visa, Paid in full: update balance' },
    { shown: ['Savings → Visa', '$50.00'], purpose: 'edit', want: 'Savings → Visa, $50.00: edit' },
    { shown: ['Dentist', false, 'one-time', null, undefined, '', '−$180.00'], purpose: 'edit', want: 'Dentist, one-time, −$180.00: edit' },
    { shown: ['▼', 'A-Z', 'ascending'], purpose: 'sort by name', want: 'A-Z, ascending: sort by name' },
  ] as const)('$want', ({ shown, purpose, want }) => {
    expect(controlName(shown, purpose)).toBe(want);
  });
});
