// What a stream's adjustment panels need of it: its id, its label as text, its amount as a number
// and its frequency, which says whether that amount is a month's or a payment's.
import type { IncomeStream } from '../../api';

export interface StreamRef {
  id: number;
  label: string;
  amount: number;
  frequency: string;
}

export const streamRef = (s: IncomeStream): StreamRef => ({
  id: s.id,
  label: String(s.label ?? ''),
  amount: typeof s.amount === 'number' ? s.amount : 0,
  frequency: typeof s.frequency === 'string' && s.frequency !== '' ? s.frequency : 'monthly',
});
