import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { Button, EmptyState, HelpBlock, ScrollFrame, Spinner } from '../../components';
import { currentMonth as currentMonthOf, formatLongMonth, formatMoney } from '../../format';
import { groupByBill, type ScheduleEntry } from '../../schedule';
import { useApp } from '../../state';
import { readFlag, readIdList, readJson, readMonthRange, readText, storageDefaults, storageKeys, writeFlag, writeJson, writeMonthRange } from '../../state/storage';
import type { ViewProps } from '../types';
import { AccountTiles } from './AccountTiles';
import { BalanceTable } from './BalanceTable';
import { columnAccounts, defaultColumnOrder, moveColumn, reconcileColumns, toggleColumn, visibleColumns, type Columns } from './balanceTable';
import { RANGES, currentSectionShown, panEnabled, panOffset, panZoom, shownSpan, tableMonths, tableWindow } from './chartWindow';
import { ColumnPicker } from './ColumnPicker';
import { ProjectionChart } from './ProjectionChart';
import { QuickUpdatePanel } from './QuickUpdatePanel';
import { NET_WORTH, defaultActiveSeries, pillSeries, reconcileActiveSeries, sameList, scenarioLine, seriesValues, shownSeries, toggleSeries, withoutNetWorth } from './series';
import { defaultStatusAccounts, toggleStatusAccount } from './tiles';
import type { DashAccount, DashBill, Milestone, MonthWindow, Projection } from './types';
import { PlanNotLoaded } from './PlanNotLoaded';
import { ProjectionFailure } from './ProjectionFailure';
import { reachedEndYear } from './endYear';
import { projectionMonthKeys, sliceOf } from './derived';
import { Welcome } from './Welcome';
import './dashboard.css';

const isTextList = (v: unknown): v is string[] => Array.isArray(v) && v.every((x) => typeof x === 'string');
const BURST_MS = 900;

// A stored id list, or null when the user has chosen nothing yet and the default follows the accounts.
const storedIds = (key: string): string[] | null => (readText(key) === null ? null : readIdList(key, []));

function initialSeries(accounts: readonly DashAccount[]): string[] {
  const stored = readJson<string[] | null>(storageKeys.dashboardActiveSeries, (v): v is string[] => isTextList(v), null);
  if (stored) return stored;
  const first = defaultActiveSeries(accounts);
  writeJson(storageKeys.dashboardActiveSeries, first);
  return first;
}

export function DashboardView({ navigateTo }: ViewProps) {
  const app = useApp();
  const { api, projecting, runProjection, refreshWorld, notify } = app;
  const accounts: readonly DashAccount[] = app.accounts;
  const bills: readonly DashBill[] = app.bills;
  const projection: Projection | null = app.projection;
  const today = new Date();
  const thisMonth = currentMonthOf(today);

  const [milestones, setMilestones] = useState<Milestone[]>([]);
  const [schedules, setSchedules] = useState<Map<number, ScheduleEntry[]>>(new Map());
  const [range, setRange] = useState(() => readMonthRange(storageKeys.dashboardChartRange, storageDefaults.dashboardChartRange));
  const [offset, setOffset] = useState(0);
  const [zoom, setZoom] = useState<MonthWindow | null>(null);
  const [slide, setSlide] = useState<'left' | 'right' | null>(null);
  const [chosenSeries, setChosenSeries] = useState(() => initialSeries(accounts));
  const [showNetWorth, setShowNetWorth] = useState(() => readFlag(storageKeys.dashboardShowNetWorth, storageDefaults.dashboardShowNetWorth));
  const [chosenTiles, setChosenTiles] = useState(() => storedIds(storageKeys.dashboardStatusAccounts));
  const [storedOrder, setStoredOrder] = useState(() => storedIds(storageKeys.dashboardTableColumns));
  const [storedHidden, setStoredHidden] = useState(() => storedIds(storageKeys.dashboardTableHiddenColumns));
  const [updating, setUpdating] = useState<DashAccount | null>(null);
  const [burstId, setBurstId] = useState<number | null>(null);
  const burstTimer = useRef<ReturnType<typeof setTimeout> | null>(null);

  // First show: a fresh projection and the milestones; the last projection stays on screen meanwhile. Sent from
  // a layout effect, before the first paint, so that the program runs them while the page paints.
  useLayoutEffect(() => {
    void runProjection({});
    let live = true;
    api.listMilestones().then(
      (list) => live && setMilestones(list.filter((m) => m.sandbox_session_id === null || m.sandbox_session_id === undefined)),
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, [api, runProjection]);

  useLayoutEffect(() => {
    let live = true;
    api.getAllBillSchedules().then(
      (list) => live && setSchedules(groupByBill(list)),
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, [api, app.bills]);

  useEffect(() => () => {
    if (burstTimer.current !== null) clearTimeout(burstTimer.current);
  }, []);

  // Series of deleted accounts leave the chart, and the stored choice with them.
  const active = useMemo(() => reconcileActiveSeries(chosenSeries, accounts), [chosenSeries, accounts]);
  useEffect(() => {
    if (!sameList(active, chosenSeries)) writeJson(storageKeys.dashboardActiveSeries, active);
  }, [active, chosenSeries]);

  const columns: Columns = useMemo(
    () => reconcileColumns({ order: storedOrder ?? defaultColumnOrder(accounts), hidden: storedHidden ?? [] }, accounts),
    [storedOrder, storedHidden, accounts],
  );
  useEffect(() => {
    if (storedOrder !== null && !sameList(columns.order, storedOrder)) writeJson(storageKeys.dashboardTableColumns, columns.order);
    if (storedHidden !== null && !sameList(columns.hidden, storedHidden)) writeJson(storageKeys.dashboardTableHiddenColumns, columns.hidden);
  }, [columns, storedOrder, storedHidden]);

  const setColumns = (next: Columns) => {
    setStoredOrder([...next.order]);
    setStoredHidden([...next.hidden]);
    writeJson(storageKeys.dashboardTableColumns, next.order);
    writeJson(storageKeys.dashboardTableHiddenColumns, next.hidden);
  };

  const months = projectionMonthKeys(projection);
  const allValues = useMemo(
    () => new Map([...active, NET_WORTH].map((id) => [id, seriesValues(projection, id, accounts)])),
    [active, projection, accounts],
  );

  const openMonth = useCallback((month: string) => navigateTo('cashflow', { month }), [navigateTo]);
  const zoomTo = useCallback((w: MonthWindow) => {
    setSlide(null);
    setZoom(w);
  }, []);

  if (app.bootFailed) return <PlanNotLoaded onRetry={app.retryBoot} />;
  if (accounts.length === 0 && !projecting) return <Welcome onStart={() => navigateTo('accounts')} />;

  const span = shownSpan(months, range, offset, zoom);
  const shownMonths = sliceOf(months, span.start, span.end);
  const series = shownSeries(active, allValues, accounts, span.start, span.end);
  const arrows = panEnabled(months, range, offset, zoom);
  const tableWin = tableWindow(months, range, offset, zoom);
  const visible = columnAccounts(visibleColumns(columns), accounts);
  const hidden = columnAccounts(columns.hidden, accounts);

  const chooseRange = (months: number | null) => {
    setRange(months);
    writeMonthRange(storageKeys.dashboardChartRange, months);
    setOffset(0);
    setZoom(null);
    setSlide(null);
  };
  const pan = (direction: -1 | 1) => {
    setSlide(direction < 0 ? 'left' : 'right');
    if (zoom) setZoom(panZoom(zoom, direction, months, range));
    else setOffset(panOffset(offset, direction, months.length, range));
  };
  const setSeries = (next: string[]) => {
    setChosenSeries(next);
    writeJson(storageKeys.dashboardActiveSeries, next);
  };
  const switchNetWorth = () => {
    const on = !showNetWorth;
    setShowNetWorth(on);
    writeFlag(storageKeys.dashboardShowNetWorth, on);
    if (!on) setSeries(withoutNetWorth(active));
  };
  const toggleTile = (id: string) => {
    const next = toggleStatusAccount(chosenTiles ?? defaultStatusAccounts(accounts), id, accounts);
    setChosenTiles(next);
    writeJson(storageKeys.dashboardStatusAccounts, next);
  };
  const saved = (account: DashAccount, total: number) => {
    notify(`${account.name} updated to ${formatMoney(total)}`);
    setUpdating(null);
    setBurstId(account.id);
    if (burstTimer.current !== null) clearTimeout(burstTimer.current);
    burstTimer.current = setTimeout(() => setBurstId(null), BURST_MS);
    void refreshWorld().catch(() => undefined);
  };

  return (
    <div className="view view-wide dashboard">
      <header className="dashboard-header">
        <div>
          <h1 className="view-title">Dashboard</h1>
          <div className="dashboard-scenario">{scenarioLine(projection)}</div>
        </div>
        <Button variant="secondary" icon="↺" label={projecting ? 'Running…' : 'Refresh'} disabled={projecting} onClick={() => void runProjection({})} />
      </header>

      <HelpBlock viewKey="dashboard">
        <p>
          The <strong>account tiles</strong> at the top show your real balances. Click any tile to update a balance — do this weekly to keep your
          forecast grounded in reality.
        </p>
        <p>
          The <strong>projection chart</strong> shows how your accounts trend over time based on your income, bills, and events. Use the range
          buttons to zoom out, or drag directly on the chart to zoom into any period. Click a point to jump to that month's Cash Flow detail.
        </p>
        <p>
          The <strong>Account balances table</strong> below the chart shows month-end closing balances. Click any row to open Cash Flow for that
          month. The table range follows the chart's 1Y / 2Y / 5Y / 10Y / All selector.
        </p>
      </HelpBlock>

      <AccountTiles
        accounts={accounts}
        bills={bills}
        schedules={schedules}
        projection={projection}
        chosen={chosenTiles ?? defaultStatusAccounts(accounts)}
        today={today}
        burstId={burstId}
        onToggle={toggleTile}
        onOpen={setUpdating}
      />

      <section className="card chart-card">
        <div className="chart-head">
          <h2 className="chart-title">Projection</h2>
          <div className="range-buttons">
            {RANGES.map((r) => (
              <button key={r.label} type="button" className={r.months === range ? 'range-button range-active' : 'range-button'} aria-pressed={r.months === range} onClick={() => chooseRange(r.months)}>
                {r.label}
              </button>
            ))}
            {projecting && <Spinner size="sm" />}
          </div>
        </div>
        <div className="pills">
          {pillSeries(accounts, showNetWorth, series.map((s) => s.id)).map((p) => {
            const on = p.active;
            return (
              <button
                key={p.id}
                type="button"
                className={on ? 'pill pill-active' : 'pill'}
                aria-pressed={on}
                style={on ? { color: p.color, borderColor: p.color } : undefined}
                onClick={() => setSeries(toggleSeries(active, p.id))}
              >
                <span className="pill-dot" style={{ background: p.color }} />
                {p.label}
              </button>
            );
          })}
        </div>
        {app.projectionError !== null ? (
          <ProjectionFailure error={app.projectionError} reachedYear={reachedEndYear(app.settings, today)} onOpenSettings={() => navigateTo('settings')} />
        ) : !projection && projecting ? (
          <div className="chart-loading">
            <Spinner size="lg" />
          </div>
        ) : (
          <ProjectionChart
            months={shownMonths}
            series={series}
            milestones={milestones}
            projectionMonths={projection?.months ?? {}}
            theme={document.documentElement.getAttribute('data-theme')}
            slide={slide}
            slideKey={`${offset}:${zoom?.start ?? ''}`}
            onZoom={zoomTo}
            onMonthClick={openMonth}
          />
        )}
        {shownMonths.length >= 2 && app.projectionError === null && (
          <div className="chart-foot">
            <span className="chart-range-text">
              {formatLongMonth(shownMonths[0])} – {formatLongMonth(shownMonths[shownMonths.length - 1])}
            </span>
            {zoom && <Button variant="ghost" size="sm" label="× Reset zoom" onClick={() => setZoom(null)} />}
            {range !== null && (
              <span className="pan-arrows">
                <button type="button" className="icon-button" aria-label="Earlier" disabled={!arrows.left} onClick={() => pan(-1)}>
                  ‹
                </button>
                <button type="button" className="icon-button" aria-label="Later" disabled={!arrows.right} onClick={() => pan(1)}>
                  ›
                </button>
              </span>
            )}
            <span className="chart-hint">Click month to open Cash Flow · drag to zoom</span>
          </div>
        )}
      </section>

      <section className="balances">
        <div className="section-header">
          <h2 className="section-title">Account balances</h2>
          {accounts.length > 0 && (
            <div className="section-action table-controls">
              <ColumnPicker visible={visible} hidden={hidden} onMove={(from, to) => setColumns(moveColumn(columns, from, to))} onToggle={(id) => setColumns(toggleColumn(columns, id))} />
              <button type="button" className="net-worth-switch" title={showNetWorth ? 'Hide net worth' : 'Show net worth'} onClick={switchNetWorth}>
                {showNetWorth ? '− Net worth' : '+ Net worth'}
              </button>
            </div>
          )}
        </div>
        {accounts.length === 0 ? (
          <EmptyState icon="🌱" title="Your garden is waiting" description="Add your first account to start tending to your finances." />
        ) : (
          <div className="card table-card">
            <ScrollFrame label="Balance forecast">
              <BalanceTable
                accounts={accounts}
                columns={visible}
                bills={bills}
                months={projection?.months ?? {}}
                forecastMonths={tableMonths(months, thisMonth, range, tableWin)}
                currentMonth={thisMonth}
                showCurrent={currentSectionShown(tableWin, thisMonth)}
                showNetWorth={showNetWorth}
                onOpenMonth={openMonth}
              />
            </ScrollFrame>
            <p className="table-footnote">
              Checking &amp; savings columns show month-end closing balances. Pay-in-full credit card columns show the{' '}
              <strong>payment due that month</strong> — update your balance after each statement closes to keep projections accurate.
            </p>
          </div>
        )}
      </section>

      {updating && (
        <QuickUpdatePanel
          account={updating}
          api={api}
          onClose={() => setUpdating(null)}
          onSaved={(total) => saved(updating, total)}
          onFailed={(message) => notify(`Update failed: ${message}`, 'error')}
        />
      )}
    </div>
  );
}
