import type { ReactNode } from 'react';
import { useFieldDescription } from './fieldDescription';

export interface ToggleProps {
  checked: boolean | number | null | undefined;
  onChange: (value: 1 | 0) => void;
  label?: ReactNode;
  disabled?: boolean;
  className?: string;
}

// A checkbox drawn as a track and thumb; it reports the integers 1 and 0, as the database's flags.
export function Toggle({ checked, onChange, label, disabled, className }: ToggleProps) {
  const described = useFieldDescription();
  return (
    <label className={['toggle', className].filter(Boolean).join(' ')}>
      <input
        {...described}
        type="checkbox"
        className="toggle-input"
        checked={Boolean(checked)}
        disabled={disabled}
        onChange={(e) => onChange(e.target.checked ? 1 : 0)}
      />
      <span className="toggle-track" aria-hidden="true">
        <span className="toggle-thumb" />
      </span>
      {label !== undefined && <span className="toggle-label">{label}</span>}
    </label>
  );
}
