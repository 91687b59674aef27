// The page's shared state and the one pure reducer that replaces it on every action.
import type { Account, ListedBill, ProjectionDocument, RecordObject, Sandbox, Scenario, Settings } from '../api/records';

export type { RecordObject };
export type Notification = { message: string; kind: string };

export type ViewId = 'dashboard' | 'cashflow' | 'accounts' | 'income' | 'bills' | 'events' | 'strategy' | 'rudider' | 'settings';

export interface AppState {
  settings: Settings | null;
  accounts: Account[];
  scenarios: Scenario[];
  bills: ListedBill[];
  // The what-if sandboxes that forms offer as a workspace; read after the boot and whenever Rudider changes them.
  sandboxes: Sandbox[];
  projection: ProjectionDocument | null;
  projectionError: string | null;
  projecting: boolean;
  activeView: string;
  notification: Notification | null;
  loading: boolean;
  // Every boot attempt failed: the plan may well exist, only the command layer did not answer.
  bootFailed: boolean;
}

export const initialState: AppState = {
  settings: null,
  accounts: [],
  scenarios: [],
  bills: [],
  sandboxes: [],
  projection: null,
  projectionError: null,
  projecting: false,
  activeView: 'dashboard',
  notification: null,
  loading: true,
  bootFailed: false,
};

export type Action =
  | { type: 'SET_INITIAL'; payload: Partial<AppState> }
  | { type: 'SET_SETTINGS'; payload: Settings | null }
  | { type: 'SET_ACCOUNTS'; payload: Account[] }
  | { type: 'SET_SCENARIOS'; payload: Scenario[] }
  | { type: 'SET_BILLS'; payload: ListedBill[] }
  | { type: 'SET_SANDBOXES'; payload: Sandbox[] }
  | { type: 'SET_PROJECTION'; payload: ProjectionDocument | null }
  | { type: 'SET_PROJECTION_ERROR'; payload: string }
  | { type: 'SET_PROJECTING' }
  | { type: 'SET_VIEW'; payload: string }
  | { type: 'NOTIFY'; payload: Notification }
  | { type: 'CLEAR_NOTIFY' }
  | { type: 'BOOT_RETRY' };

const sameRecord = (a: object, b: object): boolean => {
  const ka = Object.keys(a);
  return ka.length === Object.keys(b).length && ka.every((k) => Object.is((a as Record<string, unknown>)[k], (b as Record<string, unknown>)[k]));
};

// A record that arrives equal to the one held keeps the held one, and a list whose records all do keeps the held
// list, so that what reads them can tell at a glance that nothing changed. The bills are always taken as they come:
// their arrival is what tells the Dashboard to reload its schedule entries.
export function keepEqualRecords<T extends object>(held: readonly T[], next: readonly T[]): T[] {
  let same = held.length === next.length;
  const kept = next.map((record, i) => {
    const old = held[i];
    if (old !== undefined && sameRecord(old, record)) return old;
    same = false;
    return record;
  });
  return same ? (held as T[]) : kept;
}

const keepEqualRecord = <T extends object>(held: T | null, next: T | null): T | null =>
  held !== null && next !== null && sameRecord(held, next) ? held : next;

// The lists of a SET_INITIAL, each kept where it arrived unchanged.
function keptLists(state: AppState, payload: Partial<AppState>): Partial<AppState> {
  const out = { ...payload };
  if (payload.accounts) out.accounts = keepEqualRecords(state.accounts, payload.accounts);
  if (payload.scenarios) out.scenarios = keepEqualRecords(state.scenarios, payload.scenarios);
  if (payload.settings !== undefined) out.settings = keepEqualRecord(state.settings, payload.settings);
  return out;
}

export function reducer(state: AppState, action: Action): AppState {
  switch (action.type) {
    case 'SET_INITIAL':
      // Lists that arrive mean the plan loaded; only the failed boot's own payload says otherwise.
      return { ...state, bootFailed: false, ...keptLists(state, action.payload), loading: false };
    case 'SET_SETTINGS':
      return { ...state, settings: keepEqualRecord(state.settings, action.payload) };
    case 'SET_ACCOUNTS':
      return { ...state, accounts: keepEqualRecords(state.accounts, action.payload) };
    case 'SET_SCENARIOS':
      return { ...state, scenarios: keepEqualRecords(state.scenarios, action.payload) };
    case 'SET_BILLS':
      return { ...state, bills: action.payload };
    case 'SET_SANDBOXES':
      return { ...state, sandboxes: keepEqualRecords(state.sandboxes, action.payload) };
    case 'SET_PROJECTION':
      return { ...state, projection: action.payload, projectionError: null, projecting: false };
    case 'SET_PROJECTION_ERROR':
      return { ...state, projectionError: action.payload, projecting: false };
    case 'SET_PROJECTING':
      return { ...state, projecting: true };
    case 'SET_VIEW':
      return { ...state, activeView: action.payload };
    case 'NOTIFY':
      return { ...state, notification: action.payload };
    case 'CLEAR_NOTIFY':
      return { ...state, notification: null };
    case 'BOOT_RETRY':
      return { ...state, loading: true, bootFailed: false };
    default:
      return state;
  }
}
