import { filterNumberTyping, type NumberKind } from '../format';
import { TextInput } from './TextInput';

export interface NumberInputProps {
  value: string | number | null | undefined;
  onChange: (value: string) => void;
  kind?: NumberKind;
  placeholder?: string;
  disabled?: boolean;
  id?: string;
  className?: string;
  autoFocus?: boolean;
  ariaLabel?: string;
}

// A text input whose every change passes through the typing filter of its kind.
export function NumberInput({ value, onChange, kind = 'money', ...rest }: NumberInputProps) {
  return (
    <TextInput
      {...rest}
      value={value}
      inputMode={kind === 'integer' ? 'numeric' : 'decimal'}
      onChange={(text) => onChange(filterNumberTyping(text, kind))}
    />
  );
}
