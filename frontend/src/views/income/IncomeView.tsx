// The Income view: the streams of the baseline scenario, their form, and each stream's adjustments.
import { useCallback, useEffect, useState } from 'react';
import { Button, ClampedName, ConfirmDialog, DataTable, HelpBlock, SectionHeader, SlidePanel, type Column } from '../../components';
import { formatLongMonth, formatMoney, frequencyLabel } from '../../format';
import { useApp } from '../../state';
import type { ViewProps } from '../types';
import { deleteMessage } from '../FormParts';
import { errorText, type IncomeAdjustment, type IncomeStream } from '../../api';
import { AdjustmentForm } from './AdjustmentForm';
import { AdjustmentsPanel } from './AdjustmentsPanel';
import { chooseScenario } from './scenarioChoice';
import { StreamForm } from './StreamForm';
import './income.css';

export interface StreamRef {
  id: number;
  label: string;
  amount: number;
}

type Panel =
  | { kind: 'create-stream' }
  | { kind: 'edit-stream'; stream: IncomeStream }
  | { kind: 'adjustments'; stream: StreamRef }
  | { kind: 'create-adjustment'; stream: StreamRef };

const streamRef = (s: IncomeStream): StreamRef => ({ id: s.id, label: String(s.label ?? ''), amount: typeof s.amount === 'number' ? s.amount : 0 });

export function IncomeView(_props: ViewProps) {
  const { api, scenarios, accounts, runProjection, notify } = useApp();
  const [scenarioId, setScenarioId] = useState<number | null>(null);
  const [streams, setStreams] = useState<IncomeStream[]>([]);
  const [panel, setPanel] = useState<Panel | null>(null);
  const [adjustments, setAdjustments] = useState<IncomeAdjustment[]>([]);
  const [deletingStream, setDeletingStream] = useState<IncomeStream | null>(null);

  // Chosen once per visit, as soon as there are scenarios.
  const chosen = scenarioId === null ? chooseScenario(scenarios) : null;
  if (chosen) setScenarioId(chosen.id);

  const loadStreams = useCallback(async () => {
    if (scenarioId === null) return;
    await api.listIncomeStreams(scenarioId).then(setStreams, () => setStreams([]));
  }, [api, scenarioId]);

  useEffect(() => {
    void loadStreams();
  }, [loadStreams]);

  const loadAdjustments = useCallback(
    async (streamId: number) => {
      try {
        setAdjustments(await api.listAdjustments(streamId));
      } catch {
        setAdjustments([]);
      }
    },
    [api],
  );

  const openAdjustments = (stream: StreamRef) => {
    setAdjustments([]);
    setPanel({ kind: 'adjustments', stream });
    void loadAdjustments(stream.id);
  };

  const changed = (message: string) => {
    void runProjection({});
    notify(message);
  };

  const confirmDeleteStream = async () => {
    if (!deletingStream) return;
    try {
      await api.deleteIncomeStream(deletingStream.id);
      await loadStreams();
      changed('Stream deleted');
      setDeletingStream(null);
    } catch (e) {
      notify(errorText(e), 'error');
    }
  };

  const scenario = scenarios.find((s) => s.id === scenarioId);
  const columns: Column<IncomeStream>[] = [
    { key: 'label', label: 'Label', render: (s) => <ClampedName name={String(s.label ?? '')} /> },
    { key: 'amount', label: 'Amount', align: 'right', render: (s) => <span className="money">{formatMoney(s.amount)}</span> },
    { key: 'frequency', label: 'Frequency', render: (s) => frequencyLabel(s.frequency) },
    { key: 'start_month', label: 'From', render: (s) => formatLongMonth(s.start_month) },
    {
      key: 'end_month',
      label: 'Until',
      render: (s) => (s.end_month ? formatLongMonth(s.end_month) : <span className="muted">Ongoing</span>),
    },
    {
      key: 'actions',
      label: '',
      align: 'right',
      render: (s) => (
        <div className="row-actions">
          <Button label="Edit" ariaLabel={`Edit ${s.label}`} size="sm" variant="ghost" onClick={() => setPanel({ kind: 'edit-stream', stream: s })} />
          <Button label="Adjustments" ariaLabel={`Adjustments for ${s.label}`} size="sm" variant="secondary" onClick={() => openAdjustments(streamRef(s))} />
          <Button label="Delete" ariaLabel={`Delete ${s.label}`} size="sm" variant="danger" onClick={() => setDeletingStream(s)} />
        </div>
      ),
    },
  ];

  const close = () => setPanel(null);

  return (
    <div className="view income-view">
      <section className="view-section">
        <SectionHeader
          title={`Income streams — ${String(scenario?.name ?? '')}`}
          action={<Button label="+ Add stream" onClick={() => setPanel({ kind: 'create-stream' })} />}
        />
        <HelpBlock viewKey="income">
          <p>
            <strong>Income streams</strong> are recurring sources of money coming in — salary, freelance, Social Security, pension, rental income, and so
            on.
          </p>
          <p>
            Set the <strong>frequency</strong> (monthly, twice a month, weekly) and which account the money lands in. Use <strong>escalation rate</strong>{' '}
            to model annual raises or COLA increases — enter 2.5% as 2.5.
          </p>
          <p>
            Add an <strong>end month</strong> if the income stops at a known date (contract work, a bonus, a side gig). The projection will automatically
            drop it from that point forward.
          </p>
        </HelpBlock>
        <DataTable
          columns={columns}
          rows={streams}
          emptyMessage="No income streams yet — add your salary, side income, or any regular deposits to help your garden grow."
        />
      </section>

      {(panel?.kind === 'create-stream' || panel?.kind === 'edit-stream') && (
        <SlidePanel title={panel.kind === 'create-stream' ? 'New income stream' : 'Edit income stream'} onClose={close}>
          <StreamForm
            stream={panel.kind === 'edit-stream' ? panel.stream : null}
            scenarioId={scenarioId}
            accounts={accounts}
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

      {deletingStream && (
        <ConfirmDialog
          message={deleteMessage(deletingStream.label, 'All adjustments will also be deleted.')}
          onConfirm={() => void confirmDeleteStream()}
          onCancel={() => setDeletingStream(null)}
        />
      )}
    </div>
  );
}
