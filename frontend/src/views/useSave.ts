// The one save of every form: busy while the command runs; a refusal keeps the command's message in the form
// (or hands it to `onError`) and re-enables it; a success takes the path the form names.
import { useState } from 'react';
import { errorText } from '../api';

export interface SaveOptions<T> {
  // What a success does with the work's answer: close the panel, show the toast, reload the lists.
  onSuccess?: (result: T) => void;
  // A failure's text goes here instead of the form's own error line.
  onError?: (message: string) => void;
  // The form stays busy after a success: its panel is about to close.
  staysBusy?: boolean;
}

export function useSave<T = void>({ onSuccess, onError, staysBusy = false }: SaveOptions<T> = {}) {
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const run = async (work: () => Promise<T>): Promise<void> => {
    setBusy(true);
    setError(null);
    let result: T;
    try {
      result = await work();
    } catch (e) {
      if (onError) onError(errorText(e));
      else setError(errorText(e));
      setBusy(false);
      return;
    }
    if (!staysBusy) setBusy(false);
    onSuccess?.(result);
  };
  return { busy, error, setError, run };
}
