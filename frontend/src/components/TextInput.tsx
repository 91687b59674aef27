import type { HTMLInputTypeAttribute } from 'react';
import { useFieldDescription } from './fieldDescription';

export interface TextInputProps {
  value: string | number | null | undefined;
  onChange: (value: string) => void;
  onBlur?: () => void;
  type?: HTMLInputTypeAttribute;
  placeholder?: string;
  disabled?: boolean;
  min?: number | string;
  max?: number | string;
  step?: number | string;
  id?: string;
  className?: string;
  autoFocus?: boolean;
  ariaLabel?: string;
  inputMode?: 'numeric' | 'decimal' | 'text';
}

export function TextInput({ value, onChange, type = 'text', className, ariaLabel, ...rest }: TextInputProps) {
  const described = useFieldDescription();
  return (
    <input
      {...rest}
      {...described}
      type={type}
      className={['input', className].filter(Boolean).join(' ')}
      aria-label={ariaLabel}
      value={value === null || value === undefined ? '' : String(value)}
      onChange={(e) => onChange(e.target.value)}
    />
  );
}
