// The quick balance update's state: the typed balance, a card's pending charges, a pay-in-full card's statement
// window as stored and as edited, and the save of them all.
import { useEffect, useRef, useState } from 'react';
import { emptyStatementForm, formFromWindow, sameStatement, statementBody, type StatementForm } from '../../schedule';
import { useNumberFields } from '../../components';
import { errorText } from '../../api';
import { isCreditCard, isPayInFullCard } from './accounts';
import { prefillBalance, updateTotal, type PendingCharge } from './quickUpdate';
import type { QuickUpdatePanelProps } from './QuickUpdatePanel';

export function useQuickUpdate({ account, api, onSaved, onFailed }: QuickUpdatePanelProps) {
  const card = isCreditCard(account);
  const payInFull = isPayInFullCard(account);
  const [balanceText, setBalanceText] = useState(() => prefillBalance(account));
  const [pending, setPending] = useState<PendingCharge[]>([]);
  const [form, setForm] = useState<StatementForm>(emptyStatementForm);
  const [loaded, setLoaded] = useState<StatementForm>(emptyStatementForm);
  const typed = useRef(false);
  const [saving, setSaving] = useState(false);

  useEffect(() => {
    if (!payInFull) return;
    let live = true;
    api.getStatementWindow(account.id).then(
      (answer) => {
        if (!live) return;
        const window = formFromWindow(answer);
        setLoaded(window);
        // What the user has typed meanwhile stays.
        if (!typed.current) setForm(window);
      },
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, [api, account.id, payInFull]);

  const total = updateTotal(account, balanceText, pending);
  const showEditor = payInFull && total > 0;
  // Every typed amount is blank or one number, so the total is what the fields say.
  const numbers = useNumberFields();
  const ready = numbers.ready;

  const save = async () => {
    if (saving || !ready) return;
    setSaving(true);
    try {
      await api.updateBalance(account.id, { current_balance: total });
      if (showEditor && !sameStatement(form, loaded)) await api.setStatementWindow(account.id, statementBody(form));
      onSaved(total);
    } catch (error) {
      onFailed(errorText(error));
      setSaving(false);
    }
  };

  const editForm = (next: StatementForm) => {
    typed.current = true;
    setForm(next);
  };

  return { card, balanceText, setBalanceText, pending, setPending, form, editForm, total, showEditor, ready, numbers: numbers.report, saving, save };
}
