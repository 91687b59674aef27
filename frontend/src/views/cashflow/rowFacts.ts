// What one checklist row shows of its entry: its label and tags, the sign of its amount, the line under it and the
// chip that tells where a bill's amount for the month comes from.
import type { Account } from '../../api';
import { payingAccountName } from '../fallbackAccount';
import { isOneMonth, provenanceOf, type ScheduleEntry } from '../../schedule';
import { accountById, type Rec, type RowKind } from './model';

const flag = (v: unknown) => v === true || v === 1;
const text = (v: unknown) => (typeof v === 'string' ? v : '');

export type AmountSign = '+' | '−' | '';

export interface RowFacts {
  label: string;
  completed: boolean;
  locked: boolean;
  oneTime: boolean;
  envelope: boolean;
  defaultAmount: number;
  remaining: number | undefined;
  sign: AmountSign;
  // The accounts a transfer moves between, or a bill's category.
  under: string;
  provenance: ReturnType<typeof provenanceOf> | null;
}

// defaultAccountId names the account a transfer without a paying account comes out of.
export function rowFacts(kind: RowKind, entry: Rec, accounts: readonly Account[], governing: ScheduleEntry | null, defaultAccountId: unknown): RowFacts {
  const completed = flag(entry.completed);
  const nameOf = (id: unknown) => text(accountById(accounts, id)?.name) || '—';
  return {
    label: text(entry.label),
    completed,
    locked: flag(entry.is_locked),
    oneTime: kind === 'oneTimeIncome' || kind === 'oneTimeExpense' || kind === 'transfer',
    envelope: kind === 'bill' && flag(entry.is_envelope),
    defaultAmount: typeof entry.default_amount === 'number' ? entry.default_amount : 0,
    remaining: typeof entry.remaining_amount === 'number' ? entry.remaining_amount : undefined,
    sign: kind === 'income' || kind === 'oneTimeIncome' ? '+' : kind === 'transfer' ? '' : '−',
    under: kind === 'transfer' ? `${payingAccountName(accounts, defaultAccountId, entry.from_account_id) || '—'} → ${nameOf(entry.to_account_id)}` : kind === 'bill' ? text(entry.category) : '',
    provenance: kind === 'bill' && !completed && governing ? provenanceOf(governing.source) : null,
  };
}

export function provenanceTooltip(entry: ScheduleEntry): string {
  const ym = entry.effective_month.slice(0, 7);
  return isOneMonth(entry)
    ? `This amount is set for ${ym} only, not from the bill's usual amount. Other months are unaffected.`
    : `This amount comes from a schedule entry starting ${ym}, not from the bill's usual amount. It keeps applying until a later entry replaces it.`;
}
