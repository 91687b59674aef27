// A form's save: busy while the command runs; a refusal shows its message and re-enables the button.
import { useState } from 'react';

const errorText = (error: unknown) => (error instanceof Error ? error.message : String(error));

export function useFormSave<A extends unknown[]>(save: (...args: A) => Promise<unknown>, onSaved: () => void) {
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const submit = async (...args: A) => {
    setSaving(true);
    setError(null);
    try {
      await save(...args);
    } catch (e) {
      setError(errorText(e));
      setSaving(false);
      return;
    }
    setSaving(false);
    onSaved();
  };
  return { saving, error, submit };
}
