// One sandbox's changes over the live plan: stopped income, stopped expenses, its own income and expenses.
import { useCallback, useEffect, useState, type ReactNode } from 'react';
import { Button, ClampedName, SlidePanel, useLatest } from '../../components';
import { errorText, scenarioGone, type Account, type Api, type Bill, type IncomeStream, type ListedBill, type SandboxBillStop, type SandboxCutoff } from '../../api';
import { SandboxBillForm } from './SandboxBillForm';
import { endsText, itemDetail, stopLabel } from './rudiderModel';
import { StopForm } from './StopForm';
import { SandboxStreamForm } from './SandboxStreamForm';

export interface SandboxEditorProps {
  api: Api;
  sandboxId: number;
  liveStreams: readonly IncomeStream[];
  liveBills: readonly ListedBill[];
  accounts: readonly Account[];
  // The account choice of its forms that leaves it to the default account.
  defaultChoice: string;
  // After every change; also when the sandbox turns out to be gone, so that the view lists its sandboxes again.
  onChanged: () => void;
  onError: (message: string) => void;
}

interface Lists {
  streams: IncomeStream[];
  bills: Bill[];
  cutoffs: SandboxCutoff[];
  billStops: SandboxBillStop[];
}

type Panel =
  | { kind: 'cutoff'; item?: SandboxCutoff }
  | { kind: 'billStop'; item?: SandboxBillStop }
  | { kind: 'stream'; item?: IncomeStream }
  | { kind: 'bill'; item?: Bill };

const panelTitles = {
  cutoff: ['Stop income stream', 'Edit income stop'],
  billStop: ['Stop expense', 'Edit expense stop'],
  stream: ['Add income stream', 'Edit income stream'],
  bill: ['Add expense', 'Edit expense'],
} as const;

const empty: Lists = { streams: [], bills: [], cutoffs: [], billStops: [] };

// The editor's lists, its open panel and the row being removed, with the work they start.
function useSandboxEditor({ api, sandboxId, onChanged, onError }: SandboxEditorProps) {
  const [lists, setLists] = useState<Lists>(empty);
  const [panel, setPanel] = useState<Panel | null>(null);
  const [removing, setRemoving] = useState<string | null>(null);

  const reportError = useLatest(onError);

  const load = useCallback(
    () =>
      Promise.all([
        api.listSandboxStreams(sandboxId),
        api.listSandboxBills(sandboxId),
        api.listSandboxCutoffs(sandboxId),
        api.listSandboxBillStops(sandboxId),
      ]).then(([streams, bills, cutoffs, billStops]) => setLists({ streams, bills, cutoffs, billStops })),
    [api, sandboxId],
  );

  // Loaded once per sandbox; the view rebuilds the editor for another one.
  useEffect(() => {
    load().catch((e) => reportError.current(errorText(e)));
  }, [load, reportError]);

  const changed = async () => {
    setPanel(null);
    try {
      await load();
    } catch (e) {
      onError(errorText(e));
    }
    onChanged();
  };

  const remove = async (key: string, call: () => Promise<unknown>) => {
    setRemoving(key);
    try {
      await call();
    } catch (e) {
      onError(errorText(e));
      setRemoving(null);
      if (scenarioGone(e)) onChanged();
      return;
    }
    setRemoving(null);
    await changed();
  };

  // A form's save that finds the sandbox gone says so and has the view list its sandboxes again; the form
  // keeps the failure for its own error line.
  const saved = <T,>(work: Promise<T>): Promise<T> =>
    work.catch((e: unknown) => {
      if (scenarioGone(e)) {
        onError(errorText(e));
        onChanged();
      }
      throw e;
    });

  return { lists, panel, setPanel, removing, changed, remove, saved };
}

export function SandboxEditor(props: SandboxEditorProps) {
  const { api, sandboxId, liveStreams, liveBills } = props;
  const editor = useSandboxEditor(props);
  const { lists, setPanel, removing, remove } = editor;

  return (
    <div className="rudider-editor">
      <EditorSection
        title="Stop existing income"
        hint="Zero out an income stream from a future date."
        addName="Add income stop"
        onAdd={() => setPanel({ kind: 'cutoff' })}
      >
        {lists.cutoffs.map((c) => (
          <ItemRow
            key={`c${c.income_stream_id}`}
            label={stopLabel(liveStreams, c.income_stream_id, 'Stream')}
            detail={endsText(c.effective_month)}
            onEdit={() => setPanel({ kind: 'cutoff', item: c })}
            removing={removing === `c${c.income_stream_id}`}
            onRemove={() => void remove(`c${c.income_stream_id}`, () => api.deleteSandboxCutoff(sandboxId, c.income_stream_id))}
          />
        ))}
      </EditorSection>
      <EditorSection
        title="Stop existing expenses"
        hint="Zero out a recurring expense from a future date."
        addName="Add expense stop"
        onAdd={() => setPanel({ kind: 'billStop' })}
      >
        {lists.billStops.map((s) => (
          <ItemRow
            key={`s${s.bill_id}`}
            label={stopLabel(liveBills, s.bill_id, 'Bill')}
            detail={endsText(s.effective_month)}
            onEdit={() => setPanel({ kind: 'billStop', item: s })}
            removing={removing === `s${s.bill_id}`}
            onRemove={() => void remove(`s${s.bill_id}`, () => api.deleteSandboxBillStop(sandboxId, s.bill_id))}
          />
        ))}
      </EditorSection>
      <EditorSection title="Add new income" hint="Pension, Social Security, part-time work." addName="Add income stream" onAdd={() => setPanel({ kind: 'stream' })}>
        {lists.streams.map((s) => (
          <ItemRow
            key={`i${s.id}`}
            label={s.label}
            detail={itemDetail(s.amount, s.frequency, s.start_month, s.end_month, s.escalation_rate)}
            onEdit={() => setPanel({ kind: 'stream', item: s })}
            removing={removing === `i${s.id}`}
            onRemove={() => void remove(`i${s.id}`, () => api.deleteSandboxStream(sandboxId, s.id))}
          />
        ))}
      </EditorSection>
      <EditorSection title="Add new expenses" hint="Medicare, HOA, long-term care insurance." addName="Add expense" onAdd={() => setPanel({ kind: 'bill' })}>
        {lists.bills.map((b) => (
          <ItemRow
            key={`b${b.id}`}
            label={b.label}
            detail={itemDetail(b.default_amount, b.frequency, b.start_month, b.end_month)}
            onEdit={() => setPanel({ kind: 'bill', item: b })}
            removing={removing === `b${b.id}`}
            onRemove={() => void remove(`b${b.id}`, () => api.deleteSandboxBill(sandboxId, b.id))}
          />
        ))}
      </EditorSection>

      <EditorPanel {...props} editor={editor} />
    </div>
  );
}

// The slide panel that adds or edits one change, open on its kind.
function EditorPanel({ api, sandboxId, liveStreams, liveBills, accounts, defaultChoice, editor }: SandboxEditorProps & { editor: SandboxEditorState }) {
  const { panel, setPanel, changed, saved } = editor;
  const userBills = liveBills.filter((b) => !b.is_auto_generated);
  if (!panel) return null;
  return (
    <SlidePanel title={panelTitles[panel.kind][panel.item ? 1 : 0]} onClose={() => setPanel(null)}>
      {panel.kind === 'cutoff' && (
        <StopForm
          itemLabel="Income stream"
          placeholder="Select income stream…"
          hint="Income is zeroed from this month onward in this scenario"
          addLabel="Add cutoff"
          items={liveStreams}
          editing={
            panel.item && {
              itemId: panel.item.income_stream_id,
              label: stopLabel(liveStreams, panel.item.income_stream_id, 'Stream'),
              month: panel.item.effective_month,
            }
          }
          save={(id, month) => saved(api.createSandboxCutoff(sandboxId, { income_stream_id: id, cutoff_month: month }))}
          onSaved={() => void changed()}
        />
      )}
      {panel.kind === 'billStop' && (
        <StopForm
          itemLabel="Expense"
          placeholder="Select expense…"
          hint="Expense is zeroed from this month onward in this scenario"
          addLabel="Add stop"
          items={userBills}
          editing={
            panel.item && {
              itemId: panel.item.bill_id,
              label: stopLabel(liveBills, panel.item.bill_id, 'Bill'),
              month: panel.item.effective_month,
            }
          }
          save={(id, month) => saved(api.createSandboxBillStop(sandboxId, { bill_id: id, stop_month: month }))}
          onSaved={() => void changed()}
        />
      )}
      {panel.kind === 'stream' && (
        <SandboxStreamForm
          stream={panel.item}
          accounts={accounts}
          defaultChoice={defaultChoice}
          save={(body) =>
            saved(panel.item ? api.updateSandboxStream(sandboxId, panel.item.id, body) : api.createSandboxStream(sandboxId, body))
          }
          onSaved={() => void changed()}
        />
      )}
      {panel.kind === 'bill' && (
        <SandboxBillForm
          bill={panel.item}
          accounts={accounts}
          defaultChoice={defaultChoice}
          save={(body) =>
            saved(panel.item ? api.updateSandboxBill(sandboxId, panel.item.id, body) : api.createSandboxBill(sandboxId, body))
          }
          onSaved={() => void changed()}
        />
      )}
    </SlidePanel>
  );
}

type SandboxEditorState = ReturnType<typeof useSandboxEditor>;

interface EditorSectionProps {
  title: string;
  hint: string;
  // Four sections show "+ Add": the name says what each adds.
  addName: string;
  onAdd: () => void;
  children: ReactNode;
}

function EditorSection({ title, hint, addName, onAdd, children }: EditorSectionProps) {
  return (
    <section className="rudider-section">
      <header className="rudider-section-header">
        <h3 className="rudider-section-title">{title}</h3>
        <Button label="+ Add" ariaLabel={addName} variant="ghost" size="sm" onClick={onAdd} />
      </header>
      <p className="rudider-hint">{hint}</p>
      <ul className="rudider-items">{children}</ul>
    </section>
  );
}

interface ItemRowProps {
  label: string;
  detail: string;
  onEdit: () => void;
  onRemove: () => void;
  removing: boolean;
}

function ItemRow({ label, detail, onEdit, onRemove, removing }: ItemRowProps) {
  return (
    <li className="rudider-item">
      <ClampedName name={label} className="rudider-item-label" />
      <span className="rudider-item-detail">{detail}</span>
      <button type="button" className="rudider-icon" title="Edit" aria-label={`Edit ${label}`} onClick={onEdit}>
        ✎
      </button>
      <button type="button" className="rudider-icon" title="Remove" aria-label={`Remove ${label}`} disabled={removing} onClick={onRemove}>
        ×
      </button>
    </li>
  );
}
