import { useFieldDescription } from './fieldDescription';

export interface SelectOption {
  value: string | number;
  label: string;
}

export interface SelectProps {
  value: string | number | null | undefined;
  onChange: (value: string) => void;
  options: readonly SelectOption[];
  disabled?: boolean;
  placeholder?: string;
  id?: string;
  className?: string;
  ariaLabel?: string;
}

// A long choice ends with "…" in the closed control; its title holds the whole of it.
export function Select({ value, onChange, options, disabled, placeholder, id, className, ariaLabel }: SelectProps) {
  const chosen = value === null || value === undefined ? '' : String(value);
  const shown = options.find((o) => String(o.value) === chosen)?.label ?? (chosen === '' ? placeholder : undefined);
  const described = useFieldDescription();
  return (
    <select
      {...described}
      id={id}
      className={['input', 'select', className].filter(Boolean).join(' ')}
      aria-label={ariaLabel}
      title={shown}
      value={chosen}
      disabled={disabled}
      onChange={(e) => onChange(e.target.value)}
    >
      {placeholder !== undefined && <option value="">{placeholder}</option>}
      {options.map((o) => (
        <option key={String(o.value)} value={String(o.value)}>
          {o.label}
        </option>
      ))}
    </select>
  );
}
