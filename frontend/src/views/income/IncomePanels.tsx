// The Income view's open panel (a stream's form, its adjustments, a new adjustment) and the delete question.
import { ConfirmDialog, SlidePanel } from '../../components';
import { useApp } from '../../state';
import { defaultAccountChoice } from '../fallbackAccount';
import { deleteMessage } from '../FormParts';
import { AdjustmentForm } from './AdjustmentForm';
import { AdjustmentsPanel } from './AdjustmentsPanel';
import { StreamForm } from './StreamForm';
import type { IncomeViewState } from './useIncomeView';

type IncomePanelsProps = Pick<IncomeViewState, 'panel' | 'setPanel' | 'close' | 'scenarioId' | 'loadStreams' | 'adjustments' | 'loadAdjustments' | 'changed'>;

export function IncomePanels({ panel, setPanel, close, scenarioId, loadStreams, adjustments, loadAdjustments, changed }: IncomePanelsProps) {
  const { accounts, settings } = useApp();
  return (
    <>
      {(panel?.kind === 'create-stream' || panel?.kind === 'edit-stream') && (
        <SlidePanel title={panel.kind === 'create-stream' ? 'New income stream' : 'Edit income stream'} onClose={close}>
          <StreamForm
            stream={panel.kind === 'edit-stream' ? panel.stream : null}
            scenarioId={scenarioId}
            accounts={accounts}
            defaultChoice={defaultAccountChoice(accounts, settings?.default_account_id)}
            onSaved={async (created) => {
              await loadStreams();
              changed(created ? 'Income stream added' : 'Income stream updated');
              close();
            }}
            onCancel={close}
          />
        </SlidePanel>
      )}

      {panel?.kind === 'adjustments' && (
        <AdjustmentsPanel
          stream={panel.stream}
          adjustments={adjustments}
          onAdd={() => setPanel({ kind: 'create-adjustment', stream: panel.stream })}
          onDeleted={async () => {
            await loadAdjustments(panel.stream.id);
            changed('Adjustment deleted');
          }}
          onClose={close}
        />
      )}

      {panel?.kind === 'create-adjustment' && (
        <SlidePanel title="New adjustment" onClose={close}>
          <AdjustmentForm
            stream={panel.stream}
            adjustments={adjustments}
            onSaved={async () => {
              await loadAdjustments(panel.stream.id);
              changed('Adjustment saved');
              close();
            }}
            onCancel={close}
          />
        </SlidePanel>
      )}
    </>
  );
}

type StreamDeleteProps = Pick<IncomeViewState, 'deletingStream' | 'setDeletingStream' | 'confirmDeleteStream'>;

export function StreamDelete({ deletingStream, setDeletingStream, confirmDeleteStream }: StreamDeleteProps) {
  if (!deletingStream) return null;
  return (
    <ConfirmDialog
      message={deleteMessage(deletingStream.label, 'All adjustments will also be deleted.')}
      onConfirm={() => void confirmDeleteStream()}
      onCancel={() => setDeletingStream(null)}
    />
  );
}
