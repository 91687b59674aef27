// What the month checklist's slide panels share: which panel is open on which entry, their props, the error
// line, the delete button with its question, and the account choice.
import { useState } from 'react';
import { Button, ConfirmDialog, Field, Select } from '../../../components';
import { centsText } from '../../../format';
import { useApp } from '../../../state';
import { defaultAccountChoice } from '../../fallbackAccount';
import { payingFieldError } from '../../paymentMade';
import { routingOf } from '../../routing';
import { useSave } from '../../useSave';
import type { MonthClass, PanelState } from '../model';
import { accountChoices } from '../../accountNames';

export type { PanelState };

export type PanelKind = PanelState['kind'];

export interface PanelProps<E> {
  entry: E;
  month: string;
  cls: MonthClass;
  computed: boolean;
  onClose: () => void;
  onDone: (toast: string) => void;
  onSwitch?: (next: PanelState) => void;
}

export const amountText = (v: number | undefined) => (typeof v === 'number' ? centsText(v) : '');
export const idOrNull = (v: string) => (v === '' ? null : Number.parseInt(v, 10));

// What a panel's save had to send: nothing (the panel closes without a word, as no toast may claim a change that
// was not made), or the toast to show as it closes; null keeps it open.
export const nothingSent = { nothingSent: true } as const;
export type PanelOutcome = string | typeof nothingSent | null;

export function usePanelSave(onDone: (toast: string) => void, onClose: () => void) {
  return useSave<PanelOutcome>({
    onSuccess: (outcome) => {
      if (typeof outcome === 'string') onDone(outcome);
      else if (outcome === nothingSent) onClose();
    },
  });
}

export function ErrorLine({ error }: { error: string | null }) {
  return error ? <div className="cf-panel-error" role="alert">{error}</div> : null;
}

export function DeleteButton({ question, onConfirm }: { question: string; onConfirm: () => void }) {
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

// The error of a transfer's paying side while the account that would pay it is the one it pays into.
export function useTransferPayingError(from: string, to: string): string | null {
  const { accounts, settings } = useApp();
  return payingFieldError(routingOf(accounts, settings?.default_account_id), 'transfer', idOrNull(from), idOrNull(to));
}

// A transfer's paying side offers the default account as its empty choice, as the forecast pays it from there;
// its receiving side has no such fallback.
export function AccountSelect({ value, onChange, label, required, paying, error }: { value: string; onChange: (v: string) => void; label: string; required?: boolean; paying?: boolean; error?: string | null }) {
  const { accounts, settings } = useApp();
  return (
    <Field label={label} required={required} error={error}>
      <Select
        value={value}
        onChange={onChange}
        placeholder={paying ? defaultAccountChoice(accounts, settings?.default_account_id) : 'Select account…'}
        options={accountChoices(accounts)}
        ariaLabel={label}
      />
    </Field>
  );
}
