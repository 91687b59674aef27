// What a screen reader hears while a card of the attack order is moved by keyboard: the card by its name and
// its place in the list, never the drag library's "draggable item" and "droppable area".
import type { Announcements, ScreenReaderInstructions, UniqueIdentifier } from '@dnd-kit/core';

export const reorderInstructions: ScreenReaderInstructions = {
  draggable:
    'To move a card, press Space or Enter on its handle, move it up or down with the arrow keys, and press Space or Enter again to drop it there. Escape puts it back.',
};

// `rows` are the card ids in their shown order.
export function reorderAnnouncements(rows: readonly number[], nameOf: (id: number) => string): Announcements {
  const count = rows.length;
  const name = (id: UniqueIdentifier) => nameOf(Number(id));
  const place = (id: UniqueIdentifier) => `position ${rows.indexOf(Number(id)) + 1} of ${count}`;
  // The drag finds the card over its own place as it is picked up: that is not a move, and telling it would
  // cut the pick-up's announcement short.
  let moved = false;
  return {
    onDragStart: ({ active }) => {
      moved = false;
      return `Picked up ${name(active.id)}, at ${place(active.id)}.`;
    },
    onDragOver: ({ active, over }) => {
      if (!over) return `${name(active.id)} is outside the list.`;
      if (!moved && over.id === active.id) return undefined;
      moved = true;
      return `${name(active.id)} moved to ${place(over.id)}.`;
    },
    onDragEnd: ({ active, over }) =>
      over ? `${name(active.id)} dropped at ${place(over.id)}.` : `${name(active.id)} put back at ${place(active.id)}.`,
    onDragCancel: ({ active }) => `Move cancelled: ${name(active.id)} is back at ${place(active.id)}.`,
  };
}
