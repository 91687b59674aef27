// The Dashboard's state as one reducer: the lists it loads itself, the chart's window (range, pan offset, zoom and
// the side new lines slide in from), the chosen series, tiles and table columns, and the quick update under way.
import { panOffset } from '../../chart';
import type { ScheduleEntry } from '../../schedule';
import type { Columns } from './balanceTable';
import { panZoom } from './chartWindow';
import type { DashAccount, Milestone, MonthWindow } from './types';

export interface DashboardState {
  milestones: Milestone[];
  schedules: Map<number, ScheduleEntry[]>;
  range: number | null;
  offset: number;
  zoom: MonthWindow | null;
  slide: 'left' | 'right' | null;
  chosenSeries: string[];
  showNetWorth: boolean;
  // Null while the user has chosen nothing yet and the default follows the accounts.
  chosenTiles: string[] | null;
  storedOrder: string[] | null;
  storedHidden: string[] | null;
  updating: DashAccount | null;
  // The tile that just took a new balance, shown with its burst for a moment.
  burstId: number | null;
}

export type DashboardStart = Pick<DashboardState, 'range' | 'chosenSeries' | 'showNetWorth' | 'chosenTiles' | 'storedOrder' | 'storedHidden'>;

export const dashboardStart = (stored: DashboardStart): DashboardState => ({
  milestones: [],
  schedules: new Map(),
  offset: 0,
  zoom: null,
  slide: null,
  updating: null,
  burstId: null,
  ...stored,
});

export type DashboardAction =
  | { type: 'milestonesLoaded'; milestones: Milestone[] }
  | { type: 'schedulesLoaded'; schedules: Map<number, ScheduleEntry[]> }
  // A new range shows its first months, unzoomed.
  | { type: 'chooseRange'; months: number | null }
  // `months` are the projection's month keys.
  | { type: 'pan'; direction: -1 | 1; months: readonly string[] }
  | { type: 'zoom'; window: MonthWindow }
  | { type: 'resetZoom' }
  | { type: 'series'; ids: string[] }
  | { type: 'netWorth'; on: boolean }
  | { type: 'tiles'; ids: string[] }
  | { type: 'columns'; columns: Columns }
  | { type: 'openUpdate'; account: DashAccount | null }
  | { type: 'updated'; accountId: number }
  | { type: 'burstEnded' };

function panned(state: DashboardState, direction: -1 | 1, months: readonly string[]): DashboardState {
  const slide = direction < 0 ? 'left' : 'right';
  if (state.zoom) return { ...state, slide, zoom: panZoom(state.zoom, direction, months, state.range) };
  return { ...state, slide, offset: panOffset(state.offset, direction, months.length, state.range, 'inside') };
}

export function dashboardReducer(state: DashboardState, action: DashboardAction): DashboardState {
  switch (action.type) {
    case 'milestonesLoaded':
      return { ...state, milestones: action.milestones };
    case 'schedulesLoaded':
      return { ...state, schedules: action.schedules };
    case 'chooseRange':
      return { ...state, range: action.months, offset: 0, zoom: null, slide: null };
    case 'pan':
      return panned(state, action.direction, action.months);
    case 'zoom':
      return { ...state, slide: null, zoom: action.window };
    case 'resetZoom':
      return { ...state, zoom: null };
    case 'series':
      return { ...state, chosenSeries: action.ids };
    case 'netWorth':
      return { ...state, showNetWorth: action.on };
    case 'tiles':
      return { ...state, chosenTiles: action.ids };
    case 'columns':
      return { ...state, storedOrder: [...action.columns.order], storedHidden: [...action.columns.hidden] };
    case 'openUpdate':
      return { ...state, updating: action.account };
    case 'updated':
      return { ...state, updating: null, burstId: action.accountId };
    case 'burstEnded':
      return { ...state, burstId: null };
  }
}

// The plan's own milestones; a sandbox's stay in the Rudider.
export const liveMilestones = (list: readonly Milestone[]): Milestone[] =>
  list.filter((m) => m.sandbox_session_id === null || m.sandbox_session_id === undefined);
