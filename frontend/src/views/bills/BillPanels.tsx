// The Bills view's open panel (the form, a bill's scheduled changes or its seasonal amounts) and the delete question.
import { ConfirmDialog, SlidePanel } from '../../components';
import { deleteMessage } from '../FormParts';
import { BillForm } from './BillForm';
import { SchedulePanel } from './SchedulePanel';
import { SeasonalPanel } from './SeasonalPanel';
import type { BillsViewState } from './useBillsView';

type BillPanelsProps = Pick<BillsViewState, 'panel' | 'close' | 'saved' | 'schedules' | 'removeEntry'>;

export function BillPanels({ panel, close, saved, schedules, removeEntry }: BillPanelsProps) {
  return (
    <>
      {(panel?.kind === 'create' || panel?.kind === 'edit') && (
        <SlidePanel title={panel.kind === 'create' ? 'New bill' : 'Edit bill'} onClose={close} width="520px">
          <BillForm bill={panel.kind === 'edit' ? panel.bill : null} onSaved={saved} onCancel={close} />
        </SlidePanel>
      )}
      {panel?.kind === 'schedule' && (
        <SchedulePanel bill={panel.bill} entries={schedules.get(panel.bill.id) ?? []} onRemove={(e) => void removeEntry(e)} onClose={close} />
      )}
      {panel?.kind === 'overrides' && <SeasonalPanel bill={panel.bill} onClose={close} />}
    </>
  );
}

type BillDeleteProps = Pick<BillsViewState, 'deleting' | 'setDeleting' | 'confirmDelete'>;

export function BillDelete({ deleting, setDeleting, confirmDelete }: BillDeleteProps) {
  if (!deleting) return null;
  return (
    <ConfirmDialog
      message={deleteMessage(
        deleting.label,
        'This cannot be undone, and it will disappear from past months too. To stop a bill but keep its history, set an End month instead.',
      )}
      onConfirm={() => void confirmDelete()}
      onCancel={() => setDeleting(null)}
    />
  );
}
