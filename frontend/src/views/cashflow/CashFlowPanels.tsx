// The slide panel open over the checklist: an entry's edit, a bill's payment or spending, or a new one-time event.
import { useApp } from '../../state';
import { isComputedCardBill } from './model';
import { AddPanel, BillPanel, IncomeStreamPanel, OneTimePanel, PayPanel, SpendingPanel } from './panels';
import type { CashFlowViewState } from './useCashFlowView';

type PanelsProps = Pick<CashFlowViewState, 'panel' | 'setPanel' | 'month' | 'cls' | 'afterChange' | 'refreshQuietly'>;

export function CashFlowPanels({ panel, setPanel, month, cls, afterChange, refreshQuietly }: PanelsProps) {
  const { accounts } = useApp();
  const close = () => setPanel(null);
  const panelProps = { month, cls, onClose: close, onDone: afterChange };
  const computed = panel !== null && 'entry' in panel && isComputedCardBill(panel.entry, accounts);

  return (
    <>
      {panel?.kind === 'bill' && <BillPanel {...panelProps} entry={panel.entry} computed={computed} />}
      {panel?.kind === 'income' && <IncomeStreamPanel {...panelProps} entry={panel.entry} computed={computed} onSwitch={setPanel} />}
      {(panel?.kind === 'oneTimeIncome' || panel?.kind === 'oneTimeExpense') && (
        <OneTimePanel {...panelProps} entry={panel.entry} computed={computed} kind={panel.kind} />
      )}
      {panel?.kind === 'transfer' && <OneTimePanel {...panelProps} entry={panel.entry} computed={computed} kind={panel.kind} />}
      {panel?.kind === 'pay' && <PayPanel {...panelProps} entry={panel.entry} computed={computed} />}
      {panel?.kind === 'spending' && <SpendingPanel entry={panel.entry} month={month} onClose={close} onReload={refreshQuietly} />}
      {panel && (panel.kind === 'addIncome' || panel.kind === 'addExpense' || panel.kind === 'addTransfer') && (
        <AddPanel kind={panel.kind} month={month} onClose={close} onDone={afterChange} />
      )}
    </>
  );
}
