// The list of scenarios beside the editor: the form that names a new one, and a row per sandbox that selects it
// or opens its copy form.
import { Button, ClampedName } from '../../components';
import type { Sandbox } from '../../api';
import { hasName } from '../formValues';
import { drawnSandboxColor, sandboxColor } from './rudiderModel';

export interface ScenarioListProps {
  sandboxes: readonly Sandbox[];
  selectedId: number | null;
  // The new sandbox's name while its form is open.
  newName: string | null;
  loading: boolean;
  busy: boolean;
  // The theme the rows' dots are drawn for.
  theme: string | null;
  // Opens the new sandbox's form, or closes it.
  onToggleNewForm: () => void;
  onNewNameChange: (text: string) => void;
  onCreate: () => void;
  onPick: (sandbox: Sandbox) => void;
  onDuplicate: (sandbox: Sandbox) => void;
}

export function ScenarioList({ sandboxes, selectedId, newName, loading, busy, theme, onToggleNewForm, onNewNameChange, onCreate, onPick, onDuplicate }: ScenarioListProps) {
  return (
    <aside className="card rudider-sidebar">
      <header className="rudider-sidebar-header">
        <h3>Scenarios</h3>
        <Button
          label={newName === null ? '+ New' : 'Cancel'}
          variant="ghost"
          size="sm"
          onClick={onToggleNewForm}
        />
      </header>
      {newName !== null && (
        <div className="rudider-new-form">
          <input
            className="input"
            placeholder="e.g. Retire 2030"
            value={newName}
            autoFocus
            onChange={(e) => onNewNameChange(e.target.value)}
            onKeyDown={(e) => e.key === 'Enter' && onCreate()}
          />
          <Button label="Create" size="sm" disabled={busy || !hasName(newName)} onClick={onCreate} />
        </div>
      )}
      {sandboxes.length === 0 && newName === null && !loading && <p className="rudider-muted">No scenarios yet.</p>}
      <ul className="rudider-scenarios">
        {sandboxes.map((s, i) => (
          <ScenarioRow key={s.id} sandbox={s} position={i} active={s.id === selectedId} theme={theme} onPick={onPick} onDuplicate={onDuplicate} />
        ))}
      </ul>
    </aside>
  );
}

interface RowProps {
  sandbox: Sandbox;
  position: number;
  active: boolean;
  theme: string | null;
  onPick: (sandbox: Sandbox) => void;
  onDuplicate: (sandbox: Sandbox) => void;
}

function ScenarioRow({ sandbox, position, active, theme, onPick, onDuplicate }: RowProps) {
  return (
    <li
      className={active ? 'rudider-scenario rudider-scenario-active' : 'rudider-scenario'}
      onClick={() => onPick(sandbox)}
    >
      {/* The row's own button takes Enter and Space; its click reaches the row's handler. */}
      <button type="button" className="rudider-scenario-choose" aria-current={active ? 'true' : undefined}>
        <span className="rudider-dot" style={{ background: drawnSandboxColor(sandboxColor(sandbox, position), theme) }} />
        <ClampedName name={sandbox.label} className="rudider-scenario-label" />
      </button>
      <button
        type="button"
        className="rudider-icon rudider-copy-mark"
        title="Duplicate"
        aria-label={`Duplicate ${sandbox.label}`}
        onClick={(e) => {
          e.stopPropagation();
          onDuplicate(sandbox);
        }}
      >
        ⧉
      </button>
    </li>
  );
}
