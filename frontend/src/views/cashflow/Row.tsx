// One checklist entry: its settling box, label, amount and the buttons its kind carries.
import { useId, useState } from 'react';
import { Badge, Button, ClampedName, ConfirmDialog } from '../../components';
import { formatMoney, signedMoney } from '../../format';
import { isOneMonth, provenanceOf, type ScheduleEntry } from '../../schedule';
import type { Account } from '../../api';
import { accountById, checkName, checkTooltip, confirmQuestion, entryAmount, eventTypeOf, isAuto, isFuture, type MonthClass, type Rec, type RowKind } from './model';

export interface RowProps {
  kind: RowKind;
  entry: Rec;
  cls: MonthClass;
  togglable: boolean;
  accounts: readonly Account[];
  computed: boolean;
  governing: ScheduleEntry | null;
  // What the row's open control is called: the panel it opens and the entry.
  openName: string;
  onToggle: () => void;
  onOpen: () => void;
  onDelete: () => void;
  onLock: () => void;
  onPay: () => void;
}

const flag = (v: unknown) => v === true || v === 1;
const text = (v: unknown) => (typeof v === 'string' ? v : '');

export function provenanceTooltip(entry: ScheduleEntry): string {
  const ym = entry.effective_month.slice(0, 7);
  return isOneMonth(entry)
    ? `This amount is set for ${ym} only, not from the bill's usual amount. Other months are unaffected.`
    : `This amount comes from a schedule entry starting ${ym}, not from the bill's usual amount. It keeps applying until a later entry replaces it.`;
}

export function Row({ kind, entry, cls, togglable, accounts, computed, governing, openName, onToggle, onOpen, onDelete, onLock, onPay }: RowProps) {
  const [asking, setAsking] = useState(false);
  const [confirmDelete, setConfirmDelete] = useState(false);
  const completed = flag(entry.completed);
  const future = isFuture(cls);
  const type = eventTypeOf(kind);
  const label = text(entry.label);
  const oneTime = kind === 'oneTimeIncome' || kind === 'oneTimeExpense' || kind === 'transfer';
  const envelope = kind === 'bill' && flag(entry.is_envelope);
  const defaultAmount = typeof entry.default_amount === 'number' ? entry.default_amount : 0;
  const remaining = typeof entry.remaining_amount === 'number' ? entry.remaining_amount : undefined;
  const sign = kind === 'income' || kind === 'oneTimeIncome' ? '+' : kind === 'transfer' ? '' : '−';
  const nameOf = (id: unknown) => text(accountById(accounts, id)?.name) || '—';
  const under = kind === 'transfer' ? `${nameOf(entry.from_account_id)} → ${nameOf(entry.to_account_id)}` : kind === 'bill' ? text(entry.category) : '';
  const provenance = kind === 'bill' && !completed && governing ? provenanceOf(governing.source) : null;

  const stop = (e: { stopPropagation: () => void }) => e.stopPropagation();
  const clickBox = () => (future ? setAsking(true) : onToggle());
  const textId = useId();
  const amountId = useId();
  const locked = flag(entry.is_locked);

  return (
    <li className={`cf-row${completed ? ' completed' : ''}`} data-kind={kind} data-id={String(entry.id)}>
      <div className="cf-row-main" title="Click to edit" onClick={onOpen}>
        <span className="cf-check-cell" onClick={stop}>
          {togglable ? (
            <input
              type="checkbox"
              className="cf-check"
              checked={completed}
              title={checkTooltip(type, completed, future)}
              aria-label={checkName(type, label, completed, future)}
              onChange={clickBox}
            />
          ) : (
            <span className="cf-dot" aria-hidden="true">
              ·
            </span>
          )}
        </span>
        {/* The row's click opens its panel; this button gives the keyboard the same click, which bubbles to it. */}
        <button type="button" className="cf-row-open" aria-label={openName} aria-describedby={`${textId} ${amountId}`}>
          <span id={textId} className="cf-row-text">
            <span className="cf-row-label">
              <ClampedName name={label} className="cf-row-name" />
              {completed && future && <Badge variant="early" label="Early" />}
              {oneTime && <span className="cf-tag">one-time</span>}
              {envelope && <Badge variant="spending" label="Spending" />}
              {provenance && governing && (
                <span className={`cf-provenance provenance-${provenance.tone}`} title={provenanceTooltip(governing)}>
                  {provenance.label}
                </span>
              )}
            </span>
            {envelope && cls === 'current' && defaultAmount > 0 && (
              <span className="cf-row-remaining">{`${formatMoney(typeof remaining === 'number' ? remaining : defaultAmount)} of ${formatMoney(defaultAmount)} remaining`}</span>
            )}
            {under && <ClampedName name={under} className="cf-row-under" />}
          </span>
          <span id={amountId} className={`cf-row-amount${kind === 'transfer' ? ' muted' : sign === '+' ? ' positive' : ''}`}>
            {signedMoney(sign, entryAmount(entry))}
          </span>
        </button>
        <span className="cf-row-buttons" onClick={stop}>
          {kind === 'bill' && isAuto(entry) && (
            <button
              type="button"
              className={`cf-lock${locked ? ' locked' : ''}`}
              title={locked ? 'Locked — click to unlock' : 'Auto — click to lock'}
              aria-label={locked ? `Locked — unlock ${label}` : `Auto — lock ${label}`}
              onClick={onLock}
            >
              {locked ? 'Locked' : 'Auto'}
            </button>
          )}
          {kind === 'bill' && computed && !completed && (
            <button type="button" className="cf-icon-button" title="Pay a different amount this month" aria-label={`Pay a different amount for ${label} this month`} onClick={onPay}>
              ⇕
            </button>
          )}
          {(kind === 'oneTimeIncome' || kind === 'oneTimeExpense') && (
            <button type="button" className="cf-icon-button" title="Delete" aria-label={`Delete ${label}`} onClick={() => setConfirmDelete(true)}>
              ✕
            </button>
          )}
        </span>
      </div>
      {asking && (
        <div className="cf-ask" onClick={stop}>
          <span>{confirmQuestion(type, label, completed)}</span>
          <Button
            label="Yes"
            size="sm"
            variant="primary"
            onClick={() => {
              setAsking(false);
              onToggle();
            }}
          />
          <Button label="Cancel" size="sm" variant="ghost" onClick={() => setAsking(false)} />
        </div>
      )}
      {confirmDelete && (
        <ConfirmDialog
          message={`Delete "${label}"? This cannot be undone.`}
          onCancel={() => setConfirmDelete(false)}
          onConfirm={() => {
            setConfirmDelete(false);
            onDelete();
          }}
        />
      )}
    </li>
  );
}
