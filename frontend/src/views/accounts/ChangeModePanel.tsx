// "Change payment mode" of a card, which may first have to ask before wiping an applied plan's amounts.
import { useState, type FormEvent } from 'react';
import { codeOf, errorText, type Account } from '../../api';
import { ConfirmDialog, Field, NumberInput, Select, SlidePanel, useNumberFields } from '../../components';
import { useApp } from '../../state';
import { FormError } from '../FormParts';
import { Button } from '../../components';
import { modeBody, modeCanSubmit, modeFormStart, type ModeForm } from './followUps';
import { CARD_MODES } from '../../format';

export function ChangeModePanel({ card, onClose }: { card: Account; onClose: () => void }) {
  const { api, refreshWorld, notify } = useApp();
  const [form, setForm] = useState<ModeForm>(() => modeFormStart(card));
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [asking, setAsking] = useState(false);
  const numbers = useNumberFields();
  const canSubmit = modeCanSubmit(form, saving) && numbers.ready;

  const send = async (confirmWipe: boolean) => {
    setSaving(true);
    setError(null);
    try {
      await api.ccSetMode(card.id, modeBody(form, confirmWipe));
      notify('Payment mode updated');
      await refreshWorld();
      onClose();
    } catch (e) {
      setSaving(false);
      if (codeOf(e) === 'confirm_required') setAsking(true);
      else setError(errorText(e));
    }
  };

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (canSubmit) void send(false);
  };

  return (
    <SlidePanel title="Change payment mode" onClose={onClose} width="420px" numbers={numbers.report}>
      <form className="record-form" onSubmit={submit}>
        <FormError error={error} />
        <p className="form-hint">
          Change how <strong>{String(card.name ?? '')}</strong> payments are computed.
        </p>
        <Field label="Payment mode">
          <Select value={form.mode} onChange={(mode) => setForm((f) => ({ ...f, mode }))} options={CARD_MODES} />
        </Field>
        {form.mode === 'fixed' && (
          <Field label="Fixed monthly payment" hint="Amount to pay each month">
            <NumberInput kind="amount" value={form.fixed} onChange={(fixed) => setForm((f) => ({ ...f, fixed }))} placeholder="150.00" />
          </Field>
        )}
        <div className="form-actions">
          <Button type="submit" label={saving ? 'Saving…' : 'Change mode'} disabled={!canSubmit} />
          <Button label="Cancel" variant="ghost" onClick={onClose} />
        </div>
      </form>
      {asking && (
        <ConfirmDialog
          message="Switching away from your applied Prune plan deletes its future scheduled amounts. Continue?"
          onConfirm={() => {
            setAsking(false);
            void send(true);
          }}
          onCancel={() => setAsking(false)}
        />
      )}
    </SlidePanel>
  );
}
