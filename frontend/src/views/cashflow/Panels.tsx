// The slide panels of the month checklist: edit, add, spending and pay-a-different-amount.
import { useEffect, useRef, useState, type KeyboardEvent } from 'react';
import { Button, ConfirmDialog, Field, FlowerBurst, MonthPicker, NumberInput, Select, SlidePanel, Spinner, TextInput } from '../../components';
import { formatLongMonth, formatMoney, readNumber, toPickerMonth, toStoredMonth } from '../../format';
import { useApp } from '../../state';
import type { ApiError } from '../../api';
import {
  billAmountEditable,
  billEditCalls,
  billStartAmount,
  payButtons,
  type BillButton,
  type MonthClass,
  type Rec,
} from './model';

export type PanelKind = 'bill' | 'income' | 'oneTimeIncome' | 'oneTimeExpense' | 'transfer' | 'addIncome' | 'addExpense' | 'addTransfer' | 'spending' | 'pay';
export interface PanelState {
  kind: PanelKind;
  entry?: Rec;
}

export interface PanelProps {
  entry: Rec;
  month: string;
  cls: MonthClass;
  computed: boolean;
  onClose: () => void;
  onDone: (toast: string) => void;
  onSwitch?: (next: PanelState) => void;
}

const message = (error: unknown) => (error instanceof Error ? error.message : String(error));
const text = (v: unknown) => (typeof v === 'string' ? v : '');
const amountText = (v: unknown) => (typeof v === 'number' ? v.toFixed(2) : '');

function ErrorLine({ error }: { error: string | null }) {
  return error ? <div className="cf-panel-error" role="alert">{error}</div> : null;
}

function useSave(onDone: (toast: string) => void) {
  const [error, setError] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const run = async (work: () => Promise<string | null>) => {
    setBusy(true);
    setError(null);
    try {
      const toast = await work();
      if (toast !== null) onDone(toast);
    } catch (e) {
      setError(message(e));
    } finally {
      setBusy(false);
    }
  };
  return { error, busy, run };
}

function DeleteButton({ question, onConfirm }: { question: string; onConfirm: () => void }) {
  const [asking, setAsking] = useState(false);
  return (
    <>
      <Button label="Delete" variant="danger" onClick={() => setAsking(true)} />
      {asking && (
        <ConfirmDialog
          message={question}
          onCancel={() => setAsking(false)}
          onConfirm={() => {
            setAsking(false);
            onConfirm();
          }}
        />
      )}
    </>
  );
}

export function BillPanel({ entry, month, cls, computed, onClose, onDone }: PanelProps) {
  const { api } = useApp();
  const label0 = text(entry.label);
  const start = amountText(billStartAmount(entry, computed));
  const [label, setLabel] = useState(label0);
  const [amount, setAmount] = useState(start);
  const { error, busy, run } = useSave(onDone);
  const editable = billAmountEditable(cls, computed);
  const long = formatLongMonth(month);
  const id = entry.id as number;

  const save = (button: BillButton) =>
    run(async () => {
      const calls = billEditCalls({ cls, computed, labelChanged: label !== label0, amountChanged: readNumber(amount) !== readNumber(start) }, button);
      for (const call of calls) {
        if (call === 'updateBill') await api.updateBill(id, { label });
        else if (call === 'createScheduleEntry')
          await api.createScheduleEntry({ bill_id: id, effective_month: month, amount: readNumber(amount), label: null });
        else await api.setMonthOverride({ bill_id: id, effective_month: month, amount: readNumber(amount) });
      }
      return 'Changes saved';
    });

  const hintEnd =
    cls === 'past'
      ? " Past months can't be changed here — only the label, which applies everywhere."
      : editable
        ? ' "This month only" changes just this month. To change this month and every month after, use "From … forward".'
        : " This card's payment is computed automatically each month — the amount below can't be edited directly.";

  return (
    <SlidePanel title="Edit bill" onClose={onClose}>
      <p className="cf-hint">{`Editing ${label0}.${hintEnd}`}</p>
      <Field label="Label">
        <TextInput value={label} onChange={setLabel} ariaLabel="Label" />
      </Field>
      <Field
        label="Amount"
        hint={!editable && cls !== 'past' ? 'Computed automatically — use the ↕ button on the checklist to pay a different amount this month' : undefined}
      >
        <NumberInput value={amount} onChange={setAmount} kind="money" disabled={!editable} ariaLabel="Amount" />
      </Field>
      <ErrorLine error={error} />
      <div className="cf-panel-actions">
        <DeleteButton
          question={`Delete "${label0}"? This removes the bill entirely and cannot be undone.`}
          onConfirm={() =>
            void run(async () => {
              await api.deleteBill(id);
              return 'Deleted';
            })
          }
        />
        <Button label="Cancel" variant="ghost" onClick={onClose} />
        {editable ? (
          <>
            <Button label={`From ${long} forward →`} onClick={() => void save('forward')} disabled={busy} />
            <Button label="This month only" variant="primary" onClick={() => void save('thisMonth')} disabled={busy} />
          </>
        ) : (
          <Button label="Save changes" variant="primary" onClick={() => void save('save')} disabled={busy} />
        )}
      </div>
    </SlidePanel>
  );
}

export function IncomeStreamPanel({ entry, month, onClose, onDone, onSwitch }: PanelProps) {
  const { api } = useApp();
  const streamId = (entry.original_stream_id ?? entry.id) as number;
  const [stream, setStream] = useState<Rec | null>(null);
  const [label, setLabel] = useState('');
  const { error, busy, run } = useSave(onDone);
  const long = formatLongMonth(month);

  useEffect(() => {
    let live = true;
    void (api.listAllIncomeStreams() as Promise<Rec[]>).then(
      (streams) => {
        const found = streams.find((s) => s.id === streamId);
        if (live && found) {
          setStream(found);
          setLabel(text(found.label));
        }
      },
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, [api, streamId]);

  return (
    <SlidePanel title="Edit income stream" onClose={onClose}>
      {stream === null ? (
        <Spinner />
      ) : (
        <>
          <p className="cf-hint">{`Editing ${text(stream.label)} — a recurring income stream. To receive a different amount in ${long} only, add the difference as one-time income. To change the amount for good, or from a future month on, use the Income view.`}</p>
          <Field label="Label">
            <TextInput value={label} onChange={setLabel} ariaLabel="Label" />
          </Field>
          <Field label={`Amount in ${long}`}>
            <TextInput value={formatMoney((entry.monthly_amount ?? entry.amount) as number)} onChange={() => undefined} disabled ariaLabel={`Amount in ${long}`} />
          </Field>
          <Button label={<><span className="cf-plus">＋</span>{` Add one-time income for ${long}`}</>} variant="ghost" onClick={() => onSwitch?.({ kind: 'addIncome' })} />
          <ErrorLine error={error} />
          <div className="cf-panel-actions">
            <DeleteButton
              question={`Delete "${text(stream.label)}"? This removes the income stream entirely.`}
              onConfirm={() =>
                void run(async () => {
                  await api.deleteIncomeStream(streamId);
                  return 'Deleted';
                })
              }
            />
            <Button label="Cancel" variant="ghost" onClick={onClose} />
            <Button
              label="Save changes"
              variant="primary"
              disabled={busy}
              onClick={() =>
                void run(async () => {
                  await api.updateIncomeStream(streamId, { label });
                  return 'Changes saved';
                })
              }
            />
          </div>
        </>
      )}
    </SlidePanel>
  );
}

function AccountSelect({ value, onChange, label, required }: { value: string; onChange: (v: string) => void; label: string; required?: boolean }) {
  const { accounts } = useApp();
  return (
    <Field label={label} required={required}>
      <Select
        value={value}
        onChange={onChange}
        placeholder="Select account…"
        options={accounts.map((a) => ({ value: String(a.id), label: text(a.name) }))}
        ariaLabel={label}
      />
    </Field>
  );
}

const idOrNull = (v: string) => (v === '' ? null : Number.parseInt(v, 10));

export function OneTimePanel({ entry, month, kind, onClose, onDone }: PanelProps & { kind: 'oneTimeIncome' | 'oneTimeExpense' | 'transfer' }) {
  const { api } = useApp();
  const id = entry.id as number;
  const [label, setLabel] = useState(text(entry.label));
  const [amount, setAmount] = useState(amountText(entry.amount));
  const [planned, setPlanned] = useState<string>(toPickerMonth(month));
  const [from, setFrom] = useState(entry.from_account_id == null ? '' : String(entry.from_account_id));
  const [to, setTo] = useState(entry.to_account_id == null ? '' : String(entry.to_account_id));
  const { error, busy, run } = useSave(onDone);
  const transfer = kind === 'transfer';
  const noun = kind === 'oneTimeIncome' ? 'income event' : 'expense';
  const title = transfer ? 'Edit transfer' : kind === 'oneTimeIncome' ? 'Edit income event' : 'Edit expense';
  const body = () => {
    const base: Rec = { label, amount: readNumber(amount), planned_month: toStoredMonth(planned) };
    return transfer ? { ...base, from_account_id: idOrNull(from), to_account_id: idOrNull(to) } : base;
  };
  const update = () =>
    transfer ? api.updateOneTimeTransfer(id, body()) : kind === 'oneTimeIncome' ? api.updateOneTimeIncome(id, body()) : api.updateOneTimeExpense(id, body());
  const remove = () => (transfer ? api.deleteOneTimeTransfer(id) : kind === 'oneTimeIncome' ? api.deleteOneTimeIncome(id) : api.deleteOneTimeExpense(id));

  return (
    <SlidePanel title={title} onClose={onClose}>
      <p className="cf-hint">
        {transfer
          ? 'Edit this transfer. Changes apply to the projection immediately.'
          : `Editing a one-time ${noun}. You can change the amount, label, or move it to a different month.`}
      </p>
      <Field label="Label">
        <TextInput value={label} onChange={setLabel} ariaLabel="Label" />
      </Field>
      <Field label="Amount">
        <NumberInput value={amount} onChange={setAmount} kind="money" ariaLabel="Amount" />
      </Field>
      <Field label="Planned month">
        <MonthPicker value={planned} onChange={setPlanned} ariaLabel="Planned month" />
      </Field>
      {transfer && (
        <>
          <AccountSelect label="From account" value={from} onChange={setFrom} />
          <AccountSelect label="To account" value={to} onChange={setTo} />
        </>
      )}
      <ErrorLine error={error} />
      <div className="cf-panel-actions">
        <DeleteButton
          question={`Delete "${text(entry.label)}"? This cannot be undone.`}
          onConfirm={() =>
            void run(async () => {
              await remove();
              return transfer ? 'Transfer deleted' : 'Deleted';
            })
          }
        />
        <Button label="Cancel" variant="ghost" onClick={onClose} />
        <Button
          label="Save changes"
          variant="primary"
          disabled={busy}
          onClick={() =>
            void run(async () => {
              await update();
              return transfer ? 'Transfer updated' : 'Changes saved';
            })
          }
        />
      </div>
    </SlidePanel>
  );
}

export function AddPanel({ month, kind, onClose, onDone }: Omit<PanelProps, 'entry' | 'cls' | 'computed'> & { kind: 'addIncome' | 'addExpense' | 'addTransfer' }) {
  const { api } = useApp();
  const [label, setLabel] = useState('');
  const [amount, setAmount] = useState('');
  const [from, setFrom] = useState('');
  const [to, setTo] = useState('');
  const { error, busy, run } = useSave(onDone);
  const long = formatLongMonth(month);
  const transfer = kind === 'addTransfer';
  const noun = kind === 'addIncome' ? 'income event' : 'expense';
  const ready = transfer ? amount.trim() !== '' && from !== '' && to !== '' : label.trim() !== '' && amount.trim() !== '';

  const submit = () =>
    run(async () => {
      if (transfer) {
        await api.createOneTimeTransfer({
          label: label.trim() === '' ? 'Transfer' : label,
          amount: readNumber(amount),
          planned_month: month,
          from_account_id: idOrNull(from),
          to_account_id: idOrNull(to),
        });
        return 'Transfer added';
      }
      const body = { label, amount: readNumber(amount), planned_month: month };
      await (kind === 'addIncome' ? api.createOneTimeIncome(body) : api.createOneTimeExpense(body));
      return 'Event added';
    });

  return (
    <SlidePanel title={transfer ? 'Add transfer' : kind === 'addIncome' ? 'Add income event' : 'Add expense'} onClose={onClose}>
      <p className="cf-hint">
        {transfer
          ? `Adding a transfer in ${long}. Use this for HELOC draws, account-to-account moves, etc.`
          : `Adding a one-time ${noun} to ${long}. You can change the month after saving from the Events page.`}
      </p>
      <Field label="Label" required={!transfer}>
        <TextInput
          value={label}
          onChange={setLabel}
          ariaLabel="Label"
          autoFocus
          placeholder={transfer ? 'HELOC draw, savings move…' : kind === 'addIncome' ? 'Bonus, gift, refund…' : 'Repair, travel, gift…'}
        />
      </Field>
      <Field label="Amount" required>
        <NumberInput value={amount} onChange={setAmount} kind="money" placeholder="0.00" ariaLabel="Amount" />
      </Field>
      {transfer && (
        <>
          <AccountSelect label="From account" value={from} onChange={setFrom} required />
          <AccountSelect label="To account" value={to} onChange={setTo} required />
        </>
      )}
      <ErrorLine error={error} />
      <div className="cf-panel-actions">
        <Button label="Cancel" variant="ghost" onClick={onClose} />
        <Button
          label={busy ? 'Adding…' : transfer ? 'Add transfer' : 'Add event'}
          variant="primary"
          disabled={!ready || busy}
          onClick={() => void submit()}
        />
      </div>
    </SlidePanel>
  );
}

export function SpendingPanel({ entry, month, onClose, onReload }: { entry: Rec; month: string; onClose: () => void; onReload: () => void }) {
  const { api, notify } = useApp();
  const id = entry.id as number;
  const label = text(entry.label);
  const [list, setList] = useState<Rec[]>([]);
  const [amount, setAmount] = useState('');
  const [note, setNote] = useState('');
  const [saving, setSaving] = useState(false);
  const [burst, setBurst] = useState(false);
  const burstTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const budget = typeof entry.default_amount === 'number' ? entry.default_amount : 0;
  const spent = list.reduce((s, e) => s + (typeof e.amount === 'number' ? e.amount : 0), 0);
  const remaining = Math.max(0, budget - spent);
  const fill = budget > 0 ? Math.min(100, (spent / budget) * 100) : 0;

  const reread = async () => {
    try {
      setList((await api.listSpending(id, month)) as Rec[]);
    } catch {
      setList([]);
    }
  };
  useEffect(() => {
    void reread();
    return () => {
      if (burstTimer.current) clearTimeout(burstTimer.current);
    };
    // The list is read once per opened bill.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [id, month]);

  const add = async () => {
    const value = readNumber(amount);
    if (!(value > 0) || saving) return;
    setSaving(true);
    try {
      await api.createSpending(id, { month, amount: value, label: note.trim() === '' ? null : note.trim() });
      await reread();
      setAmount('');
      setNote('');
      setBurst(true);
      if (burstTimer.current) clearTimeout(burstTimer.current);
      burstTimer.current = setTimeout(() => setBurst(false), 900);
      onReload();
    } catch (e) {
      notify(`Could not save entry — ${message(e)}`, 'error');
    } finally {
      setSaving(false);
    }
  };
  const onKey = (e: KeyboardEvent) => {
    if (e.key === 'Enter') void add();
  };

  return (
    <SlidePanel title={`${label} — Spending`} onClose={onClose} width="440px">
      <p className="cf-hint">{`Log what you've spent from your ${label} budget this month. The remaining amount stays encumbered in your forecast.`}</p>
      <div className="cf-spend-figures">
        <span>{`${formatMoney(spent)} spent`}</span>
        <span className={remaining === 0 ? 'positive' : undefined}>{`${formatMoney(remaining)} remaining of ${formatMoney(budget)}`}</span>
      </div>
      <div className="cf-spend-bar">
        <div className="cf-spend-fill" style={{ width: `${fill}%` }} />
      </div>
      <ul className="cf-spend-list">
        {list.map((e) => (
          <li key={e.id as number} className="cf-spend-row">
            <span>{text(e.label) || 'Purchase'}</span>
            <span>{formatMoney(e.amount as number)}</span>
            <button
              type="button"
              className="cf-icon-button"
              aria-label="Delete entry"
              onClick={() =>
                void (async () => {
                  try {
                    await api.deleteSpending(id, e.id);
                  } catch (err) {
                    notify(message(err), 'error');
                  }
                  await reread();
                  onReload();
                })()
              }
            >
              ×
            </button>
          </li>
        ))}
      </ul>
      <div className="cf-spend-add" onKeyDown={onKey}>
        <NumberInput value={amount} onChange={setAmount} kind="money" placeholder="0.00" autoFocus ariaLabel="Amount spent" />
        <TextInput value={note} onChange={setNote} placeholder="Note (optional)" ariaLabel="Note" />
        <span className="cf-burst-anchor">
          <Button label={saving ? '…' : '+ Add'} variant="primary" disabled={amount.trim() === '' || saving} onClick={() => void add()} />
          <FlowerBurst active={burst} />
        </span>
      </div>
      <div className="cf-panel-actions">
        <Button label="Done" onClick={onClose} />
      </div>
    </SlidePanel>
  );
}

export function PayPanel({ entry, month, onClose, onDone }: PanelProps) {
  const { api, accounts } = useApp();
  const account = accounts.find((a) => a.id === entry.pay_to_account_id);
  const start = typeof entry.display_amount === 'number' ? entry.display_amount : typeof entry.default_amount === 'number' ? entry.default_amount : 0;
  const [amount, setAmount] = useState(start.toFixed(2));
  const [pending, setPending] = useState<Rec | null>(null);
  const { error, busy, run } = useSave(onDone);
  const [formError, setFormError] = useState<string | null>(null);
  const label = text(entry.label);
  const buttons = payButtons(account);

  const setMode = (body: Rec) =>
    run(async () => {
      setFormError(null);
      try {
        await api.ccSetMode(account?.id, body);
      } catch (e) {
        if ((e as ApiError).code === 'confirm_required') {
          setPending(body);
          return null;
        }
        throw e;
      }
      return 'Payment updated';
    });

  const fixedBody = (): Rec => {
    const value = readNumber(amount);
    return value !== 0 ? { mode: 'fixed', fixed_amount: value } : { mode: 'fixed' };
  };

  return (
    <SlidePanel title={`Pay different amount — ${label}`} onClose={onClose} width="420px">
      <p className="cf-hint">{`Override the payment for ${formatLongMonth(month)} only, or change the mode going forward.`}</p>
      <Field label="Amount this month">
        <NumberInput value={amount} onChange={setAmount} kind="money" ariaLabel="Amount this month" />
      </Field>
      <p className="cf-footnote">"Just this month" writes a one-month override that resets automatically next month.</p>
      <ErrorLine error={formError ?? error} />
      <div className="cf-panel-actions cf-pay-actions">
        <Button
          label="Just this month"
          variant="primary"
          disabled={busy}
          onClick={() => {
            const value = readNumber(amount);
            if (!(value > 0)) {
              setFormError('Enter a valid amount');
              return;
            }
            setFormError(null);
            void run(async () => {
              await api.setMonthOverride({ bill_id: entry.id, effective_month: month, amount: value });
              return 'Payment updated';
            });
          }}
        />
        {buttons.includes('fixed') && <Button label="Fixed amount going forward" disabled={busy} onClick={() => void setMode(fixedBody())} />}
        {buttons.includes('minimum') && <Button label="Switch to minimum going forward" disabled={busy} onClick={() => void setMode({ mode: 'minimum' })} />}
      </div>
      {pending && (
        <ConfirmDialog
          message="Switching away from your applied Prune plan deletes its future scheduled amounts. Continue?"
          onCancel={() => setPending(null)}
          onConfirm={() => {
            const body = { ...pending, confirm_wipe_schedule: true };
            setPending(null);
            void setMode(body);
          }}
        />
      )}
    </SlidePanel>
  );
}
