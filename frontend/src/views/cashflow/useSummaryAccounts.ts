// The accounts the month's summary sums over: the user's pick, kept across visits, or the default ones; a card is
// never among them, and the last one stays picked.
import { useState } from 'react';
import type { Account } from '../../api';
import { readIdList, storageKeys, writeJson } from '../../state';
import { defaultSummaryAccounts, isCard } from './model';

export function useSummaryAccounts(accounts: readonly Account[]) {
  const [chosenIds, setChosenIds] = useState<string[]>(() => readIdList(storageKeys.cashflowSummaryAccounts, defaultSummaryAccounts(accounts)));
  const offered = accounts.filter((a) => !isCard(a));
  const stored = chosenIds.length > 0 ? chosenIds : defaultSummaryAccounts(accounts);
  const chosen = stored.map((id) => accounts.find((a) => String(a.id) === id)).filter((a): a is Account => a !== undefined && !isCard(a));

  const toggleAccount = (id: string) => {
    const has = stored.includes(id);
    if (has && stored.length === 1) return;
    const next = has ? stored.filter((x) => x !== id) : [...stored, id];
    setChosenIds(next);
    writeJson(storageKeys.cashflowSummaryAccounts, next);
  };

  return { offered, stored, chosen, toggleAccount };
}
