import type { Active, Over } from '@dnd-kit/core';
import { describe, expect, it } from 'vitest';
import { reorderAnnouncements } from './reorderAnnouncements';

const names = new Map([
  [11, 'Store card'],
  [12, 'Visa'],
  [13, 'Amex'],
]);
const say = reorderAnnouncements([11, 13, 12], (id) => names.get(id) ?? '');
const active = { id: 12 } as Active;
const over = (id: number) => ({ id }) as Over;

describe('reorder announcements', () => {
  it('tells no move while the picked-up card is over its own place, and tells one once it has moved', () => {
    const told = reorderAnnouncements([11, 13, 12], (id) => names.get(id) ?? '');
    told.onDragStart({ active });
    expect(told.onDragOver({ active, over: over(12) })).toBeUndefined();
    expect(told.onDragOver({ active, over: over(13) })).toBe('Visa moved to position 2 of 3.');
    expect(told.onDragOver({ active, over: over(12) })).toBe('Visa moved to position 3 of 3.');
  });

  it.each([
    ['pick up', say.onDragStart({ active }), 'Picked up Visa, at position 3 of 3.'],
    ['move', say.onDragOver({ active, over: over(13) }), 'Visa moved to position 2 of 3.'],
    ['move off the list', say.onDragOver({ active, over: null }), 'Visa is outside the list.'],
    ['drop', say.onDragEnd({ active, over: over(11) }), 'Visa dropped at position 1 of 3.'],
    ['drop off the list', say.onDragEnd({ active, over: null }), 'Visa put back at position 3 of 3.'],
    ['cancel', say.onDragCancel({ active, over: over(11) }), 'Move cancelled: Visa is back at position 3 of 3.'],
  ])('names the card and its place on %s', (_name, said, want) => {
    expect(said).toBe(want);
  });
});
