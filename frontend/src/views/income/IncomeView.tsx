// The Income view: the streams of the baseline scenario, their form, and each stream's adjustments.
import type { ViewProps } from '../types';
import { IncomePanels, StreamDelete } from './IncomePanels';
import { IncomeStreams } from './IncomeStreams';
import { useIncomeView } from './useIncomeView';
import './income.css';

export function IncomeView(_props: ViewProps) {
  const state = useIncomeView();
  return (
    <div className="view income-view">
      <IncomeStreams {...state} />
      <IncomePanels {...state} />
      <StreamDelete {...state} />
    </div>
  );
}
