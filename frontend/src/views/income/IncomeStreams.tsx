// "Income streams — {scenario}": the header with its add button, the help and the streams table.
import { Button, DataTable, HelpBlock, SectionHeader } from '../../components';
import { streamColumns } from './streamColumns';
import type { IncomeViewState } from './useIncomeView';

type IncomeStreamsProps = Pick<IncomeViewState, 'scenario' | 'streams' | 'setPanel' | 'openAdjustments' | 'setDeletingStream'>;

function IncomeHelp() {
  return (
    <HelpBlock viewKey="income">
      <p>
        <strong>Income streams</strong> are recurring sources of money coming in — salary, freelance, Social Security, pension, rental income, and so
        on.
      </p>
      <p>
        Set the <strong>frequency</strong> (monthly, twice a month, weekly) and which account the money lands in. Use <strong>escalation rate</strong>{' '}
        to model annual raises or COLA increases — enter 2.5% as 2.5.
      </p>
      <p>
        Add an <strong>end month</strong> if the income stops at a known date (contract work, a bonus, a side gig). The projection will automatically
        drop it from that point forward.
      </p>
    </HelpBlock>
  );
}

export function IncomeStreams(props: IncomeStreamsProps) {
  const { scenario, streams, setPanel } = props;
  return (
    <section className="view-section">
      <SectionHeader
        title={`Income streams — ${String(scenario?.name ?? '')}`}
        action={<Button label="+ Add stream" onClick={() => setPanel({ kind: 'create-stream' })} />}
      />
      <IncomeHelp />
      <DataTable
        columns={streamColumns(props)}
        rows={streams}
        emptyMessage="No income streams yet — add your salary, side income, or any regular deposits to help your garden grow."
      />
    </section>
  );
}
