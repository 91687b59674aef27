import { describe, expect, it } from 'vitest';
import { initialState, reducer, type Action, type AppState } from './reducer';
import { fixture } from '../test/records';

const projection = fixture<NonNullable<AppState['projection']>>({ months: [1] });
const before: AppState = { ...initialState, projection, projecting: true, projectionError: 'old' };

describe('reducer', () => {
  const cases = fixture<Array<[string, Action, Partial<AppState>]>>([
    ['SET_INITIAL merges and ends loading', { type: 'SET_INITIAL', payload: { accounts: [{ id: 1 }] } }, { accounts: [{ id: 1 }], loading: false }],
    ['SET_INITIAL with loading only', { type: 'SET_INITIAL', payload: { loading: false } }, { loading: false }],
    ['SET_INITIAL of a failed boot', { type: 'SET_INITIAL', payload: { loading: false, bootFailed: true } }, { loading: false, bootFailed: true }],
    ['BOOT_RETRY shows the boot screen again', { type: 'BOOT_RETRY' }, { loading: true, bootFailed: false }],
    ['SET_SETTINGS', { type: 'SET_SETTINGS', payload: { id: 1 } }, { settings: { id: 1 } }],
    ['SET_ACCOUNTS', { type: 'SET_ACCOUNTS', payload: [{ id: 2 }] }, { accounts: [{ id: 2 }] }],
    ['SET_SCENARIOS', { type: 'SET_SCENARIOS', payload: [{ id: 3 }] }, { scenarios: [{ id: 3 }] }],
    ['SET_BILLS', { type: 'SET_BILLS', payload: [{ id: 4 }] }, { bills: [{ id: 4 }] }],
    ['SET_PROJECTION clears the error', { type: 'SET_PROJECTION', payload: { months: [] } }, { projection: { months: [] }, projectionError: null, projecting: false }],
    ['SET_PROJECTION_ERROR keeps the projection', { type: 'SET_PROJECTION_ERROR', payload: 'boom' }, { projection, projectionError: 'boom', projecting: false }],
    ['SET_PROJECTING', { type: 'SET_PROJECTING' }, { projecting: true }],
    ['SET_VIEW', { type: 'SET_VIEW', payload: 'bills' }, { activeView: 'bills' }],
    ['NOTIFY', { type: 'NOTIFY', payload: { message: 'Saved', kind: 'success' } }, { notification: { message: 'Saved', kind: 'success' } }],
    ['CLEAR_NOTIFY', { type: 'CLEAR_NOTIFY' }, { notification: null }],
  ]);
  it.each(cases)('%s', (_name, action, changed) => {
    const after = reducer(before, action);
    expect(after).toEqual({ ...before, ...changed });
    expect(after).not.toBe(before);
  });

  it('lists that arrive after a failed boot mean the plan loaded', () => {
    const failed = reducer(before, { type: 'SET_INITIAL', payload: { loading: false, bootFailed: true } });
    expect(reducer(failed, { type: 'SET_INITIAL', payload: { accounts: [] } }).bootFailed).toBe(false);
  });

  it('keeps the held lists and records that arrive unchanged, and takes the bills as they come', () => {
    const held = reducer(initialState, {
      type: 'SET_INITIAL',
      payload: fixture({ settings: { id: 1, year: 2060 }, accounts: [{ id: 1, b: 5 }, { id: 2, b: 7 }], scenarios: [{ id: 3 }], bills: [{ id: 4 }] }),
    });
    const again = reducer(held, {
      type: 'SET_INITIAL',
      payload: fixture({ settings: { id: 1, year: 2060 }, accounts: [{ id: 1, b: 5 }, { id: 2, b: 8 }], scenarios: [{ id: 3 }], bills: [{ id: 4 }] }),
    });
    expect(again.settings).toBe(held.settings);
    expect(again.scenarios).toBe(held.scenarios);
    expect(again.accounts).not.toBe(held.accounts);
    expect(again.accounts).toEqual([{ id: 1, b: 5 }, { id: 2, b: 8 }]);
    expect(again.accounts[0]).toBe(held.accounts[0]);
    expect(again.bills).not.toBe(held.bills);
    const fewer = reducer(held, { type: 'SET_ACCOUNTS', payload: fixture([{ id: 1, b: 5 }]) });
    expect(fewer.accounts).toEqual([{ id: 1, b: 5 }]);
    expect(reducer(held, { type: 'SET_ACCOUNTS', payload: fixture([{ id: 1, b: 5 }, { id: 2, b: 7 }]) }).accounts).toBe(held.accounts);
  });

  it('leaves the state alone for an unknown action', () => {
    expect(reducer(before, { type: 'NOPE' } as unknown as Action)).toBe(before);
  });
});
