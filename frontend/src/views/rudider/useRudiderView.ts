// The Rudider view's state and the work its buttons start: creating, renaming, copying and deleting sandboxes,
// the chart's range, and the reload and comparison after each change.
import { useMemo, useReducer, useRef, type Dispatch, type MutableRefObject } from 'react';
import { errorText, type Api, type Sandbox } from '../../api';
import { canPanLater } from '../../chart';
import { readMonthRange, storageDefaults, storageKeys, useApp, writeMonthRange, type AppContextValue } from '../../state';
import { defaultAccountChoice } from '../fallbackAccount';
import { nameToSave } from '../formValues';
import type { CompareCardProps } from './CompareCard';
import { chartInks, copyColor, createdToast, drawnSandboxColor, newSandboxColor, shownMilestones } from './rudiderModel';
import { initialRudiderState, rudiderReducer, type RudiderAction, type RudiderState } from './rudiderState';
import { useComparisons, type Comparisons } from './useComparisons';

interface Commands extends Comparisons {
  api: Api;
  notify: AppContextValue['notify'];
  dispatch: Dispatch<RudiderAction>;
  state: RudiderState;
}

// After a change: reload, compare again (not awaited), and take the selected sandbox's fresh record.
async function reload(c: Commands, selectId: number | null = c.state.selected?.id ?? null, fallback?: Sandbox) {
  const list = await c.loadLists();
  const chosen = list.find((s) => s.id === selectId) ?? fallback ?? null;
  void c.compare(list, chosen?.id ?? null);
  c.dispatch({ type: 'select', sandbox: chosen });
  return list;
}

// A failed action shows its message and leaves the button usable.
async function attempt(c: Commands, work: () => Promise<void>) {
  c.dispatch({ type: 'busy', busy: true });
  try {
    await work();
  } catch (error) {
    c.notify(errorText(error), 'error');
  } finally {
    c.dispatch({ type: 'busy', busy: false });
  }
}

function create(c: Commands) {
  const label = nameToSave(c.state.newName ?? '');
  if (!label) return;
  void attempt(c, async () => {
    const made = await c.api.createSandbox({ label, color: newSandboxColor(c.state.sandboxes) });
    c.dispatch({ type: 'newName', text: null });
    await reload(c, made.id, made);
  });
}

function saveRename(c: Commands, saving: MutableRefObject<boolean>) {
  const { selected } = c.state;
  const label = nameToSave(c.state.renameText ?? '');
  if (!label || !selected || saving.current) return;
  saving.current = true;
  void attempt(c, async () => {
    try {
      await c.api.updateSandbox(selected.id, { label });
      c.dispatch({ type: 'renameText', text: null });
      await reload(c);
    } finally {
      saving.current = false;
    }
  });
}

function duplicate(c: Commands) {
  const { selected } = c.state;
  const label = nameToSave(c.state.copyText ?? '');
  if (!label || !selected) return;
  void attempt(c, async () => {
    const made = await c.api.duplicateSandbox(selected.id, { label, color: copyColor(c.state.sandboxes) });
    c.dispatch({ type: 'copyText', text: null });
    await reload(c, made.id, made);
    c.notify(createdToast(label));
  });
}

async function remove(c: Commands) {
  const { selected } = c.state;
  if (!selected) return;
  c.dispatch({ type: 'confirmDelete', open: false });
  try {
    await c.api.deleteSandbox(selected.id);
  } catch (error) {
    c.notify(`Delete failed — ${errorText(error)}`, 'error');
    return;
  }
  c.dispatch({ type: 'deleted' });
  try {
    const list = await c.loadLists();
    if (list.length > 0) c.dispatch({ type: 'select', sandbox: list[0] });
    void c.compare(list, list[0]?.id ?? null);
  } catch (error) {
    c.notify(errorText(error), 'error');
  }
}

// The Compare Plans card of the state: the lines in the theme's colours, the milestones of the live plan and the
// selected sandbox, the range and the pan.
function useCompareCard(state: RudiderState, dispatch: Dispatch<RudiderAction>, theme: string | null): CompareCardProps {
  const { range, offset, live, comparing, milestones, selected, series } = state;
  const drawnSeries = useMemo(() => series.map((s) => ({ ...s, color: drawnSandboxColor(s.color, theme) })), [series, theme]);
  const inks = useMemo(() => chartInks(theme), [theme]);
  return {
    live,
    sandboxes: drawnSeries,
    inks,
    projecting: comparing > 0,
    range,
    offset,
    milestones: shownMilestones(milestones, selected?.id ?? null),
    onPanLeft: () => dispatch({ type: 'panLeft' }),
    onPanRight: () => dispatch({ type: 'panRight' }),
    leftDisabled: offset <= 0,
    rightDisabled: !canPanLater(offset, live?.length ?? 0, range),
    showPan: range !== null,
    onChooseRange: (months: number | null) => {
      dispatch({ type: 'range', months });
      writeMonthRange(storageKeys.rudiderChartRange, months);
    },
  };
}

// The state, the Compare Plans card's props, and the commands of the title bar, the copy form, the list, the
// editor and the delete question.
export function useRudiderView() {
  const { api, accounts, settings, notify, projection, setSandboxes } = useApp();
  const [state, dispatch] = useReducer(rudiderReducer, null, () =>
    initialRudiderState(readMonthRange(storageKeys.rudiderChartRange, storageDefaults.rudiderChartRange)),
  );
  const renameSaving = useRef(false);
  const { loadLists, compare } = useComparisons(api, notify, projection, dispatch, setSandboxes);
  const c: Commands = { api, notify, dispatch, state, loadLists, compare };
  // The theme is chosen in Settings, another view: it holds while this one is shown.
  const theme = document.documentElement.getAttribute('data-theme');
  const compareCard = useCompareCard(state, dispatch, theme);

  return {
    state,
    api,
    accounts,
    defaultChoice: defaultAccountChoice(accounts, settings?.default_account_id),
    theme,
    compare: compareCard,
    pick: (sandbox: Sandbox) => dispatch({ type: 'pick', sandbox }),
    newForm: {
      toggle: () => dispatch({ type: 'newName', text: state.newName === null ? '' : null }),
      change: (text: string) => dispatch({ type: 'newName', text }),
      create: () => create(c),
    },
    rename: {
      start: () => dispatch({ type: 'startRename' }),
      change: (text: string) => dispatch({ type: 'renameText', text }),
      save: () => saveRename(c, renameSaving),
      cancel: () => dispatch({ type: 'renameText', text: null }),
    },
    copy: {
      open: (sandbox: Sandbox) => dispatch({ type: 'startCopy', sandbox }),
      change: (text: string) => dispatch({ type: 'copyText', text }),
      create: () => duplicate(c),
      cancel: () => dispatch({ type: 'copyText', text: null }),
    },
    deletion: {
      ask: () => dispatch({ type: 'confirmDelete', open: true }),
      cancel: () => dispatch({ type: 'confirmDelete', open: false }),
      confirm: () => void remove(c),
    },
    afterChange: () => void reload(c).catch((error) => notify(errorText(error), 'error')),
    reportError: (message: string) => notify(message, 'error'),
  };
}
