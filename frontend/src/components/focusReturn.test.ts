import { describe, expect, it } from 'vitest';
import { firstFocus, returnTarget, type ReturnPlan } from './focusReturn';

describe('return target', () => {
  const around = ['sidebar', 'add', 'edit-1', 'delete-1', 'edit-2', 'delete-2'];
  it.each<[string, ReturnPlan<string>, string[], string | null]>([
    ['the opener while it is there', { opener: 'edit-1', around }, around, 'edit-1'],
    ['the next control when the opener went', { opener: 'delete-1', around }, ['sidebar', 'add', 'edit-1', 'edit-2', 'delete-2'], 'edit-2'],
    ['the one before when nothing follows', { opener: 'delete-2', around }, ['sidebar', 'add', 'edit-1', 'delete-1'], 'delete-1'],
    ['past a whole row that went with it', { opener: 'delete-1', around }, ['sidebar', 'add', 'delete-2'], 'delete-2'],
    ['nothing when everything went', { opener: 'add', around }, [], null],
    ['nothing for an opener it never saw', { opener: 'gone', around }, ['sidebar'], null],
    ['nothing when nothing had the focus', { opener: null, around }, around, null],
    [
      "the closed panel's own opener for a panel opened from it",
      { opener: 'save-in-first-panel', around, parent: { opener: 'add', around } },
      around,
      'add',
    ],
  ])('%s', (_name, plan, left, want) => {
    expect(returnTarget(plan, (node) => left.includes(node))).toBe(want);
  });
});

describe('first focus', () => {
  it.each<[string, string | null, string[], string[], string]>([
    ['what the content focused itself', 'cancel', ['name'], ['close', 'name', 'cancel'], 'cancel'],
    ['else the first field, past the close button', null, ['name', 'amount'], ['close', 'name', 'amount', 'save'], 'name'],
    ['else the first control', null, [], ['close', 'remove'], 'close'],
    ['else the layer itself', null, [], [], 'layer'],
  ])('%s', (_name, inside, fields, controls, want) => {
    expect(firstFocus(inside, fields, controls, 'layer')).toBe(want);
  });
});
