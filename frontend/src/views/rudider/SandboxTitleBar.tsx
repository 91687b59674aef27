// The selected sandbox's title bar (its name, or the field that renames it) and the form that copies it.
import { Button } from '../../components';
import type { Sandbox } from '../../api';
import { hasName } from '../formValues';
import { drawnSandboxColor, uncolouredTitle } from './rudiderModel';

export interface SandboxTitleBarProps {
  selected: Sandbox | null;
  // The new name while the rename field is open.
  renameText: string | null;
  busy: boolean;
  // The theme the title's colour is drawn for.
  theme: string | null;
  onStartRename: () => void;
  onRenameChange: (text: string) => void;
  onSaveRename: () => void;
  onCancelRename: () => void;
  onDuplicate: (sandbox: Sandbox) => void;
  onAskDelete: () => void;
}

export function SandboxTitleBar(props: SandboxTitleBarProps) {
  const { selected, renameText, busy, theme, onRenameChange, onSaveRename, onCancelRename } = props;
  if (!selected) return null;
  return (
    <section className="rudider-title-bar">
      {renameText === null ? (
        <SandboxTitle selected={selected} theme={theme} onStartRename={props.onStartRename} onDuplicate={props.onDuplicate} onAskDelete={props.onAskDelete} />
      ) : (
        <RenameField text={renameText} busy={busy} onRenameChange={onRenameChange} onSaveRename={onSaveRename} onCancelRename={onCancelRename} />
      )}
    </section>
  );
}

type TitleProps = Pick<SandboxTitleBarProps, 'theme' | 'onStartRename' | 'onDuplicate' | 'onAskDelete'> & { selected: Sandbox };

function SandboxTitle({ selected, theme, onStartRename, onDuplicate, onAskDelete }: TitleProps) {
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
        onClick={onStartRename}
      >
        ✎
      </button>
      <span className="rudider-title-actions">
        <Button label="Duplicate" variant="secondary" size="sm" onClick={() => onDuplicate(selected)} />
        <Button label="Delete" variant="danger" size="sm" onClick={onAskDelete} />
      </span>
    </>
  );
}

type RenameProps = Pick<SandboxTitleBarProps, 'busy' | 'onRenameChange' | 'onSaveRename' | 'onCancelRename'> & { text: string };

function RenameField({ text, busy, onRenameChange, onSaveRename, onCancelRename }: RenameProps) {
  return (
    <span className="rudider-rename">
      <input
        className="input"
        aria-label="Scenario name"
        value={text}
        autoFocus
        onChange={(e) => onRenameChange(e.target.value)}
        onKeyDown={(e) => {
          if (e.key === 'Enter') onSaveRename();
          if (e.key === 'Escape') onCancelRename();
        }}
        onBlur={onSaveRename}
      />
      <Button label="Save" size="sm" disabled={busy || !hasName(text)} onClick={onSaveRename} />
      {/* Pressed without taking focus, so the field's blur does not save first. */}
      <span onMouseDown={(e) => e.preventDefault()}>
        <Button label="Cancel" variant="ghost" size="sm" onClick={onCancelRename} />
      </span>
    </span>
  );
}

export interface CopyFormProps {
  // The copy's name while the form is open; null while it is closed.
  copyText: string | null;
  busy: boolean;
  onCopyTextChange: (text: string) => void;
  onCreateCopy: () => void;
  onCancelCopy: () => void;
}

export function CopyForm({ copyText, busy, onCopyTextChange, onCreateCopy, onCancelCopy }: CopyFormProps) {
  if (copyText === null) return null;
  return (
    <div className="rudider-copy-form">
      <label className="rudider-copy-label">
        New name:
        <input className="input" value={copyText} autoFocus onChange={(e) => onCopyTextChange(e.target.value)} />
      </label>
      <Button label="Create copy" size="sm" disabled={busy || !hasName(copyText)} onClick={onCreateCopy} />
      <Button label="Cancel" variant="ghost" size="sm" onClick={onCancelCopy} />
    </div>
  );
}
