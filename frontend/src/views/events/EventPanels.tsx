// The Events view's open form (a milestone's or a one-time item's) and the delete question.
import { ConfirmDialog, SlidePanel } from '../../components';
import { useApp } from '../../state';
import { defaultAccountChoice } from '../fallbackAccount';
import { deleteMessage } from '../FormParts';
import { routingOf } from '../routing';
import { KINDS } from './eventKinds';
import { ItemForm } from './ItemForm';
import { MilestoneForm } from './MilestoneForm';
import type { EventsViewState } from './useEventsView';

type EventPanelProps = Pick<EventsViewState, 'panel' | 'close' | 'save'>;

export function EventPanel({ panel, close, save }: EventPanelProps) {
  const { accounts, settings } = useApp();
  if (!panel) return null;
  return (
    <SlidePanel title={panel.item ? KINDS[panel.kind].editTitle : KINDS[panel.kind].newTitle} onClose={close}>
      {panel.kind === 'milestone' ? (
        <MilestoneForm milestone={panel.item} save={save('milestone', panel.item)} onCancel={close} />
      ) : (
        <ItemForm
          kind={panel.kind}
          item={panel.item}
          accounts={accounts}
          defaultChoice={defaultAccountChoice(accounts, settings?.default_account_id)}
          routing={routingOf(accounts, settings?.default_account_id)}
          save={save(panel.kind, panel.item)}
          onCancel={close}
        />
      )}
    </SlidePanel>
  );
}

type EventDeleteProps = Pick<EventsViewState, 'deleting' | 'setDeleting' | 'confirmDelete'>;

export function EventDelete({ deleting, setDeleting, confirmDelete }: EventDeleteProps) {
  if (!deleting) return null;
  return <ConfirmDialog message={deleteMessage(deleting.item.label)} onConfirm={() => void confirmDelete()} onCancel={() => setDeleting(null)} />;
}
