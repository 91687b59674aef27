// The Events view's four sections, each its header with an add button and its table.
import { Button, DataTable, HelpBlock, SectionHeader, type Column } from '../../components';
import type { EventRow } from './eventKinds';
import { YearGroupedTable } from './YearGroupedTable';

interface SectionProps {
  rows: EventRow[];
  columns: Column<EventRow>[];
  onAdd: () => void;
}

// The one-time lists group their rows by year.
interface YearSectionProps extends SectionProps {
  currentYear: number;
}

export function IncomeEventsSection({ rows, columns, onAdd, currentYear }: YearSectionProps) {
  return (
    <section className="view-section">
      <SectionHeader title="Income events" action={<Button label="+ Add income event" onClick={onAdd} />} />
      <HelpBlock viewKey="events">
        <p>
          <strong>Events</strong> are one-time financial moments — a tax refund, bonus, medical bill, vacation, home repair, or car purchase. They land in
          your forecast in the month they happen and don't repeat.
        </p>
        <p>
          Add <strong>Income events</strong> for money coming in once (a gift, an inheritance, a sale). Add <strong>Planned expenses</strong> for big
          purchases or irregular costs you can see coming.
        </p>
        <p>Events flow into your Cash Flow view for that month and affect the account balance projection going forward.</p>
      </HelpBlock>
      <YearGroupedTable rows={rows} columns={columns} subject="Income events" emptyMessage="No income events yet — add a bonus, gift, or one-time deposit." currentYear={currentYear} />
    </section>
  );
}

export function ExpensesSection({ rows, columns, onAdd, currentYear }: YearSectionProps) {
  return (
    <section className="view-section">
      <SectionHeader title="Planned expenses" action={<Button label="+ Add expense" onClick={onAdd} />} />
      <YearGroupedTable rows={rows} columns={columns} subject="Planned expenses" emptyMessage="No planned expenses — add a trip, renovation, or big purchase." currentYear={currentYear} />
    </section>
  );
}

export function TransfersSection({ rows, columns, onAdd }: SectionProps) {
  return (
    <section className="view-section">
      <SectionHeader title="Transfers" action={<Button label="+ Add transfer" onClick={onAdd} />} />
      <p className="view-text">
        Move money between your own accounts — pay down a credit card from savings, sweep a bonus into investments, or rebalance. Transfers don't change
        your net worth.
      </p>
      <DataTable columns={columns} rows={rows} emptyMessage="No transfers planned." />
    </section>
  );
}

export function MilestonesSection({ rows, columns, onAdd }: SectionProps) {
  return (
    <section className="view-section">
      <SectionHeader title="Milestones" action={<Button label="+ Add milestone" onClick={onAdd} />} />
      <p className="view-text">
        Life markers that appear on your forecast charts — graduation, retirement, a move, a wedding. They don't change any numbers; they give your
        timeline context.
      </p>
      <DataTable columns={columns} rows={rows} emptyMessage="No milestones yet — add a landmark life event." />
    </section>
  );
}
