// "Statement setup": what a new pay-in-full card's statement already says.
import type { Account } from '../../api';
import { useState, type FormEvent } from 'react';
import { SlidePanel, useNumberFields } from '../../components';
import { useApp } from '../../state';
import { FormActions } from '../FormParts';
import { useSave } from '../useSave';
import { balanceOf } from './accountTypes';
import { emptyStatementForm, statementBody, StatementWindowEditor, type StatementForm } from '../../schedule';

export function StatementPanel({ card, onClose }: { card: Account; onClose: () => void }) {
  const { api, refreshWorld, notify } = useApp();
  const [form, setForm] = useState<StatementForm>(emptyStatementForm);
  const numbers = useNumberFields();
  const { busy, run } = useSave({ staysBusy: true, onError: (message) => notify('Failed: ' + message, 'error') });

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (!numbers.ready) return;
    await run(async () => {
      await api.setStatementWindow(card.id, statementBody(form));
      notify('Statement set up');
      void refreshWorld().catch(() => undefined);
      onClose();
    });
  };

  return (
    <SlidePanel title="Statement setup" onClose={onClose} width="460px" numbers={numbers.report}>
      <form className="record-form" onSubmit={submit}>
        <p className="form-hint">
          <strong>{String(card.name ?? '')}</strong> is set to pay off in full each month. If part of the balance is already paid or already posted, say so
          here so the forecast lands in the right months.
        </p>
        <StatementWindowEditor balance={Math.abs(balanceOf(card))} form={form} onChange={setForm} />
        <FormActions label="Done" busy={busy} disabled={!numbers.ready} onCancel={onClose} cancelLabel="Skip for now" />
      </form>
    </SlidePanel>
  );
}
