// The what-if workshop: sandboxes laid over the live plan, their changes, and a chart comparing the net worth
// of the live plan with every sandbox.
import { ConfirmDialog, Spinner } from '../../components';
import type { ViewProps } from '../types';
import { CompareCard } from './CompareCard';
import { RudiderHelp } from './RudiderHelp';
import { deleteQuestion } from './rudiderModel';
import { SandboxEditor } from './SandboxEditor';
import { CopyForm, SandboxTitleBar } from './SandboxTitleBar';
import { ScenarioList } from './ScenarioList';
import { useRudiderView } from './useRudiderView';
import './rudider.css';

export function RudiderView(_props: ViewProps) {
  const view = useRudiderView();
  const { state, dispatch, api, accounts, notify } = view;
  const { selected, loading, liveStreams, liveBills, confirmDelete } = state;

  return (
    <div className="view rudider-view">
      <h1 className="view-title rudider-title">Rudider</h1>
      <p className="rudider-intro">
        Model your financial future — retirement, career changes, major life events. Each scenario is a what-if: nothing
        here changes your real forecast.
      </p>
      {loading && <Spinner />}
      <RudiderHelp />
      <CompareCard {...view} />
      <SandboxTitleBar {...view} />
      <CopyForm {...view} />

      <div className="rudider-columns">
        <ScenarioList {...view} />
        <div className="rudider-main">
          {selected ? (
            <SandboxEditor
              key={selected.id}
              api={api}
              sandboxId={selected.id}
              liveStreams={liveStreams}
              liveBills={liveBills}
              accounts={accounts}
              defaultChoice={view.defaultChoice}
              onChanged={view.afterChange}
              onError={(message) => notify(message, 'error')}
            />
          ) : (
            <p className="rudider-muted rudider-placeholder">Select a scenario or create a new one.</p>
          )}
        </div>
      </div>

      {confirmDelete && selected && (
        <ConfirmDialog message={deleteQuestion(selected.label)} onConfirm={view.remove} onCancel={() => dispatch({ type: 'confirmDelete', open: false })} />
      )}
    </div>
  );
}
