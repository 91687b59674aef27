// Case tables in tests/shared_cases that the C++ tests read too, so that a rule the page previews and a command
// applies is held to one set of answers.
import { readFileSync } from 'node:fs';

export interface BalanceCase {
  readonly type: string;
  readonly posted: number;
  readonly pending: number | null;
  readonly stored: number;
}

const read = (name: string): unknown => JSON.parse(readFileSync(new URL(`../../../tests/shared_cases/${name}`, import.meta.url), 'utf8'));

export const balanceCases = (read('balance_to_store.json') as { cases: BalanceCase[] }).cases;
