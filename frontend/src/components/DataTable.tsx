import type { ReactNode } from 'react';

export type Row = Record<string, unknown>;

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

const cellText = (value: unknown): ReactNode =>
  value === null || value === undefined ? '' : typeof value === 'object' ? JSON.stringify(value) : String(value);

export function DataTable<R extends Row = Row>({ columns, rows, onRowClick, emptyMessage = 'No data', className }: DataTableProps<R>) {
  if (rows.length === 0) return <p className="data-table-empty">{emptyMessage}</p>;
  return (
    <table className={['data-table', className].filter(Boolean).join(' ')}>
      <thead>
        <tr>
          {columns.map((c) => (
            <th key={c.key} style={{ textAlign: c.align ?? 'left' }}>
              {c.label}
            </th>
          ))}
        </tr>
      </thead>
      <tbody>
        {rows.map((row, i) => (
          <tr
            key={row.id !== undefined && row.id !== null ? String(row.id) : `row-${i}`}
            className={onRowClick ? 'data-table-clickable' : undefined}
            onClick={onRowClick ? () => onRowClick(row, i) : undefined}
          >
            {columns.map((c) => (
              <td key={c.key} style={{ textAlign: c.align ?? 'left' }}>
                {c.render ? c.render(row, i) : cellText(row[c.key])}
              </td>
            ))}
          </tr>
        ))}
      </tbody>
    </table>
  );
}
