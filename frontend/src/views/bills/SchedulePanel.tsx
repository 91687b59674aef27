// "Scheduled payment changes — {label}": a bill's live schedule entries, each removable.
import { Button, SlidePanel } from '../../components';
import { formatMoney } from '../../format';
import type { ListedBill, ListedScheduleEntry } from '../../api';
import { scheduleRow } from './scheduleRows';

export interface SchedulePanelProps {
  bill: ListedBill;
  entries: readonly ListedScheduleEntry[];
  onRemove: (entry: ListedScheduleEntry) => void;
  onClose: () => void;
}

export function SchedulePanel({ bill, entries, onRemove, onClose }: SchedulePanelProps) {
  return (
    <SlidePanel title={`Scheduled payment changes — ${bill.label}`} onClose={onClose} width="480px">
      <p className="form-hint">
        These payment amounts override the default of <strong>{formatMoney(bill.default_amount)}</strong> starting on the listed month. The
        projection uses the most recent entry that applies to each month — so an entry keeps governing until a later one replaces it. An entry for one
        month only changes just that month.
      </p>
      {entries.length === 0 ? (
        <p className="view-text">No scheduled changes.</p>
      ) : (
        <div className="panel-list">
          {entries.map((entry) => {
            const row = scheduleRow(entry);
            return (
              <div className="panel-row schedule-row" key={String(entry.id)}>
                <div className="panel-row-main">
                  <span>{row.when}</span>
                  <span className="panel-row-sub money">{row.amount}</span>
                </div>
                <span className={`schedule-chip schedule-chip--${row.provenance.tone}`}>{row.provenance.label}</span>
                {row.label && <span className="schedule-label">{row.label}</span>}
                <Button label="Remove" size="sm" variant="ghost" onClick={() => onRemove(entry)} />
              </div>
            );
          })}
        </div>
      )}
    </SlidePanel>
  );
}
