// The Rudider view's state as one reducer: the lists, the selected sandbox, the open name fields, the chart's
// range and the comparison under way.
import type { IncomeStream, ListedBill, Milestone, Sandbox } from '../../api';
import { panOffset } from '../../chart';
import type { ChartPoint } from './compareGeometry';
import type { ComparedPlan } from './rudiderCompare';
import { copyName, listedSeries, type SandboxSeries } from './rudiderModel';

export interface RudiderState {
  sandboxes: Sandbox[];
  selected: Sandbox | null;
  loading: boolean;
  liveStreams: IncomeStream[];
  liveBills: ListedBill[];
  milestones: Milestone[];
  // The new sandbox's name while its field is open, the selected one's new name, its copy's name.
  newName: string | null;
  renameText: string | null;
  copyText: string | null;
  confirmDelete: boolean;
  busy: boolean;
  range: number | null;
  offset: number;
  live: ChartPoint[] | null;
  series: SandboxSeries[];
  // Comparisons still running; the chart shows its spinner while any is.
  comparing: number;
  // The last comparison started: the only one whose answers the chart takes.
  comparison: number;
}

export const initialRudiderState = (range: number | null): RudiderState => ({
  sandboxes: [],
  selected: null,
  loading: true,
  liveStreams: [],
  liveBills: [],
  milestones: [],
  newName: null,
  renameText: null,
  copyText: null,
  confirmDelete: false,
  busy: false,
  range,
  offset: 0,
  live: null,
  series: [],
  comparing: 0,
  comparison: 0,
});

export type RudiderAction =
  | { type: 'listsLoaded'; sandboxes: Sandbox[]; liveStreams: IncomeStream[]; liveBills: ListedBill[] }
  // The first load is in: the first sandbox is selected unless one already is.
  | { type: 'firstLoadDone'; sandboxes: Sandbox[] }
  | { type: 'firstLoadFailed' }
  | { type: 'milestonesLoaded'; milestones: Milestone[] }
  // A comparison of these sandboxes starts; `live` is the live line known so far, drawn until the answer comes.
  | { type: 'compareStarted'; comparison: number; sandboxes: Sandbox[]; live: ChartPoint[] | null }
  // One plan's line; a failed answer gives none.
  | { type: 'lineCompared'; comparison: number; plan: ComparedPlan; points: ChartPoint[] }
  | { type: 'compareEnded' }
  // No sandbox is left to compare: no line is drawn, and none of an earlier comparison.
  | { type: 'nothingCompared'; comparison: number }
  | { type: 'select'; sandbox: Sandbox | null }
  // A click in the list: the sandbox is selected and its name fields close.
  | { type: 'pick'; sandbox: Sandbox }
  | { type: 'newName'; text: string | null }
  | { type: 'startRename' }
  | { type: 'renameText'; text: string | null }
  | { type: 'startCopy'; sandbox: Sandbox }
  | { type: 'copyText'; text: string | null }
  | { type: 'confirmDelete'; open: boolean }
  | { type: 'busy'; busy: boolean }
  | { type: 'deleted' }
  | { type: 'range'; months: number | null }
  | { type: 'panLeft' }
  | { type: 'panRight' };

export function rudiderReducer(state: RudiderState, action: RudiderAction): RudiderState {
  switch (action.type) {
    case 'listsLoaded':
      return { ...state, sandboxes: action.sandboxes, liveStreams: action.liveStreams, liveBills: action.liveBills };
    case 'firstLoadDone':
      return { ...state, loading: false, selected: state.selected ?? action.sandboxes[0] ?? null };
    case 'firstLoadFailed':
      return { ...state, loading: false };
    case 'milestonesLoaded':
      return { ...state, milestones: action.milestones };
    case 'compareStarted':
      return {
        ...state,
        comparing: state.comparing + 1,
        comparison: action.comparison,
        live: state.live ?? action.live,
        series: listedSeries(action.sandboxes, state.series),
      };
    case 'lineCompared':
      return action.comparison === state.comparison ? withLine(state, action.plan, action.points) : state;
    case 'compareEnded':
      return { ...state, comparing: state.comparing - 1 };
    case 'nothingCompared':
      return { ...state, comparison: action.comparison, live: null, series: [] };
    case 'select':
      return { ...state, selected: action.sandbox };
    case 'pick':
      return { ...state, selected: action.sandbox, renameText: null, copyText: null };
    case 'newName':
      return { ...state, newName: action.text };
    case 'startRename':
      return state.selected ? { ...state, copyText: null, renameText: state.selected.label } : state;
    case 'renameText':
      return { ...state, renameText: action.text };
    case 'startCopy':
      return { ...state, selected: action.sandbox, renameText: null, copyText: copyName(action.sandbox.label) };
    case 'copyText':
      return { ...state, copyText: action.text };
    case 'confirmDelete':
      return { ...state, confirmDelete: action.open };
    case 'busy':
      return { ...state, busy: action.busy };
    case 'deleted':
      return { ...state, selected: null, live: null, series: [] };
    case 'range':
      return { ...state, range: action.months, offset: 0 };
    case 'panLeft':
      return { ...state, offset: panOffset(state.offset, -1, state.live?.length ?? 0, state.range, 'ahead') };
    case 'panRight':
      return { ...state, offset: panOffset(state.offset, 1, state.live?.length ?? 0, state.range, 'ahead') };
  }
}

function withLine(state: RudiderState, plan: ComparedPlan, points: ChartPoint[]): RudiderState {
  if (plan === null) return { ...state, live: points };
  return { ...state, series: state.series.map((s) => (s.id === plan ? { ...s, points } : s)) };
}
