// The fixed lists the views offer in their selects: frequencies, account types, payment modes and the places a
// record can live. Each view's list keeps its own wording.

export interface Choice {
  readonly value: string;
  readonly label: string;
}

// The Income view's stream form.
export const INCOME_FREQUENCIES: readonly Choice[] = [
  { value: 'weekly', label: 'Weekly (52/yr)' },
  { value: 'biweekly', label: 'Twice a month (24/yr)' },
  { value: 'monthly', label: 'Monthly' },
  { value: 'bimonthly', label: 'Every 2 months' },
  { value: 'quarterly', label: 'Quarterly' },
  { value: 'semiannual', label: 'Every 6 months' },
  { value: 'annual', label: 'Annual (same month each year)' },
];

// The Bills view's bill form.
export const BILL_FREQUENCIES: readonly Choice[] = [
  { value: 'monthly', label: 'Monthly' },
  { value: 'bimonthly', label: 'Every 2 months' },
  { value: 'quarterly', label: 'Quarterly' },
  { value: 'semiannual', label: 'Every 6 months' },
  { value: 'annual', label: 'Annual' },
];

// A sandbox's own income streams and expenses (Rudider).
export const SANDBOX_STREAM_FREQUENCIES: readonly Choice[] = [
  { value: 'monthly', label: 'Monthly' },
  { value: 'annual', label: 'Annual' },
  { value: 'weekly', label: 'Weekly' },
  { value: 'biweekly', label: 'Twice a month' },
];

export const SANDBOX_BILL_FREQUENCIES: readonly Choice[] = [
  { value: 'monthly', label: 'Monthly' },
  { value: 'annual', label: 'Annual' },
];

// How a listed frequency reads in a table.
export const FREQUENCY_LABELS: Readonly<Record<string, string>> = {
  monthly: 'Monthly',
  biweekly: 'Twice a month',
  weekly: 'Weekly',
  bimonthly: 'Every 2 months',
  quarterly: 'Quarterly',
  semiannual: 'Every 6 months',
  annual: 'Annual',
};

// The label of a stored frequency; an unknown value is shown as stored.
export function frequencyLabel(value: string | null | undefined): string {
  return (value && FREQUENCY_LABELS[value]) ?? value ?? '';
}

export interface AccountTypeInfo {
  readonly value: string;
  readonly option: string;
  readonly badge: string;
}

// The account types: the form's option text and the table's badge.
export const ACCOUNT_TYPES: readonly AccountTypeInfo[] = [
  { value: 'checking', option: 'Checking', badge: 'Checking' },
  { value: 'savings', option: 'Savings', badge: 'Savings' },
  { value: 'credit_card', option: 'Credit card', badge: 'Credit card' },
  { value: 'other', option: 'Other asset (property, collectibles, etc.)', badge: 'Other asset' },
  { value: 'investment', option: 'Investment (IRA, brokerage, 401k, etc.)', badge: 'Investment' },
  { value: 'line_of_credit', option: 'Line of credit / HELOC', badge: 'Line of credit' },
];

// A card's payment modes.
export const CARD_MODES: readonly Choice[] = [
  { value: 'full', label: 'Pay in full each month' },
  { value: 'fixed', label: 'Fixed monthly payment' },
  { value: 'minimum', label: 'Minimum payment (computed)' },
];

// A line of credit's interest bill: made by the system, or left to the user.
export const LOC_PAYMENT_CHOICES: readonly Choice[] = [
  { value: 'interest_only', label: 'Yes — add monthly interest bill automatically' },
  { value: '', label: "No — I'll manage payments via Bills" },
];

// Where a one-time item or an income adjustment lives, and where a milestone shows.
export const WORKSPACES: readonly Choice[] = [{ value: '', label: 'Live forecast' }];
export const MILESTONE_SHOWS_ON: readonly Choice[] = [{ value: '', label: 'Global (Dashboard)' }];
