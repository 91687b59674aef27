// The month checklist: what is due in one month, its settling, and the month's summary.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { Button, EmptyState, Spinner } from '../../components';
import { LONG_MONTHS, currentMonth, formatLongMonth } from '../../format';
import { governingEntry, groupByBill } from '../../schedule';
import { errorText, type EventType, type ListedScheduleEntry, type ThisMonthDocument } from '../../api';
import { readSort, storageDefaults, storageKeys, writeJson, type SortState } from '../../state';
import { useApp } from '../../state';
import type { ViewProps } from '../types';
import { Row } from './Row';
import { SummaryCard } from './SummaryCard';
import { AddPanel, BillPanel, IncomeStreamPanel, OneTimePanel, PayPanel, SpendingPanel, type PanelState } from './panels';
import {
  canToggle,
  endYear,
  entriesOf,
  isComputedCardBill,
  isFuture,
  monthClass,
  nextSort,
  orderBills,
  projectionMonth,
  sectionCount,
  showsUnlockBanner,
  sortEntries,
  statusLine,
  stepMonth,
  entryCount,
  monthOfPicker,
  monthParam,
  pickerParts,
  pickerYears,
  eventTypeOf,
  incomeRows,
  oneTimeRows,
  transferRows,
  billRows,
  panelOf,
  openName,
  sortName,
  type MonthEntry,
  type RowItem,
  type RowKind,
} from './model';
import { signedMoney } from '../../format';
import './cashflow.css';

type Load = { state: 'loading' } | { state: 'failed' } | { state: 'ready'; month: string; doc: ThisMonthDocument; schedules: ListedScheduleEntry[] };

export function CashFlowView({ params }: ViewProps) {
  const app = useApp();
  const { api, accounts, settings, projection, refreshWorld, notify } = app;
  const today = currentMonth();
  const [month, setMonth] = useState<string>(() => monthParam(params) ?? today);
  const [unlocked, setUnlocked] = useState(false);
  const [load, setLoad] = useState<Load>({ state: 'loading' });
  const [sort, setSort] = useState<SortState>(() => readSort(storageKeys.cashflowSort, storageDefaults.cashflowSort));
  const [oneTimeOnly, setOneTimeOnly] = useState(false);
  const [panel, setPanel] = useState<PanelState | null>(null);
  const loadId = useRef(0);

  const cls = monthClass(month, today);
  const lastYear = endYear(settings, today);
  const long = formatLongMonth(month);

  const reload = useCallback(
    async (silent: boolean) => {
      const id = ++loadId.current;
      if (!silent) setLoad({ state: 'loading' });
      let doc: ThisMonthDocument;
      try {
        doc = await api.getThisMonth(month);
      } catch {
        if (id === loadId.current && !silent) setLoad({ state: 'failed' });
        return;
      }
      // Without the schedules the checklist still shows, only without its provenance chips.
      const schedules: ListedScheduleEntry[] = await api.getAllBillSchedules().catch(() => []);
      if (id === loadId.current) setLoad({ state: 'ready', month, doc, schedules });
    },
    [api, month],
  );

  useEffect(() => {
    void reload(false);
  }, [reload]);

  const goTo = (next: string) => {
    if (next === month) return;
    setUnlocked(false);
    setPanel(null);
    setMonth(next);
  };

  const changeSort = (key: 'label' | 'amount') => {
    const next = nextSort(sort, key);
    setSort(next);
    writeJson(storageKeys.cashflowSort, next);
  };

  const afterChange = (toast?: string) => {
    setPanel(null);
    void reload(false);
    void refreshWorld().catch(() => undefined);
    if (toast) notify(toast);
  };

  const pm = useMemo(() => projectionMonth(projection, month), [projection, month]);
  const entries = useMemo(
    () => (load.state === 'ready' ? entriesOf(load.doc, accounts, pm, isFuture(cls)) : null),
    [load, accounts, pm, cls],
  );
  const scheduleGroups = useMemo(() => (load.state === 'ready' ? groupByBill(load.schedules) : new Map<number, ListedScheduleEntry[]>()), [load]);

  const years = pickerYears(lastYear);
  const { year, monthIndex } = pickerParts(month);

  const toggle = async (type: EventType, entry: MonthEntry) => {
    try {
      if (entry.completed) await api.markIncomplete(type, entry.id, month);
      else await api.markComplete(type, entry.id, month);
      void reload(true);
      void refreshWorld().catch(() => undefined);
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

  const header = (
    <header className="cf-header">
      <h1 className="view-title">Cash Flow</h1>
      <div className="cf-controls">
        <div className="cf-picker">
          <select aria-label="Month" value={monthIndex} onChange={(e) => goTo(monthOfPicker(year, Number(e.target.value)))}>
            {LONG_MONTHS.map((name, i) => (
              <option key={name} value={i}>
                {name}
              </option>
            ))}
          </select>
          <span className="cf-steps">
            <button type="button" aria-label="Previous month" onClick={() => goTo(stepMonth(month, -1, lastYear))}>
              ▲
            </button>
            <button type="button" aria-label="Next month" onClick={() => goTo(stepMonth(month, 1, lastYear))}>
              ▼
            </button>
          </span>
          <select aria-label="Year" value={year} onChange={(e) => goTo(monthOfPicker(Number(e.target.value), monthIndex))}>
            {years.map((y) => (
              <option key={y} value={y}>
                {y}
              </option>
            ))}
          </select>
          <span className="cf-steps">
            <button type="button" aria-label="Previous year" onClick={() => goTo(stepMonth(month, -12, lastYear))}>
              ▲
            </button>
            <button type="button" aria-label="Next year" onClick={() => goTo(stepMonth(month, 12, lastYear))}>
              ▼
            </button>
          </span>
          <Button label="Today" size="sm" variant="ghost" onClick={() => goTo(today)} />
        </div>
        <div className="cf-sort">
          {(['label', 'amount'] as const).map((key) => (
            <button
              type="button"
              key={key}
              className={`cf-sort-button${sort.key === key ? ' active' : ''}`}
              title={key === 'label' ? 'Sort by name' : 'Sort by amount'}
              aria-label={sortName(key, sort)}
              aria-pressed={sort.key === key}
              onClick={() => changeSort(key)}
            >
              {key === 'label' ? 'A-Z' : '$'}
              {sort.key === key ? (sort.dir === 'asc' ? '↑' : '↓') : ''}
            </button>
          ))}
        </div>
        <Button label={oneTimeOnly ? 'All events' : 'One-time only'} size="sm" variant="ghost" onClick={() => setOneTimeOnly(!oneTimeOnly)} />
      </div>
    </header>
  );

  if (load.state === 'loading' || (load.state === 'ready' && load.month !== month))
    return (
      <div className="view view-wide cashflow" data-month={month}>
        {header}
        <div className="cf-loading">
          <Spinner />
        </div>
      </div>
    );
  if (load.state === 'failed' || entries === null)
    return (
      <div className="view view-wide cashflow" data-month={month}>
        {header}
        <EmptyState
          icon="◇"
          title="No data for this period"
          description="This month is outside the projection range."
          action={<Button label="Return to current month" onClick={() => goTo(today)} />}
        />
      </div>
    );

  const status = statusLine(entries, cls);
  const togglable = canToggle(cls, unlocked);
  const total = entryCount(entries);

  const rowProps = (item: RowItem) => ({
    kind: item.kind,
    entry: item.entry,
    cls,
    togglable,
    accounts,
    computed: item.kind === 'bill' && isComputedCardBill(item.entry, accounts),
    governing: item.kind === 'bill' ? governingEntry(scheduleGroups.get(item.entry.id), month) : null,
    onToggle: () => toggle(eventTypeOf(item.kind), item.entry),
    openName: openName(item, cls),
    onOpen: () => setPanel(panelOf(item, cls)),
    onDelete: () => deleteOneTime(item.kind, item.entry),
    onLock: async () => {
      try {
        await api.toggleBillLock(item.entry.id);
      } catch (e) {
        notify(errorText(e), 'error');
      }
      void reload(false);
    },
    onPay: () => {
      if (item.kind === 'bill') setPanel({ kind: 'pay', entry: item.entry });
    },
  });

  const section = (title: string, kind: RowKind, list: RowItem[], add?: { tooltip: string; name: string; wide: string; open: () => void }) => {
    if (list.length === 0 && !add) return null;
    const count = sectionCount(list.map((item) => item.entry), cls);
    return (
      <section className="cf-section" key={title} data-section={kind}>
        <div className="cf-section-header">
          <h2>{title}</h2>
          {count && <span className="cf-section-count">{count}</span>}
          {add && (
            <button type="button" className="cf-add-small" title={add.tooltip} aria-label={add.name} onClick={add.open}>
              <span className="cf-plus">＋</span>
            </button>
          )}
        </div>
        {list.length === 0 && add ? (
          <button type="button" className="cf-add-wide" onClick={add.open}>
            <span className="cf-plus">＋</span> {add.wide}
          </button>
        ) : (
          <ul className="cf-rows">
            {list.map((item, i) => (
              <Row key={`${kind}-${String(item.entry.id)}-${i}`} {...rowProps(item)} />
            ))}
          </ul>
        )}
      </section>
    );
  };

  const panelProps = { month, cls, onClose: () => setPanel(null), onDone: afterChange };
  const computed = panel !== null && 'entry' in panel && isComputedCardBill(panel.entry, accounts);

  return (
    <div className="view view-wide cashflow" data-month={month} data-loaded={month}>
      {header}
      <div className={`cf-status cf-status-${status.kind}`}>
        {status.kind === 'empty' && 'No events scheduled this month.'}
        {status.kind === 'settled' && 'All events settled ✓'}
        {status.kind === 'pending' && (
          <>
            {`${status.settled} of ${status.total} settled`}
            <span className="cf-status-sums">
              <span className="positive">{signedMoney('+', status.income)}</span>
              {' · '}
              <span className="negative">{signedMoney('−', status.outgo)}</span>
              {' pending'}
            </span>
          </>
        )}
        {status.kind === 'forecast' && `🌸 Forecast for ${long} — click any event to edit`}
        {status.kind === 'history' && `◷ Historical record for ${long}`}
      </div>
      {showsUnlockBanner(cls) && (
        <div className="cf-banner">
          {unlocked ? (
            <>
              <span>{`Completions unlocked for ${long} — checkboxes are active.`}</span>
              <Button label="Lock" size="sm" onClick={() => setUnlocked(false)} />
            </>
          ) : (
            <>
              <span>Checkboxes are locked for months beyond next month.</span>
              <Button label={`Unlock completions for ${long}`} size="sm" onClick={() => setUnlocked(true)} />
            </>
          )}
        </div>
      )}
      <div className="cf-body">
        <div className="cf-checklist">
          {total === 0 ? (
            <EmptyState
              icon="◇"
              title={`Nothing scheduled for ${long}`}
              description={cls === 'current' ? 'Add income streams, bills, or one-time events to see them here.' : 'No events are scheduled for this month.'}
              action={cls === 'current' ? undefined : <Button label="Return to current month" onClick={() => goTo(today)} />}
            />
          ) : (
            <>
              {!oneTimeOnly && section('Income', 'income', incomeRows(sortEntries(entries.income, sort)))}
              {section('One-time income', 'oneTimeIncome', oneTimeRows('oneTimeIncome', sortEntries(entries.oneTimeIncome, sort)), {
                tooltip: 'Add one-time event',
                name: 'Add one-time income',
                wide: 'Add a one-time income event',
                open: () => setPanel({ kind: 'addIncome' }),
              })}
              {section('One-time expenses', 'oneTimeExpense', oneTimeRows('oneTimeExpense', sortEntries(entries.oneTimeExpenses, sort)), {
                tooltip: 'Add one-time event',
                name: 'Add one-time expense',
                wide: 'Add a one-time expense',
                open: () => setPanel({ kind: 'addExpense' }),
              })}
              {!oneTimeOnly &&
                section('Transfers', 'transfer', transferRows(sortEntries(entries.transfers, sort)), {
                  tooltip: 'Add transfer',
                  name: 'Add transfer',
                  wide: 'Add a transfer',
                  open: () => setPanel({ kind: 'addTransfer' }),
                })}
              {!oneTimeOnly && section('Bills', 'bill', billRows(orderBills(entries.bills, sort)))}
            </>
          )}
        </div>
        <SummaryCard entries={entries} cls={cls} month={month} />
      </div>
      {panel?.kind === 'bill' && <BillPanel {...panelProps} entry={panel.entry} computed={computed} />}
      {panel?.kind === 'income' && <IncomeStreamPanel {...panelProps} entry={panel.entry} computed={computed} onSwitch={setPanel} />}
      {(panel?.kind === 'oneTimeIncome' || panel?.kind === 'oneTimeExpense') && (
        <OneTimePanel {...panelProps} entry={panel.entry} computed={computed} kind={panel.kind} />
      )}
      {panel?.kind === 'transfer' && <OneTimePanel {...panelProps} entry={panel.entry} computed={computed} kind={panel.kind} />}
      {panel?.kind === 'pay' && <PayPanel {...panelProps} entry={panel.entry} computed={computed} />}
      {panel?.kind === 'spending' && (
        <SpendingPanel
          entry={panel.entry}
          month={month}
          onClose={() => setPanel(null)}
          onReload={() => {
            void reload(true);
            void refreshWorld().catch(() => undefined);
          }}
        />
      )}
      {panel && (panel.kind === 'addIncome' || panel.kind === 'addExpense' || panel.kind === 'addTransfer') && (
        <AddPanel kind={panel.kind} month={month} onClose={() => setPanel(null)} onDone={afterChange} />
      )}
    </div>
  );
}
