// Income events or planned expenses in collapsible year groups.
import { useState } from 'react';
import { Button, DataTableFrame, DataTableHead, DataTableRows, type Column } from '../../components';
import { eventCountText, expandButtonLabel, groupButtonName, groupsButtonName, toggleAll, toggleGroup, yearGroups, type Row } from './yearGroups';

export interface YearGroupedTableProps<R extends Row> {
  rows: readonly R[];
  columns: readonly Column<R>[];
  emptyMessage: string;
  currentYear: number;
  // What the rows are ("Income events"): both tables show the same buttons, their names tell them apart.
  subject: string;
}

export function YearGroupedTable<R extends Row>({ rows, columns, emptyMessage, currentYear, subject }: YearGroupedTableProps<R>) {
  const [collapsed, setCollapsed] = useState<Set<number>>(() => new Set());
  if (rows.length === 0) return <p className="data-table-empty">{emptyMessage}</p>;
  const groups = yearGroups(rows, currentYear);
  const expandLabel = expandButtonLabel(groups, collapsed);
  // One table for all groups, so that every group shares one set of column widths.
  return (
    <div className="year-groups">
      <div className="year-groups-toolbar">
        <Button label={expandLabel} ariaLabel={groupsButtonName(expandLabel, subject)} size="sm" variant="ghost" onClick={() => setCollapsed(toggleAll(groups, collapsed))} />
      </div>
      <DataTableFrame className="year-groups-table">
        <DataTableHead columns={columns} />
        {groups.map((group) => {
          const open = !collapsed.has(group.year);
          return (
            <tbody className="year-group" key={group.year}>
              <tr className="year-group-row">
                <td colSpan={columns.length}>
                  <button type="button" className="year-group-header" aria-label={groupButtonName(subject, group.year, group.rows.length)}
                    aria-expanded={open}
                    onClick={() => setCollapsed(toggleGroup(collapsed, group.year))}>
                    {/* The spaces, not drawn between flex items, keep the texts apart as words, as its name says them. */}
                    <span className="year-group-caret">{open ? '▼' : '▶'}</span>{' '}
                    <span className="year-group-year">{group.year}</span>{' '}
                    <span className="year-group-count">{eventCountText(group.rows.length)}</span>
                  </button>
                </td>
              </tr>
              {open && <DataTableRows columns={columns} rows={group.rows} />}
            </tbody>
          );
        })}
      </DataTableFrame>
    </div>
  );
}
