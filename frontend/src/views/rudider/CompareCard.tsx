// The Compare Plans card: its title, the range buttons and the chart of the live plan and every sandbox.
import { largestOffset, RangeButtons } from '../../chart';
import { Spinner } from '../../components';
import { CompareChart } from './CompareChart';
import { shownMilestones } from './rudiderModel';
import type { RudiderViewModel } from './useRudiderView';

export function CompareCard({ state, dispatch, drawnSeries, inks, chooseRange }: RudiderViewModel) {
  const { range, offset, live, comparing, milestones, selected } = state;
  const livePoints = live?.length ?? 0;
  return (
    <section className="card rudider-chart-card">
      <header className="rudider-chart-header">
        <h2 className="rudider-chart-title">Compare Plans</h2>
        {comparing > 0 && <Spinner size="sm" />}
        <RangeButtons className="rudider-ranges" range={range} onChoose={chooseRange} />
      </header>
      <CompareChart
        live={live}
        sandboxes={drawnSeries}
        inks={inks}
        projecting={comparing > 0}
        range={range}
        offset={offset}
        milestones={shownMilestones(milestones, selected?.id ?? null)}
        onPanLeft={() => dispatch({ type: 'panLeft' })}
        onPanRight={() => dispatch({ type: 'panRight' })}
        leftDisabled={offset <= 0}
        rightDisabled={offset >= largestOffset(livePoints, range)}
        showPan={range !== null}
      />
    </section>
  );
}
