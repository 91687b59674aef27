// Edits the income stream behind a checklist entry: its label, or its removal; the month's amount is shown only.
import { useEffect, useState } from 'react';
import { Button, Field, SlidePanel, Spinner, TextInput } from '../../../components';
import { formatLongMonth, formatMoney } from '../../../format';
import { useApp } from '../../../state';
import type { IncomeStream, MonthIncome } from '../../../api';
import { hasName, nameToSave } from '../../formValues';
import { DeleteButton, ErrorLine, nothingSent, usePanelSave, type PanelProps } from './parts';

export function IncomeStreamPanel({ entry, month, onClose, onDone, onSwitch }: PanelProps<MonthIncome>) {
  const { api } = useApp();
  const streamId = entry.original_stream_id ?? entry.id;
  const [stream, setStream] = useState<IncomeStream | null>(null);
  const [label, setLabel] = useState('');
  const { error, busy, run } = usePanelSave(onDone, onClose);
  const long = formatLongMonth(month);

  useEffect(() => {
    let live = true;
    void api.listAllIncomeStreams().then(
      (streams) => {
        const found = streams.find((s) => s.id === streamId);
        if (live && found) {
          setStream(found);
          setLabel(found.label);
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
          <p className="cf-hint">{`Editing ${stream.label} — a recurring income stream. To receive a different amount in ${long} only, add the difference as one-time income. To change the amount for good, or from a future month on, use the Income view.`}</p>
          {/* The panel opened on its close button while the stream loaded; the label takes the focus as it comes. */}
          <Field label="Label">
            <TextInput value={label} onChange={setLabel} ariaLabel="Label" autoFocus />
          </Field>
          <Field label={`Amount in ${long}`}>
            <TextInput value={formatMoney(entry.monthly_amount ?? entry.amount)} onChange={() => undefined} disabled ariaLabel={`Amount in ${long}`} />
          </Field>
          <Button label={<><span className="cf-plus">＋</span>{` Add one-time income for ${long}`}</>} variant="ghost" onClick={() => onSwitch?.({ kind: 'addIncome' })} />
          <ErrorLine error={error} />
          <div className="cf-panel-actions">
            <DeleteButton
              question={`Delete "${stream.label}"? This removes the income stream entirely.`}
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
              disabled={busy || !hasName(label)}
              onClick={() =>
                void run(async () => {
                  const name = nameToSave(label);
                  if (name === stream.label) return nothingSent;
                  await api.updateIncomeStream(streamId, { label: name });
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
