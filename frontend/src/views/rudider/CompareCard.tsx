// The Compare Plans card: its title, the range buttons and the chart of the live plan and every sandbox.
import { RangeButtons } from '../../chart';
import { Spinner } from '../../components';
import { CompareChart, type CompareChartProps } from './CompareChart';

export interface CompareCardProps extends CompareChartProps {
  onChooseRange: (months: number | null) => void;
}

export function CompareCard({ onChooseRange, ...chart }: CompareCardProps) {
  return (
    <section className="card rudider-chart-card">
      <header className="rudider-chart-header">
        <h2 className="rudider-chart-title">Compare Plans</h2>
        {chart.projecting && <Spinner size="sm" />}
        <RangeButtons className="rudider-ranges" range={chart.range} onChoose={onChooseRange} />
      </header>
      <CompareChart {...chart} />
    </section>
  );
}
