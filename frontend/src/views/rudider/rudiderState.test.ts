import { describe, expect, it } from 'vitest';
import type { Sandbox } from '../../api';
import { fixture } from '../../test/records';
import { initialRudiderState, rudiderReducer, type RudiderAction, type RudiderState } from './rudiderState';

const sandbox = (id: number, label: string) => fixture<Sandbox>({ id, label, color: null });
const retire = sandbox(1, 'Retire 2030');
const move = sandbox(2, 'Move');
const points = (n: number) => Array.from({ length: n }, (_, i) => ({ month: `2027-${String(i + 1).padStart(2, '0')}-01`, value: i }));

const start = (over: Partial<RudiderState> = {}): RudiderState => ({ ...initialRudiderState(60), ...over });

describe('Rudider state', () => {
  it.each<[string, RudiderState, RudiderAction, Partial<RudiderState>]>([
    ['the first load selects the first sandbox', start(), { type: 'firstLoadDone', sandboxes: [retire, move] }, { loading: false, selected: retire }],
    ['the first load keeps a sandbox already selected', start({ selected: move }), { type: 'firstLoadDone', sandboxes: [retire, move] }, { loading: false, selected: move }],
    ['the first load of no sandboxes selects none', start(), { type: 'firstLoadDone', sandboxes: [] }, { loading: false, selected: null }],
    ['a failed first load stops the spinner', start(), { type: 'firstLoadFailed' }, { loading: false, selected: null }],
    ['a pick closes the name fields', start({ renameText: 'x', copyText: 'y' }), { type: 'pick', sandbox: move }, { selected: move, renameText: null, copyText: null }],
    ['a plain select keeps the name fields', start({ copyText: 'y' }), { type: 'select', sandbox: move }, { selected: move, copyText: 'y' }],
    ['rename starts from the name and closes the copy', start({ selected: retire, copyText: 'y' }), { type: 'startRename' }, { renameText: 'Retire 2030', copyText: null }],
    ['rename without a selection changes nothing', start(), { type: 'startRename' }, { renameText: null }],
    ['a copy selects its source and names the copy', start({ selected: retire, renameText: 'x' }), { type: 'startCopy', sandbox: move }, { selected: move, renameText: null, copyText: 'Move (copy)' }],
    ['a delete clears the selection and the chart', start({ selected: retire, live: points(3), series: [{ id: 1, label: 'R', color: '#000', points: [] }] }), { type: 'deleted' }, { selected: null, live: null, series: [] }],
    ['a new range starts at the first month', start({ offset: 24 }), { type: 'range', months: 12 }, { range: 12, offset: 0 }],
    ['panning left stops at the first month', start({ range: 12, offset: 0 }), { type: 'panLeft' }, { offset: 0 }],
    ['panning right moves a month in a short range', start({ range: 12, offset: 0, live: points(30) }), { type: 'panRight' }, { offset: 1 }],
    ['panning right stops where the range ends with the projection', start({ range: 12, offset: 18, live: points(30) }), { type: 'panRight' }, { offset: 18 }],
    ['panning right without a projection stays put', start({ range: 60, offset: 0 }), { type: 'panRight' }, { offset: 0 }],
    ['comparisons are counted', start({ comparing: 1 }), { type: 'compareStarted' }, { comparing: 2 }],
    ['a finished comparison is counted off', start({ comparing: 2 }), { type: 'compareEnded' }, { comparing: 1 }],
  ])('%s', (_name, before, action, changed) => {
    const after = rudiderReducer(before, action);
    expect(after).toEqual({ ...before, ...changed });
  });

  it('starts loading, with the stored range and nothing open', () => {
    expect(initialRudiderState(null)).toMatchObject({ loading: true, range: null, offset: 0, selected: null, newName: null, renameText: null, copyText: null, comparing: 0 });
  });
});
