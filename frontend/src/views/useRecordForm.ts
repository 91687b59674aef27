// What every record form holds: its values with a patcher, and a submit that saves them only when the form's
// condition allows and every number field inside its NumberFields holds a text it can save (the same check
// disables its save button), through the one save.
import { useState, type FormEvent } from 'react';
import { useNumberFields } from '../components';
import { useSave, type SaveOptions } from './useSave';

export interface RecordFormOptions<V, T> extends SaveOptions<T> {
  // A check made on submit before anything is sent: its text goes to the form's error line.
  refusal?: (values: V) => string | null;
}

export function useRecordForm<V, T = void>(
  start: () => V,
  canSave: (values: V) => boolean,
  save: (values: V) => Promise<T>,
  { refusal, ...saveOptions }: RecordFormOptions<V, T> = {},
) {
  const [values, setValues] = useState<V>(start);
  const { busy, error, setError, run } = useSave<T>(saveOptions);
  const set = (patch: Partial<V>) => setValues((v) => ({ ...v, ...patch }));
  const numbers = useNumberFields();
  const savable = canSave(values) && numbers.ready;

  const submit = async (event?: FormEvent) => {
    event?.preventDefault();
    const refused = refusal?.(values) ?? null;
    if (refused) {
      setError(refused);
      return;
    }
    if (!savable) return;
    await run(() => save(values));
  };

  return { values, set, busy, error, canSave: savable, submit, numbers: numbers.report };
}
