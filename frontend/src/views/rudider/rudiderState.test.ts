import { describe, expect, it } from 'vitest';
import type { Sandbox } from '../../api';
import { fixture } from '../../test/records';
import { initialRudiderState, rudiderReducer, type RudiderAction, type RudiderState } from './rudiderState';

const sandbox = (id: number, label: string) => fixture<Sandbox>({ id, label, color: null });
const retire = sandbox(1, 'Retire 2030');
const move = sandbox(2, 'Move');
const points = (n: number) => Array.from({ length: n }, (_, i) => ({ month: `2027-${String(i + 1).padStart(2, '0')}-01`, value: i }));

const line = (id: number, label: string, n: number) => ({ id, label, color: id === 1 ? '#D97706' : '#C2410C', points: points(n) });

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
    ['panning left from past a shorter projection steps back from where it stands', start({ range: 12, offset: 24, live: points(30) }), { type: 'panLeft' }, { offset: 23 }],
    ['panning right without a projection stays put', start({ range: 60, offset: 0 }), { type: 'panRight' }, { offset: 0 }],
    [
      'a comparison is counted, names the series by its list and keeps the lines drawn until their answers',
      start({ comparing: 1, comparison: 3, series: [line(1, 'Old name', 2)] }),
      { type: 'compareStarted', comparison: 4, sandboxes: [move, retire], live: null },
      { comparing: 2, comparison: 4, series: [{ id: 2, label: 'Move', color: '#D97706', points: [] }, { id: 1, label: 'Retire 2030', color: '#C2410C', points: points(2) }] },
    ],
    ['a comparison draws the live line known so far', start(), { type: 'compareStarted', comparison: 1, sandboxes: [retire], live: points(3) }, { comparing: 1, comparison: 1, live: points(3), series: [line(1, 'Retire 2030', 0)] }],
    ['a comparison keeps its own live line over the one known', start({ live: points(5), series: [line(1, 'Retire 2030', 4)] }), { type: 'compareStarted', comparison: 1, sandboxes: [retire], live: points(3) }, { comparing: 1, comparison: 1 }],
    ['the live answer is drawn', start({ comparison: 2, live: points(2) }), { type: 'lineCompared', comparison: 2, plan: null, points: points(3) }, { live: points(3) }],
    [
      "a sandbox's answer is drawn on its line",
      start({ comparison: 2, series: [line(1, 'Retire 2030', 0), line(2, 'Move', 0)] }),
      { type: 'lineCompared', comparison: 2, plan: 2, points: points(3) },
      { series: [line(1, 'Retire 2030', 0), line(2, 'Move', 3)] },
    ],
    ["a sandbox's failed answer takes its line away", start({ comparison: 2, series: [line(1, 'Retire 2030', 4)] }), { type: 'lineCompared', comparison: 2, plan: 1, points: [] }, { series: [line(1, 'Retire 2030', 0)] }],
    ['an answer of an earlier comparison is dropped', start({ comparison: 2, series: [line(1, 'Retire 2030', 4)] }), { type: 'lineCompared', comparison: 1, plan: 1, points: points(3) }, {}],
    ['a live answer of an earlier comparison is dropped', start({ comparison: 2, live: points(2) }), { type: 'lineCompared', comparison: 1, plan: null, points: points(3) }, {}],
    ['a finished comparison is counted off', start({ comparing: 2 }), { type: 'compareEnded' }, { comparing: 1 }],
    [
      'with no sandbox left the lines go, and an earlier comparison draws no more',
      start({ comparing: 1, comparison: 2, live: points(3), series: [line(1, 'Retire 2030', 3)] }),
      { type: 'nothingCompared', comparison: 3 },
      { comparison: 3, live: null, series: [] },
    ],
  ])('%s', (_name, before, action, changed) => {
    const after = rudiderReducer(before, action);
    expect(after).toEqual({ ...before, ...changed });
  });

  it('starts loading, with the stored range and nothing open', () => {
    expect(initialRudiderState(null)).toMatchObject({ loading: true, range: null, offset: 0, selected: null, newName: null, renameText: null, copyText: null, comparing: 0, comparison: 0 });
  });
});
