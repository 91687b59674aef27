// The table's column picker: visible columns in order, reordered by dragging with pointer or keyboard, then
// the hidden ones.
import { DndContext, KeyboardSensor, PointerSensor, closestCenter, useSensor, useSensors, type DragEndEvent } from '@dnd-kit/core';
import { SortableContext, sortableKeyboardCoordinates, useSortable, verticalListSortingStrategy } from '@dnd-kit/sortable';
import { CSS } from '@dnd-kit/utilities';
import { useCallback, useRef, useState } from 'react';
import { usePopover } from '../../components';
import { accountShownName } from '../accountNames';
import type { DashAccount } from './types';

export interface ColumnPickerProps {
  visible: readonly DashAccount[];
  hidden: readonly DashAccount[];
  onMove: (from: string, to: string) => void;
  onToggle: (id: string) => void;
}

function SortableColumn({ account, name, onToggle }: { account: DashAccount; name: string; onToggle: (id: string) => void }) {
  const id = String(account.id);
  const { attributes, listeners, setNodeRef, transform, transition, isDragging } = useSortable({ id });
  return (
    <div
      ref={setNodeRef}
      className={isDragging ? 'column-item column-dragging' : 'column-item'}
      style={{ transform: CSS.Transform.toString(transform), transition }}
      data-column={account.name}
    >
      <span className="column-handle" aria-label={`Drag to reorder ${name}`} title="Drag to reorder" {...attributes} {...listeners}>
        ⠿
      </span>
      <label className="dropdown-check">
        <input type="checkbox" checked onChange={() => onToggle(id)} />
        <span>{name}</span>
      </label>
    </div>
  );
}

export function ColumnPicker({ visible, hidden, onMove, onToggle }: ColumnPickerProps) {
  const [open, setOpen] = useState(false);
  const ref = useRef<HTMLDivElement>(null);
  const close = useCallback(() => setOpen(false), []);
  const button = useRef<HTMLButtonElement>(null);
  const keys = usePopover(ref, button, open, close);
  // Named among every account the table can show.
  const all = [...visible, ...hidden];
  const sensors = useSensors(useSensor(PointerSensor), useSensor(KeyboardSensor, { coordinateGetter: sortableKeyboardCoordinates }));

  const onDragEnd = (e: DragEndEvent) => {
    if (e.over && e.active.id !== e.over.id) onMove(String(e.active.id), String(e.over.id));
  };

  return (
    <div className="column-picker" ref={ref} onKeyDown={keys}>
      <button ref={button} type="button" className="icon-button" title="Choose table columns" aria-label="Choose table columns" aria-expanded={open} onClick={() => setOpen(!open)}>
        ⚙
      </button>
      {open && (
        <div className="dropdown column-dropdown" role="group" aria-label="Table columns">
          <div className="dropdown-title">Table columns</div>
          <DndContext sensors={sensors} collisionDetection={closestCenter} onDragEnd={onDragEnd}>
            <SortableContext items={visible.map((a) => String(a.id))} strategy={verticalListSortingStrategy}>
              {visible.map((a) => (
                <SortableColumn key={a.id} account={a} name={accountShownName(a, all)} onToggle={onToggle} />
              ))}
            </SortableContext>
          </DndContext>
          {hidden.length > 0 && <div className="dropdown-divider" />}
          {hidden.map((a) => (
            <div key={a.id} className="column-item column-hidden">
              <label className="dropdown-check">
                <input type="checkbox" checked={false} onChange={() => onToggle(String(a.id))} />
                <span>{accountShownName(a, all)}</span>
              </label>
            </div>
          ))}
        </div>
      )}
    </div>
  );
}
