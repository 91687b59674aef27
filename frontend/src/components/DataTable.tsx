import type { MouseEvent, ReactNode } from 'react';

import type { RecordObject } from '../api/records';
import { ScrollFrame } from './ScrollFrame';

export type Row = RecordObject;

export interface Column<R extends Row = Row> {
  key: string;
  label: ReactNode;
  align?: 'left' | 'right' | 'center';
  render?: (row: R, index: number) => ReactNode;
}

export interface DataTableProps<R extends Row = Row> {
  columns: readonly Column<R>[];
  rows: readonly R[];
  onRowClick?: (row: R, index: number) => void;
  emptyMessage?: ReactNode;
  className?: string;
}

// The column of row buttons stays in view when a table is wider than its place and scrolls inside it.
export const ACTIONS_KEY = 'actions';

const cellText = (value: unknown): ReactNode =>
  value === null || value === undefined ? '' : typeof value === 'object' ? JSON.stringify(value) : String(value);

const cellClass = (key: string) => (key === ACTIONS_KEY ? 'data-table-actions' : undefined);

// A click on a row's own controls is theirs, not the row's.
const onControl = (event: MouseEvent) => event.target instanceof Element && event.target.closest('button, a, input, select, textarea, label') !== null;

export function DataTableHead<R extends Row>({ columns }: { columns: readonly Column<R>[] }) {
  return (
    <thead>
      <tr>
        {columns.map((c) => (
          <th key={c.key} className={cellClass(c.key)} style={{ textAlign: c.align ?? 'left' }}>
            {c.label}
          </th>
        ))}
      </tr>
    </thead>
  );
}

export function DataTableRows<R extends Row>({ columns, rows, onRowClick }: Pick<DataTableProps<R>, 'columns' | 'rows' | 'onRowClick'>) {
  return (
    <>
      {rows.map((row, i) => (
        <tr
          key={row.id !== undefined && row.id !== null ? String(row.id) : `row-${i}`}
          className={onRowClick ? 'data-table-clickable' : undefined}
          onClick={onRowClick ? (e) => !onControl(e) && onRowClick(row, i) : undefined}
        >
          {columns.map((c) => (
            <td key={c.key} className={cellClass(c.key)} style={{ textAlign: c.align ?? 'left' }}>
              {c.render ? c.render(row, i) : cellText(row[c.key])}
            </td>
          ))}
        </tr>
      ))}
    </>
  );
}

// The scrolling frame and the table; `children` are its bodies.
export function DataTableFrame({ className, children }: { className?: string; children: ReactNode }) {
  return (
    <ScrollFrame className="data-table-frame">
      <table className={['data-table', className].filter(Boolean).join(' ')}>{children}</table>
    </ScrollFrame>
  );
}

export function DataTable<R extends Row = Row>({ columns, rows, onRowClick, emptyMessage = 'No data', className }: DataTableProps<R>) {
  if (rows.length === 0) return <p className="data-table-empty">{emptyMessage}</p>;
  return (
    <DataTableFrame className={className}>
      <DataTableHead columns={columns} />
      <tbody>
        <DataTableRows columns={columns} rows={rows} onRowClick={onRowClick} />
      </tbody>
    </DataTableFrame>
  );
}
