// The Dashboard's help: what the tiles, the chart and the balance table show and what a click on each does.
import { RANGES } from '../../chart';
import { HelpBlock } from '../../components';

// The range buttons' labels as the help names them: "1Y / 2Y / … / All".
const rangeChoices = RANGES.map((r) => r.label).join(' / ');

export function DashboardHelp() {
  return (
    <HelpBlock viewKey="dashboard">
      <p>
        The <strong>account tiles</strong> at the top show your real balances. Click any tile to update a balance — do this weekly to keep your
        forecast grounded in reality.
      </p>
      <p>
        The <strong>projection chart</strong> shows how your accounts trend over time based on your income, bills, and events. Use the range
        buttons to zoom out, or drag directly on the chart to zoom into any period. Click a point to jump to that month's Cash Flow detail.
      </p>
      <p>
        The <strong>Account balances table</strong> below the chart shows month-end closing balances. Click any row to open Cash Flow for that
        month. The table range follows the chart's {rangeChoices} selector.
      </p>
    </HelpBlock>
  );
}
