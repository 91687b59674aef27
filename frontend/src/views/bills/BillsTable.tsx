// "Regular bills": the header with its add button, the help, the sortable table and a notice for each card paid in full.
import { Badge, Button, ClampedName, DataTable, HelpBlock, SectionHeader } from '../../components';
import { useApp } from '../../state';
import { unpaidBills } from '../paymentMade';
import { routingOf } from '../routing';
import { billsColumns } from './billsColumns';
import { listedBills, payInFullCards, sortBills } from './billsSort';
import type { BillsViewState } from './useBillsView';
import { accountShownName } from '../accountNames';

type BillsTableProps = Pick<BillsViewState, 'sort' | 'sortBy' | 'schedules' | 'setPanel' | 'setDeleting'>;

function BillsHelp() {
  return (
    <HelpBlock viewKey="bills">
      <p>
        <strong>Bills</strong> are recurring expenses that leave your accounts on a schedule — rent, utilities, subscriptions, insurance, loan payments,
        and so on.
      </p>
      <p>
        <strong>Not sure if something is a Bill or an Account?</strong> Credit cards are Accounts (they carry a balance). The monthly payment you make
        toward a credit card is a Bill — but Quillmarsh can auto-generate that payment for you when you set up a credit card account.
      </p>
      <p>
        Use <strong>Envelope bills</strong> for variable spending categories like groceries or gas — you record each purchase against a monthly budget
        cap. Use <strong>end month</strong> to stop a bill at a future date (like a lease that expires).
      </p>
    </HelpBlock>
  );
}

export function BillsTable(props: BillsTableProps) {
  const { bills, accounts, settings } = useApp();
  const columns = billsColumns({ ...props, unpaid: unpaidBills(routingOf(accounts, settings?.default_account_id), bills) });
  const fullCards = payInFullCards(accounts);

  return (
    <section className="view-section">
      <SectionHeader title="Regular bills" action={<Button label="+ Add bill" onClick={() => props.setPanel({ kind: 'create' })} />} />
      <BillsHelp />
      <DataTable columns={columns} rows={sortBills(listedBills(bills, accounts), props.sort)} emptyMessage="No recurring bills yet — add one to start tracking your expenses." />
      {fullCards.map((card) => (
        <div className="bill-card-notice" key={String(card.id)}>
          <ClampedName name={accountShownName(card, accounts)} className="bill-card-name" />
          <Badge variant="success" label="Pays in full" />
          <span className="muted">Calculated monthly · see Cash Flow for details</span>
        </div>
      ))}
    </section>
  );
}
