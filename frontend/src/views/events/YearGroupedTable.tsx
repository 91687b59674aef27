// Income events or planned expenses in collapsible year groups.
import { useState } from 'react';
import { Button, DataTable, type Column } from '../../components';
import { eventCountText, expandButtonLabel, toggleAll, toggleGroup, yearGroups, type Row } from './yearGroups';

export interface YearGroupedTableProps {
  rows: readonly Row[];
  columns: readonly Column<Row>[];
  emptyMessage: string;
  currentYear: number;
}

export function YearGroupedTable({ rows, columns, emptyMessage, currentYear }: YearGroupedTableProps) {
  const [collapsed, setCollapsed] = useState<Set<number>>(() => new Set());
  if (rows.length === 0) return <p className="data-table-empty">{emptyMessage}</p>;
  const groups = yearGroups(rows, currentYear);
  return (
    <div className="year-groups">
      <div className="year-groups-toolbar">
        <Button label={expandButtonLabel(groups, collapsed)} size="sm" variant="ghost" onClick={() => setCollapsed(toggleAll(groups, collapsed))} />
      </div>
      {groups.map((group) => {
        const open = !collapsed.has(group.year);
        return (
          <div className="year-group" key={group.year}>
            <button type="button" className="year-group-header" aria-expanded={open} onClick={() => setCollapsed(toggleGroup(collapsed, group.year))}>
              <span className="year-group-caret">{open ? '▼' : '▶'}</span>
              <span className="year-group-year">{group.year}</span>
              <span className="year-group-count">{eventCountText(group.rows.length)}</span>
            </button>
            {open && <DataTable columns={columns} rows={group.rows} />}
          </div>
        );
      })}
    </div>
  );
}
