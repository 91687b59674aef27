// The month's entries by section — income, one-time income and expenses, transfers, bills — each with its count
// and, where the user can add one, its add buttons.
import { Button, EmptyState } from '../../components';
import { Row } from './Row';
import { billRows, entryCount, incomeRows, oneTimeRows, orderBills, sectionCount, sortEntries, transferRows, type MonthClass, type MonthEntries, type RowItem, type RowKind } from './model';
import type { CashFlowViewState } from './useCashFlowView';

interface AddButton {
  tooltip: string;
  name: string;
  wide: string;
  open: () => void;
}

interface SectionProps {
  title: string;
  kind: RowKind;
  list: RowItem[];
  cls: MonthClass;
  rowProps: CashFlowViewState['rowProps'];
  add?: AddButton;
}

function ChecklistSection({ title, kind, list, cls, rowProps, add }: SectionProps) {
  if (list.length === 0 && !add) return null;
  const count = sectionCount(list.map((item) => item.entry), cls);
  return (
    <section className="cf-section" data-section={kind}>
      <div className="cf-section-header">
        <h2>{title}</h2>
        {count && <span className="cf-section-count">{count}</span>}
        {add && (
          <button type="button" className="cf-add-small" title={add.tooltip} aria-label={add.name} onClick={add.open}>
            <span className="cf-plus">＋</span>
          </button>
        )}
      </div>
      {list.length === 0 && add ? (
        <button type="button" className="cf-add-wide" onClick={add.open}>
          <span className="cf-plus">＋</span> {add.wide}
        </button>
      ) : (
        <ul className="cf-rows">
          {list.map((item, i) => (
            <Row key={`${kind}-${String(item.entry.id)}-${i}`} {...rowProps(item)} />
          ))}
        </ul>
      )}
    </section>
  );
}

type ChecklistProps = Pick<CashFlowViewState, 'today' | 'cls' | 'long' | 'sort' | 'oneTimeOnly' | 'setPanel' | 'goTo' | 'rowProps'> & { entries: MonthEntries };

function Sections({ entries, cls, sort, oneTimeOnly, setPanel, rowProps }: ChecklistProps) {
  const shared = { cls, rowProps };
  const add = (tooltip: string, name: string, wide: string, kind: 'addIncome' | 'addExpense' | 'addTransfer'): AddButton => ({ tooltip, name, wide, open: () => setPanel({ kind }) });
  return (
    <>
      {!oneTimeOnly && <ChecklistSection {...shared} title="Income" kind="income" list={incomeRows(sortEntries(entries.income, sort))} />}
      <ChecklistSection
        {...shared}
        title="One-time income"
        kind="oneTimeIncome"
        list={oneTimeRows('oneTimeIncome', sortEntries(entries.oneTimeIncome, sort))}
        add={add('Add one-time event', 'Add one-time income', 'Add a one-time income event', 'addIncome')}
      />
      <ChecklistSection
        {...shared}
        title="One-time expenses"
        kind="oneTimeExpense"
        list={oneTimeRows('oneTimeExpense', sortEntries(entries.oneTimeExpenses, sort))}
        add={add('Add one-time event', 'Add one-time expense', 'Add a one-time expense', 'addExpense')}
      />
      {!oneTimeOnly && (
        <ChecklistSection {...shared} title="Transfers" kind="transfer" list={transferRows(sortEntries(entries.transfers, sort))} add={add('Add transfer', 'Add transfer', 'Add a transfer', 'addTransfer')} />
      )}
      {!oneTimeOnly && <ChecklistSection {...shared} title="Bills" kind="bill" list={billRows(orderBills(entries.bills, sort))} />}
    </>
  );
}

export function Checklist(props: ChecklistProps) {
  const { entries, cls, long, today, goTo } = props;
  return (
    <div className="cf-checklist">
      {entryCount(entries) === 0 ? (
        <EmptyState
          icon="◇"
          title={`Nothing scheduled for ${long}`}
          description={cls === 'current' ? 'Add income streams, bills, or one-time events to see them here.' : 'No events are scheduled for this month.'}
          action={cls === 'current' ? undefined : <Button label="Return to current month" onClick={() => goTo(today)} />}
        />
      ) : (
        <Sections {...props} />
      )}
    </div>
  );
}
