import { useContext, useEffect, useId, useState } from 'react';
import { readTypedNumber, type NumberKind } from '../format';
import { FieldDescriptionContext } from './fieldDescription';
import { useReportReadiness } from './numberFields';
import { TextInput } from './TextInput';

export interface NumberInputProps {
  value: string | number | null | undefined;
  onChange: (value: string) => void;
  // No default: each field says whether it takes a sign ('money') or not ('amount', ...).
  kind: NumberKind;
  placeholder?: string;
  disabled?: boolean;
  id?: string;
  className?: string;
  autoFocus?: boolean;
  ariaLabel?: string;
}

// What an empty field says when its Field is marked required (each required number field is an amount).
const NO_AMOUNT = 'Enter an amount';

// The message under a number input: a text no more typing can make a number ("4 850,50") at once, one still on
// its way ("4,85") once the field is left. A required field holds its form back while empty, and says so once
// it has been emptied or left empty, not before anything was done in it.
function useRefusal(text: string, kind: NumberKind, required: boolean) {
  const [left, setLeft] = useState(false);
  const [touched, setTouched] = useState(false);
  const reading = readTypedNumber(text, kind);
  const typing = () => {
    setLeft(false);
    setTouched(true);
  };
  const leave = () => {
    setLeft(true);
    setTouched(true);
  };
  if (reading.kind === 'blank') return { message: required && touched ? NO_AMOUNT : null, ready: !required, typing, leave };
  const message = reading.kind === 'refused' || (reading.kind === 'incomplete' && left) ? reading.message : null;
  return { message, ready: reading.kind === 'number', typing, leave };
}

// A text input for a number of its kind that keeps the text as typed, so nothing typed is dropped, and says
// under the field when it cannot read it; it tells the form around it (NumberFields) whether its text is one
// the form may save. In a Field the message is the field's error, and a Field marked required takes no empty
// text; elsewhere the message stands under the input.
export function NumberInput({ value, onChange, kind, ...rest }: NumberInputProps) {
  const { report, required = false } = useContext(FieldDescriptionContext);
  const { message, ready, typing, leave } = useRefusal(value === null || value === undefined ? '' : String(value), kind, required);
  // A disabled field sends nothing, so its text holds no form back.
  useReportReadiness(ready || rest.disabled === true);
  const id = useId();
  useEffect(() => report?.(message), [report, message]);
  useEffect(() => () => report?.(null), [report]);
  const input = (
    <TextInput
      {...rest}
      value={value}
      inputMode={kind === 'integer' || kind === 'term' ? 'numeric' : 'decimal'}
      onChange={(text) => {
        typing();
        onChange(text);
      }}
      onBlur={leave}
    />
  );
  if (report) return input;
  return (
    <FieldDescriptionContext.Provider value={{ describedBy: message ? `${id}-error` : undefined, invalid: message !== null }}>
      {input}
      {message && (
        <div className="field-error number-error" id={`${id}-error`} role="alert">
          {message}
        </div>
      )}
    </FieldDescriptionContext.Provider>
  );
}
