// The selected sandbox's title bar (its name, or the field that renames it) and the form that copies it.
import { Button } from '../../components';
import type { Sandbox } from '../../api';
import { drawnSandboxColor, uncolouredTitle } from './rudiderModel';
import type { RudiderViewModel } from './useRudiderView';

export function SandboxTitleBar(view: RudiderViewModel) {
  const { selected, renameText } = view.state;
  if (!selected) return null;
  return (
    <section className="rudider-title-bar">
      {renameText === null ? <SandboxTitle view={view} selected={selected} /> : <RenameField view={view} text={renameText} />}
    </section>
  );
}

function SandboxTitle({ view, selected }: { view: RudiderViewModel; selected: Sandbox }) {
  const { dispatch, theme } = view;
  return (
    <>
      <h2 className="rudider-sandbox-title" style={{ color: drawnSandboxColor(selected.color || uncolouredTitle, theme) }}>
        {selected.label}
      </h2>
      <button
        type="button"
        className="rudider-icon"
        title="Rename scenario"
        aria-label={`Rename ${selected.label}`}
        onClick={() => dispatch({ type: 'startRename' })}
      >
        ✎
      </button>
      <span className="rudider-title-actions">
        <Button label="Duplicate" variant="secondary" size="sm" onClick={() => view.openCopy(selected)} />
        <Button label="Delete" variant="danger" size="sm" onClick={() => dispatch({ type: 'confirmDelete', open: true })} />
      </span>
    </>
  );
}

function RenameField({ view, text }: { view: RudiderViewModel; text: string }) {
  const { dispatch } = view;
  return (
    <span className="rudider-rename">
      <input
        className="input"
        aria-label="Scenario name"
        value={text}
        autoFocus
        onChange={(e) => dispatch({ type: 'renameText', text: e.target.value })}
        onKeyDown={view.renameKey}
        onBlur={view.saveRename}
      />
      <Button label="Save" size="sm" disabled={view.state.busy} onClick={view.saveRename} />
      {/* Pressed without taking focus, so the field's blur does not save first. */}
      <span onMouseDown={(e) => e.preventDefault()}>
        <Button label="Cancel" variant="ghost" size="sm" onClick={() => dispatch({ type: 'renameText', text: null })} />
      </span>
    </span>
  );
}

export function CopyForm({ state, dispatch, duplicate }: RudiderViewModel) {
  const { selected, copyText, busy } = state;
  if (!selected || copyText === null) return null;
  return (
    <div className="rudider-copy-form">
      <label className="rudider-copy-label">
        New name:
        <input className="input" value={copyText} autoFocus onChange={(e) => dispatch({ type: 'copyText', text: e.target.value })} />
      </label>
      <Button label="Create copy" size="sm" disabled={busy || copyText.trim() === ''} onClick={duplicate} />
      <Button label="Cancel" variant="ghost" size="sm" onClick={() => dispatch({ type: 'copyText', text: null })} />
    </div>
  );
}
