// Where a bill schedule entry came from, and how its kind is told from its row.

export type ProvenanceTone = 'user' | 'prune' | 'statement' | 'system';

export interface Provenance {
  readonly label: string;
  readonly tone: ProvenanceTone;
}

// The fields of a schedule entry that the page reads: the rows of the full listing carry 0/1 flags, the entry
// record of a single write carries `one_month` as a boolean and has neither `is_terminator` nor `source`.
export interface ScheduleEntry {
  readonly id?: number;
  readonly bill_id: number;
  readonly effective_month: string;
  readonly amount: number | null;
  readonly is_terminator?: number | boolean | null;
  readonly one_month?: number | boolean | null;
  readonly source?: string | null;
  readonly sandbox_session_id?: number | null;
  readonly label?: string | null;
}

const provenances: Record<ProvenanceTone, Provenance> = {
  user: { label: 'Your override', tone: 'user' },
  prune: { label: 'Prune plan', tone: 'prune' },
  statement: { label: 'Statement', tone: 'statement' },
  system: { label: 'Automatic', tone: 'system' },
};

// An unknown source is shown as the user's own change.
const isTone = (source: unknown): source is ProvenanceTone => typeof source === 'string' && Object.hasOwn(provenances, source);

export function provenanceOf(source: unknown): Provenance {
  return isTone(source) ? provenances[source] : provenances.user;
}

const isSet = (flag: unknown): boolean => flag === 1 || flag === true;

// A terminator ends the amount in force; the listing writes its amount as 0, the entry record as null.
export function isTerminator(entry: ScheduleEntry): boolean {
  return isSet(entry.is_terminator) || entry.amount === null || entry.amount === undefined;
}

export function isOneMonth(entry: ScheduleEntry): boolean {
  return isSet(entry.one_month);
}
