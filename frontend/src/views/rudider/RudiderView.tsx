// The what-if workshop: sandboxes laid over the live plan, their changes, and a chart comparing the net worth
// of the live plan with every sandbox.
import { useCallback, useEffect, useMemo, useReducer, useRef, type KeyboardEvent } from 'react';
import { Button, ClampedName, ConfirmDialog, HelpBlock, Spinner, useLatest } from '../../components';
import { errorText, type Sandbox } from '../../api';
import { readMonthRange, storageDefaults, storageKeys, useApp, writeMonthRange } from '../../state';
import type { ViewProps } from '../types';
import { CompareChart } from './CompareChart';
import {
  chartRanges,
  copyColor,
  createdToast,
  deleteQuestion,
  drawnSandboxColor,
  largestOffset,
  netWorthSeries,
  newSandboxColor,
  sandboxColor,
  shownMilestones,
  uncolouredTitle,
} from './rudiderModel';
import { afterNextPaint, comparisonOrder, runComparison } from './rudiderCompare';
import { initialRudiderState, rudiderReducer } from './rudiderState';
import { SandboxEditor } from './SandboxEditor';
import './rudider.css';

export function RudiderView(_props: ViewProps) {
  const { api, accounts, notify, projection } = useApp();
  const [state, dispatch] = useReducer(rudiderReducer, null, () =>
    initialRudiderState(readMonthRange(storageKeys.rudiderChartRange, storageDefaults.rudiderChartRange)),
  );
  const { sandboxes, selected, loading, liveStreams, liveBills, milestones, newName, renameText, copyText, confirmDelete, busy, range, offset, live, series, comparing } =
    state;
  const renameSaving = useRef(false);
  // The number of the last comparison started; leaving the view counts one more, so none is wanted then.
  const comparisons = useRef({ last: 0 });
  // The live plan's projection the app last had: its line is drawn until the comparison's own answer comes.
  const appProjection = useLatest(projection);

  const loadLists = useCallback(async (): Promise<Sandbox[]> => {
    const [list, liveStreams, liveBills] = await Promise.all([api.listSandboxes(), api.listAllIncomeStreams(), api.listBills()]);
    dispatch({ type: 'listsLoaded', sandboxes: list, liveStreams, liveBills });
    return list;
  }, [api]);

  // Each line is drawn as its answer comes; only the last comparison started draws. The first failure of a
  // comparison is told; a sandbox whose answer failed has no line.
  const compare = useCallback(
    async (list: Sandbox[], selectedId: number | null) => {
      if (list.length === 0) return;
      const comparison = ++comparisons.current.last;
      const held = appProjection.current;
      dispatch({ type: 'compareStarted', comparison, sandboxes: list, live: held ? netWorthSeries(held) : null });
      let told = false;
      try {
        // The list and the live line known so far are drawn before the program is kept busy.
        await afterNextPaint();
        await runComparison(comparisonOrder(list.map((s) => s.id), selectedId), {
          project: (plan) => api.runProjection(plan === null ? {} : { sandbox_id: plan }),
          wanted: () => comparisons.current.last === comparison,
          line: (plan, points) => dispatch({ type: 'lineCompared', comparison, plan, points }),
          failed: (plan, error) => {
            if (plan !== null) dispatch({ type: 'lineCompared', comparison, plan, points: [] });
            if (!told) notify(`Projection failed: ${errorText(error)}`, 'error');
            told = true;
          },
        });
      } finally {
        dispatch({ type: 'compareEnded' });
      }
    },
    [api, notify, appProjection],
  );

  useEffect(() => {
    let gone = false;
    const counted = comparisons.current;
    loadLists()
      .then((list) => {
        if (gone) return;
        dispatch({ type: 'firstLoadDone', sandboxes: list });
        void compare(list, list[0]?.id ?? null);
      })
      .catch((error) => {
        if (gone) return;
        dispatch({ type: 'firstLoadFailed' });
        notify(errorText(error), 'error');
      });
    api.listMilestones().then(
      (list) => !gone && dispatch({ type: 'milestonesLoaded', milestones: list }),
      () => {},
    );
    return () => {
      gone = true;
      counted.last++;
    };
  }, [api, loadLists, compare, notify]);

  // After a change: reload, compare again (not awaited), and take the selected sandbox's fresh record.
  const reload = async (selectId: number | null = selected?.id ?? null, fallback?: Sandbox) => {
    const list = await loadLists();
    const chosen = list.find((s) => s.id === selectId) ?? fallback ?? null;
    void compare(list, chosen?.id ?? null);
    dispatch({ type: 'select', sandbox: chosen });
    return list;
  };
  const afterChange = () => reload().catch((error) => notify(errorText(error), 'error'));

  // A failed action shows its message and leaves the button usable.
  const attempt = async (work: () => Promise<void>) => {
    dispatch({ type: 'busy', busy: true });
    try {
      await work();
    } catch (error) {
      notify(errorText(error), 'error');
    } finally {
      dispatch({ type: 'busy', busy: false });
    }
  };

  const create = () => {
    const label = (newName ?? '').trim();
    if (!label) return;
    void attempt(async () => {
      const made = await api.createSandbox({ label, color: newSandboxColor(sandboxes) });
      dispatch({ type: 'newName', text: null });
      await reload(made.id, made);
    });
  };

  const saveRename = () => {
    const label = (renameText ?? '').trim();
    if (!label || !selected || renameSaving.current) return;
    renameSaving.current = true;
    void attempt(async () => {
      try {
        await api.updateSandbox(selected.id, { label });
        dispatch({ type: 'renameText', text: null });
        await reload();
      } finally {
        renameSaving.current = false;
      }
    });
  };
  const renameKey = (e: KeyboardEvent<HTMLInputElement>) => {
    if (e.key === 'Enter') saveRename();
    if (e.key === 'Escape') dispatch({ type: 'renameText', text: null });
  };

  const duplicate = () => {
    const label = (copyText ?? '').trim();
    if (!label || !selected) return;
    void attempt(async () => {
      const made = await api.duplicateSandbox(selected.id, { label, color: copyColor(sandboxes) });
      dispatch({ type: 'copyText', text: null });
      await reload(made.id, made);
      notify(createdToast(label));
    });
  };

  const remove = async () => {
    if (!selected) return;
    dispatch({ type: 'confirmDelete', open: false });
    try {
      await api.deleteSandbox(selected.id);
    } catch (error) {
      notify(`Delete failed — ${errorText(error)}`, 'error');
      return;
    }
    dispatch({ type: 'deleted' });
    try {
      const list = await loadLists();
      if (list.length > 0) {
        dispatch({ type: 'select', sandbox: list[0] });
        void compare(list, list[0].id);
      }
    } catch (error) {
      notify(errorText(error), 'error');
    }
  };

  const chooseRange = (months: number | null) => {
    dispatch({ type: 'range', months });
    writeMonthRange(storageKeys.rudiderChartRange, months);
  };

  // The theme is chosen in Settings, another view: it holds while this one is shown.
  const theme = document.documentElement.getAttribute('data-theme');
  const drawnSeries = useMemo(() => series.map((s) => ({ ...s, color: drawnSandboxColor(s.color, theme) })), [series, theme]);
  const livePoints = live?.length ?? 0;
  const openCopy = (sandbox: Sandbox) => dispatch({ type: 'startCopy', sandbox });

  return (
    <div className="view rudider-view">
      <h1 className="view-title rudider-title">Rudider</h1>
      <p className="rudider-intro">
        Model your financial future — retirement, career changes, major life events. Each scenario is a what-if: nothing
        here changes your real forecast.
      </p>
      {loading && <Spinner />}

      <HelpBlock viewKey="rudider">
        <p>
          <strong>Rudider</strong> lets you build "what if" scenarios without touching your live forecast. Create a scenario,
          model changes like stopping income, adding a pension, or new expenses, then compare the chart lines side by side.
        </p>
        <p>
          <strong>Stop income</strong> — model retirement or a career change by cutting off a salary at a specific month.
        </p>
        <p>
          <strong>Add new income</strong> — layer in Social Security, a pension, or part-time work with its own COLA rate.
        </p>
        <p>
          <strong>Stop expenses</strong> / <strong>Add new expenses</strong> work the same way for the bills side.
        </p>
        <p>
          Use the <strong>Compare Plans</strong> chart to toggle scenarios on and off. When you've found the future you want,
          make those few changes yourself on the Income, Bills and Events pages, and your Dashboard will follow.
        </p>
      </HelpBlock>

      <section className="card rudider-chart-card">
        <header className="rudider-chart-header">
          <h2 className="rudider-chart-title">Compare Plans</h2>
          {comparing > 0 && <Spinner size="sm" />}
          <div className="rudider-ranges">
            {chartRanges.map((r) => (
              <button
                key={r.label}
                type="button"
                className={r.months === range ? 'range-button range-active' : 'range-button'}
                aria-pressed={r.months === range}
                onClick={() => chooseRange(r.months)}
              >
                {r.label}
              </button>
            ))}
          </div>
        </header>
        <CompareChart
          live={live}
          sandboxes={drawnSeries}
          projecting={comparing > 0}
          range={range}
          offset={offset}
          milestones={shownMilestones(milestones, selected?.id ?? null)}
          onPanLeft={() => dispatch({ type: 'panLeft' })}
          onPanRight={() => dispatch({ type: 'panRight' })}
          leftDisabled={offset <= 0}
          rightDisabled={offset >= largestOffset(livePoints, range)}
          showPan={range !== null}
        />
      </section>

      {selected && (
        <section className="rudider-title-bar">
          {renameText === null ? (
            <>
              <h2 className="rudider-sandbox-title" style={{ color: drawnSandboxColor(selected.color || uncolouredTitle, theme) }}>
                {selected.label}
              </h2>
              <button
                type="button"
                className="rudider-icon"
                title="Rename scenario"
                aria-label={`Rename ${selected.label}`}
                onClick={() => dispatch({ type: 'startRename' })}
              >
                ✎
              </button>
              <span className="rudider-title-actions">
                <Button label="Duplicate" variant="secondary" size="sm" onClick={() => openCopy(selected)} />
                <Button label="Delete" variant="danger" size="sm" onClick={() => dispatch({ type: 'confirmDelete', open: true })} />
              </span>
            </>
          ) : (
            <span className="rudider-rename">
              <input
                className="input"
                aria-label="Scenario name"
                value={renameText}
                autoFocus
                onChange={(e) => dispatch({ type: 'renameText', text: e.target.value })}
                onKeyDown={renameKey}
                onBlur={saveRename}
              />
              <Button label="Save" size="sm" disabled={busy} onClick={saveRename} />
              {/* Pressed without taking focus, so the field's blur does not save first. */}
              <span onMouseDown={(e) => e.preventDefault()}>
                <Button label="Cancel" variant="ghost" size="sm" onClick={() => dispatch({ type: 'renameText', text: null })} />
              </span>
            </span>
          )}
        </section>
      )}
      {selected && copyText !== null && (
        <div className="rudider-copy-form">
          <label className="rudider-copy-label">
            New name:
            <input className="input" value={copyText} autoFocus onChange={(e) => dispatch({ type: 'copyText', text: e.target.value })} />
          </label>
          <Button label="Create copy" size="sm" disabled={busy || copyText.trim() === ''} onClick={duplicate} />
          <Button label="Cancel" variant="ghost" size="sm" onClick={() => dispatch({ type: 'copyText', text: null })} />
        </div>
      )}

      <div className="rudider-columns">
        <aside className="card rudider-sidebar">
          <header className="rudider-sidebar-header">
            <h3>Scenarios</h3>
            <Button
              label={newName === null ? '+ New' : 'Cancel'}
              variant="ghost"
              size="sm"
              onClick={() => dispatch({ type: 'newName', text: newName === null ? '' : null })}
            />
          </header>
          {newName !== null && (
            <div className="rudider-new-form">
              <input
                className="input"
                placeholder="e.g. Retire 2030"
                value={newName}
                autoFocus
                onChange={(e) => dispatch({ type: 'newName', text: e.target.value })}
                onKeyDown={(e) => e.key === 'Enter' && create()}
              />
              <Button label="Create" size="sm" disabled={busy || newName.trim() === ''} onClick={create} />
            </div>
          )}
          {sandboxes.length === 0 && newName === null && !loading && <p className="rudider-muted">No scenarios yet.</p>}
          <ul className="rudider-scenarios">
            {sandboxes.map((s, i) => (
              <li
                key={s.id}
                className={s.id === selected?.id ? 'rudider-scenario rudider-scenario-active' : 'rudider-scenario'}
                onClick={() => dispatch({ type: 'pick', sandbox: s })}
              >
                {/* The row's own button takes Enter and Space; its click reaches the row's handler. */}
                <button type="button" className="rudider-scenario-choose" aria-current={s.id === selected?.id ? 'true' : undefined}>
                  <span className="rudider-dot" style={{ background: drawnSandboxColor(sandboxColor(s, i), theme) }} />
                  <ClampedName name={s.label} className="rudider-scenario-label" />
                </button>
                <button
                  type="button"
                  className="rudider-icon rudider-copy-mark"
                  title="Duplicate"
                  aria-label={`Duplicate ${s.label}`}
                  onClick={(e) => {
                    e.stopPropagation();
                    openCopy(s);
                  }}
                >
                  ⧉
                </button>
              </li>
            ))}
          </ul>
        </aside>
        <div className="rudider-main">
          {selected ? (
            <SandboxEditor
              key={selected.id}
              api={api}
              sandboxId={selected.id}
              liveStreams={liveStreams}
              liveBills={liveBills}
              accounts={accounts}
              onChanged={() => void afterChange()}
              onError={(message) => notify(message, 'error')}
            />
          ) : (
            <p className="rudider-muted rudider-placeholder">Select a scenario or create a new one.</p>
          )}
        </div>
      </div>

      {confirmDelete && selected && (
        <ConfirmDialog message={deleteQuestion(selected.label)} onConfirm={() => void remove()} onCancel={() => dispatch({ type: 'confirmDelete', open: false })} />
      )}
    </div>
  );
}
