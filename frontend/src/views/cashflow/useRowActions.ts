// What each checklist row is given: its facts for the month and the work its box and buttons start.
import { errorText, type ListedScheduleEntry } from '../../api';
import { governingEntry } from '../../schedule';
import { useApp } from '../../state';
import type { PanelState } from './panels';
import type { RowProps } from './Row';
import { eventTypeOf, isComputedCardBill, openAction, panelOf, type EventType, type MonthClass, type MonthEntry, type RowItem, type RowKind } from './model';

interface RowContext {
  month: string;
  cls: MonthClass;
  togglable: boolean;
  schedules: Map<number, ListedScheduleEntry[]>;
  setPanel: (panel: PanelState) => void;
  reload: (silent: boolean) => Promise<void>;
  afterChange: (toast?: string) => void;
  refreshQuietly: () => void;
}

export function useRowActions({ month, cls, togglable, schedules, setPanel, reload, afterChange, refreshQuietly }: RowContext) {
  const { api, accounts, settings, notify } = useApp();

  const toggle = async (type: EventType, entry: MonthEntry) => {
    try {
      if (entry.completed) await api.markIncomplete(type, entry.id, month);
      else await api.markComplete(type, entry.id, month);
      refreshQuietly();
    } catch {
      notify('Failed to update — please try again', 'error');
    }
  };

  const deleteOneTime = async (kind: RowKind, entry: MonthEntry) => {
    try {
      await (kind === 'oneTimeIncome' ? api.deleteOneTimeIncome(entry.id) : api.deleteOneTimeExpense(entry.id));
      afterChange('Deleted');
    } catch (e) {
      notify(errorText(e), 'error');
    }
  };

  const toggleLock = async (entry: MonthEntry) => {
    try {
      await api.toggleBillLock(entry.id);
    } catch (e) {
      notify(errorText(e), 'error');
    }
    void reload(false);
  };

  return (item: RowItem): RowProps => ({
    kind: item.kind,
    entry: item.entry,
    cls,
    togglable,
    accounts,
    defaultAccountId: settings?.default_account_id,
    computed: item.kind === 'bill' && isComputedCardBill(item.entry, accounts),
    governing: item.kind === 'bill' ? governingEntry(schedules.get(item.entry.id), month) : null,
    onToggle: () => toggle(eventTypeOf(item.kind), item.entry),
    openAction: openAction(item, cls),
    onOpen: () => setPanel(panelOf(item, cls)),
    onDelete: () => deleteOneTime(item.kind, item.entry),
    onLock: () => toggleLock(item.entry),
    onPay: () => {
      if (item.kind === 'bill') setPanel({ kind: 'pay', entry: item.entry });
    },
  });
}
