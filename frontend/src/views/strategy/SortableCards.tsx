// The attack order as a list the user reorders by dragging a row's handle, with the pointer or the keyboard.
import {
  DndContext,
  KeyboardSensor,
  PointerSensor,
  closestCenter,
  useSensor,
  useSensors,
  type DragEndEvent,
} from '@dnd-kit/core';
import { SortableContext, sortableKeyboardCoordinates, useSortable, verticalListSortingStrategy } from '@dnd-kit/sortable';
import { CSS } from '@dnd-kit/utilities';
import { memo, useMemo } from 'react';
import { ClampedName } from '../../components';
import { formatMoney } from '../../format';
import type { DebtCard } from './debtCard';
import { reorderAnnouncements, reorderInstructions } from './reorderAnnouncements';

export interface SortableCardsProps {
  order: readonly number[];
  cards: readonly DebtCard[];
  onDrop: (dragged: number, over: number | null) => void;
}

// Memoised, with its rows: the view redraws for its flags and fields, which the list does not show.
export const SortableCards = memo(function SortableCards({ order, cards, onDrop }: SortableCardsProps) {
  const sensors = useSensors(
    useSensor(PointerSensor),
    useSensor(KeyboardSensor, { coordinateGetter: sortableKeyboardCoordinates }),
  );
  const byId = useMemo(() => new Map(cards.map((c) => [c.id, c])), [cards]);
  const rows = useMemo(() => order.filter((id) => byId.has(id)), [order, byId]);
  const accessibility = useMemo(
    () => ({ announcements: reorderAnnouncements(rows, (id) => byId.get(id)?.name ?? ''), screenReaderInstructions: reorderInstructions }),
    [rows, byId],
  );
  const onDragEnd = ({ active, over }: DragEndEvent) => onDrop(Number(active.id), over ? Number(over.id) : null);
  return (
    <DndContext sensors={sensors} collisionDetection={closestCenter} onDragEnd={onDragEnd} accessibility={accessibility}>
      <SortableContext items={rows} strategy={verticalListSortingStrategy}>
        <ol className="prune-order">
          {rows.map((id, i) => (
            <SortableCardRow key={id} card={byId.get(id)!} position={i + 1} />
          ))}
        </ol>
      </SortableContext>
    </DndContext>
  );
});

const SortableCardRow = memo(function SortableCardRow({ card, position }: { card: DebtCard; position: number }) {
  const { attributes, listeners, setNodeRef, transform, transition, isDragging } = useSortable({ id: card.id });
  const style = {
    transform: CSS.Transform.toString(transform),
    transition,
    opacity: isDragging ? 0.5 : 1,
    zIndex: isDragging ? 10 : undefined,
    position: 'relative' as const,
  };
  return (
    <li ref={setNodeRef} style={style} className="prune-order-row" data-card-id={card.id}>
      <span className="prune-position">{position}</span>
      <ClampedName name={card.name} className="prune-order-name" />
      <span className="prune-order-figures money">
        {formatMoney(card.current_balance)} · {formatMoney(card.paymentBill.display_amount)}/mo
      </span>
      <button type="button" className="prune-handle" aria-label={`Drag to reorder ${card.name}`} title="Drag to reorder" {...attributes} {...listeners}>
        ⠿
      </button>
    </li>
  );
});
