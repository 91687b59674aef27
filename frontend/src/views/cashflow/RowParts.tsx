// The pieces of one checklist row: its settling box, the button that opens it, its own buttons and the question
// an early settling asks.
import { Badge, Button, ClampedName } from '../../components';
import { controlName, formatMoney, signedMoney } from '../../format';
import type { ScheduleEntry } from '../../schedule';
import { checkName, checkTooltip, confirmQuestion, entryAmount, isAuto, type EventType, type MonthClass, type Rec, type RowKind } from './model';
import { provenanceTooltip, type RowFacts } from './rowFacts';

export function RowCheck({ type, facts, future, onClick }: { type: EventType; facts: RowFacts; future: boolean; onClick: () => void }) {
  return (
    <input
      type="checkbox"
      className="cf-check"
      checked={facts.completed}
      title={checkTooltip(type, facts.completed, future)}
      aria-label={checkName(type, facts.label, facts.completed, future)}
      onChange={onClick}
    />
  );
}

interface OpenProps {
  kind: RowKind;
  entry: Rec;
  cls: MonthClass;
  facts: RowFacts;
  future: boolean;
  governing: ScheduleEntry | null;
  openAction: string;
}

export function RowOpen({ kind, entry, cls, facts, future, governing, openAction }: OpenProps) {
  const { label, completed, oneTime, envelope, provenance, defaultAmount, remaining, under, sign } = facts;
  const early = completed && future;
  const provenanceLabel = provenance && governing ? provenance.label : null;
  const remainingText =
    envelope && cls === 'current' && defaultAmount > 0
      ? `${formatMoney(typeof remaining === 'number' ? remaining : defaultAmount)} of ${formatMoney(defaultAmount)} remaining`
      : null;
  const amount = signedMoney(sign, entryAmount(entry));
  const name = controlName([label, early && 'Early', oneTime && 'one-time', envelope && 'Spending', provenanceLabel, remainingText, under, amount], openAction);
  return (
    // The row's click opens its panel; this button gives the keyboard the same click, which bubbles to it.
    // The spaces, not drawn between flex items, keep the texts apart as words, as its name says them.
    <button type="button" className="cf-row-open" aria-label={name}>
      <span className="cf-row-text">
        <span className="cf-row-label">
          <ClampedName name={label} className="cf-row-name" />{' '}
          {early && <Badge variant="early" label="Early" />}{' '}
          {oneTime && <span className="cf-tag">one-time</span>}{' '}
          {envelope && <Badge variant="spending" label="Spending" />}{' '}
          {provenance && governing && (
            <span className={`cf-provenance provenance-${provenance.tone}`} title={provenanceTooltip(governing)}>
              {provenanceLabel}
            </span>
          )}
        </span>{' '}
        {remainingText && <span className="cf-row-remaining">{remainingText}</span>}{' '}
        {under && <ClampedName name={under} className="cf-row-under" />}
      </span>{' '}
      <span className={`cf-row-amount${kind === 'transfer' ? ' muted' : sign === '+' ? ' positive' : ''}`}>{amount}</span>
    </button>
  );
}

interface ButtonsProps {
  kind: RowKind;
  entry: Rec;
  facts: RowFacts;
  computed: boolean;
  onLock: () => void;
  onPay: () => void;
  onDelete: () => void;
}

export function RowButtons({ kind, entry, facts, computed, onLock, onPay, onDelete }: ButtonsProps) {
  const { label, locked, completed } = facts;
  return (
    <>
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
        <button type="button" className="cf-icon-button" title="Delete" aria-label={`Delete ${label}`} onClick={onDelete}>
          ✕
        </button>
      )}
    </>
  );
}

export function RowAsk({ type, facts, onYes, onCancel }: { type: EventType; facts: RowFacts; onYes: () => void; onCancel: () => void }) {
  return (
    <>
      <span>{confirmQuestion(type, facts.label, facts.completed)}</span>
      <Button label="Yes" size="sm" variant="primary" onClick={onYes} />
      <Button label="Cancel" size="sm" variant="ghost" onClick={onCancel} />
    </>
  );
}
