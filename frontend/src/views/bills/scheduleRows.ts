// How one scheduled payment change of a bill reads in the schedule panel.
import { formatLongMonth, formatMoney } from '../../format';
import { isOneMonth, isTerminator, provenanceOf, type Provenance, type ScheduleEntry } from '../../schedule';

export interface ScheduleRow {
  when: string;
  amount: string;
  provenance: Provenance;
  label: string | null;
}

export function scheduleRow(entry: ScheduleEntry): ScheduleRow {
  const month = formatLongMonth(entry.effective_month);
  return {
    when: isOneMonth(entry) ? `${month} only` : `Starting ${month}`,
    amount: isTerminator(entry) ? 'resumes normal amount' : formatMoney(entry.amount),
    provenance: provenanceOf(entry.source),
    label: typeof entry.label === 'string' && entry.label !== '' ? entry.label : null,
  };
}
