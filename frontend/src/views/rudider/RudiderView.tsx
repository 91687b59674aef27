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
  const { state, theme, rename, copy, newForm, deletion } = view;
  const { selected, loading, busy, liveStreams, liveBills, confirmDelete } = state;

  return (
    <div className="view rudider-view">
      <h1 className="view-title rudider-title">Rudider</h1>
      <p className="rudider-intro">
        Model your financial future — retirement, career changes, major life events. Each scenario is a what-if: nothing
        here changes your real forecast.
      </p>
      {loading && <Spinner />}
      <RudiderHelp />
      <CompareCard {...view.compare} />
      <SandboxTitleBar
        selected={selected}
        renameText={state.renameText}
        busy={busy}
        theme={theme}
        onStartRename={rename.start}
        onRenameChange={rename.change}
        onSaveRename={rename.save}
        onCancelRename={rename.cancel}
        onDuplicate={copy.open}
        onAskDelete={deletion.ask}
      />
      {/* The copy form is the selected sandbox's: none while no sandbox is selected. */}
      <CopyForm copyText={selected ? state.copyText : null} busy={busy} onCopyTextChange={copy.change} onCreateCopy={copy.create} onCancelCopy={copy.cancel} />

      <div className="rudider-columns">
        <ScenarioList
          sandboxes={state.sandboxes}
          selectedId={selected?.id ?? null}
          newName={state.newName}
          loading={loading}
          busy={busy}
          theme={theme}
          onToggleNewForm={newForm.toggle}
          onNewNameChange={newForm.change}
          onCreate={newForm.create}
          onPick={view.pick}
          onDuplicate={copy.open}
        />
        <div className="rudider-main">
          {selected ? (
            <SandboxEditor
              key={selected.id}
              api={view.api}
              sandboxId={selected.id}
              liveStreams={liveStreams}
              liveBills={liveBills}
              accounts={view.accounts}
              defaultChoice={view.defaultChoice}
              onChanged={view.afterChange}
              onError={view.reportError}
            />
          ) : (
            <p className="rudider-muted rudider-placeholder">Select a scenario or create a new one.</p>
          )}
        </div>
      </div>

      {confirmDelete && selected && (
        <ConfirmDialog message={deleteQuestion(selected.label)} onConfirm={deletion.confirm} onCancel={deletion.cancel} />
      )}
    </div>
  );
}
