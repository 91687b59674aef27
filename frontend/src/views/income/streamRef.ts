// What a stream's adjustment panels need of it: its id, its label as text and its amount as a number.
import type { IncomeStream } from '../../api';

export interface StreamRef {
  id: number;
  label: string;
  amount: number;
}

export const streamRef = (s: IncomeStream): StreamRef => ({ id: s.id, label: String(s.label ?? ''), amount: typeof s.amount === 'number' ? s.amount : 0 });
