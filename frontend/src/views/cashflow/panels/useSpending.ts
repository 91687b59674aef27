// An envelope bill's spending this month as state: the entries logged, the entry being typed, and adding and
// removing entries with the flower burst that greets a new one.
import { useCallback, useEffect, useRef, useState } from 'react';
import { readNumber } from '../../../format';
import { useApp } from '../../../state';
import { errorText, type MonthBill, type SpendingEntry } from '../../../api';
import { spendingFigures } from '../model';

export function useSpending(entry: MonthBill, month: string, onReload: () => void) {
  const { api, notify } = useApp();
  const id = entry.id;
  const [list, setList] = useState<SpendingEntry[]>([]);
  const [amount, setAmount] = useState('');
  const [note, setNote] = useState('');
  const [saving, setSaving] = useState(false);
  const [burst, setBurst] = useState(false);
  const burstTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const figures = spendingFigures(entry, list);

  const reread = useCallback(async () => {
    try {
      setList(await api.listSpending(id, month));
    } catch {
      setList([]);
    }
  }, [api, id, month]);
  useEffect(() => {
    let live = true;
    api.listSpending(id, month).then(
      (entries) => live && setList(entries),
      () => live && setList([]),
    );
    return () => {
      live = false;
      if (burstTimer.current) clearTimeout(burstTimer.current);
    };
  }, [api, id, month]);

  const add = async () => {
    const value = readNumber(amount);
    if (!(value > 0) || saving) return;
    setSaving(true);
    try {
      await api.createSpending(id, { month, amount: value, label: note.trim() === '' ? null : note.trim() });
      await reread();
      setAmount('');
      setNote('');
      setBurst(true);
      if (burstTimer.current) clearTimeout(burstTimer.current);
      burstTimer.current = setTimeout(() => setBurst(false), 900);
      onReload();
    } catch (e) {
      notify(`Could not save entry — ${errorText(e)}`, 'error');
    } finally {
      setSaving(false);
    }
  };

  const remove = async (entryId: SpendingEntry['id']) => {
    try {
      await api.deleteSpending(id, entryId);
    } catch (err) {
      notify(errorText(err), 'error');
    }
    await reread();
    onReload();
  };

  return { list, amount, setAmount, note, setNote, saving, burst, figures, add, remove };
}
