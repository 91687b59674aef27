// The list of scenarios beside the editor: the form that names a new one, and a row per sandbox that selects it
// or opens its copy form.
import { Button, ClampedName } from '../../components';
import type { Sandbox } from '../../api';
import { drawnSandboxColor, sandboxColor } from './rudiderModel';
import type { RudiderViewModel } from './useRudiderView';

export function ScenarioList(view: RudiderViewModel) {
  const { state, dispatch } = view;
  const { newName, sandboxes, loading, busy } = state;
  return (
    <aside className="card rudider-sidebar">
      <header className="rudider-sidebar-header">
        <h3>Scenarios</h3>
        <Button
          label={newName === null ? '+ New' : 'Cancel'}
          variant="ghost"
          size="sm"
          onClick={() => dispatch({ type: 'newName', text: newName === null ? '' : null })}
        />
      </header>
      {newName !== null && (
        <div className="rudider-new-form">
          <input
            className="input"
            placeholder="e.g. Retire 2030"
            value={newName}
            autoFocus
            onChange={(e) => dispatch({ type: 'newName', text: e.target.value })}
            onKeyDown={(e) => e.key === 'Enter' && view.create()}
          />
          <Button label="Create" size="sm" disabled={busy || newName.trim() === ''} onClick={view.create} />
        </div>
      )}
      {sandboxes.length === 0 && newName === null && !loading && <p className="rudider-muted">No scenarios yet.</p>}
      <ul className="rudider-scenarios">
        {sandboxes.map((s, i) => (
          <ScenarioRow key={s.id} view={view} sandbox={s} position={i} />
        ))}
      </ul>
    </aside>
  );
}

function ScenarioRow({ view, sandbox, position }: { view: RudiderViewModel; sandbox: Sandbox; position: number }) {
  const active = sandbox.id === view.state.selected?.id;
  return (
    <li
      className={active ? 'rudider-scenario rudider-scenario-active' : 'rudider-scenario'}
      onClick={() => view.dispatch({ type: 'pick', sandbox })}
    >
      {/* The row's own button takes Enter and Space; its click reaches the row's handler. */}
      <button type="button" className="rudider-scenario-choose" aria-current={active ? 'true' : undefined}>
        <span className="rudider-dot" style={{ background: drawnSandboxColor(sandboxColor(sandbox, position), view.theme) }} />
        <ClampedName name={sandbox.label} className="rudider-scenario-label" />
      </button>
      <button
        type="button"
        className="rudider-icon rudider-copy-mark"
        title="Duplicate"
        aria-label={`Duplicate ${sandbox.label}`}
        onClick={(e) => {
          e.stopPropagation();
          view.openCopy(sandbox);
        }}
      >
        ⧉
      </button>
    </li>
  );
}
