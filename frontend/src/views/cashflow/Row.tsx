// One checklist entry: its settling box, label, amount and the buttons its kind carries.
import { useState } from 'react';
import { ConfirmDialog } from '../../components';
import type { ScheduleEntry } from '../../schedule';
import type { Account } from '../../api';
import { eventTypeOf, isFuture, type MonthClass, type Rec, type RowKind } from './model';
import { rowFacts } from './rowFacts';
import { RowAsk, RowButtons, RowCheck, RowOpen } from './RowParts';

export interface RowProps {
  kind: RowKind;
  entry: Rec;
  cls: MonthClass;
  togglable: boolean;
  accounts: readonly Account[];
  defaultAccountId: unknown;
  computed: boolean;
  governing: ScheduleEntry | null;
  // What the row's open control does: the panel it opens.
  openAction: string;
  onToggle: () => void;
  onOpen: () => void;
  onDelete: () => void;
  onLock: () => void;
  onPay: () => void;
}

const stop = (e: { stopPropagation: () => void }) => e.stopPropagation();

export function Row(props: RowProps) {
  const { kind, entry, cls, togglable, onToggle, onDelete } = props;
  const [asking, setAsking] = useState(false);
  const [confirmDelete, setConfirmDelete] = useState(false);
  const facts = rowFacts(kind, entry, props.accounts, props.governing, props.defaultAccountId);
  const future = isFuture(cls);
  const type = eventTypeOf(kind);
  const clickBox = () => (future ? setAsking(true) : onToggle());

  return (
    <li className={`cf-row${facts.completed ? ' completed' : ''}`} data-kind={kind} data-id={String(entry.id)}>
      <div className="cf-row-main" title="Click to edit" onClick={props.onOpen}>
        <span className="cf-check-cell" onClick={stop}>
          {togglable ? (
            <RowCheck type={type} facts={facts} future={future} onClick={clickBox} />
          ) : (
            <span className="cf-dot" aria-hidden="true">
              ·
            </span>
          )}
        </span>
        <RowOpen {...props} facts={facts} future={future} />
        <span className="cf-row-buttons" onClick={stop}>
          <RowButtons {...props} facts={facts} onDelete={() => setConfirmDelete(true)} />
        </span>
      </div>
      {asking && (
        <div className="cf-ask" onClick={stop}>
          <RowAsk
            type={type}
            facts={facts}
            onYes={() => {
              setAsking(false);
              onToggle();
            }}
            onCancel={() => setAsking(false)}
          />
        </div>
      )}
      {confirmDelete && (
        <ConfirmDialog
          message={`Delete "${facts.label}"? This cannot be undone.`}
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
