import { createContext, useContext } from 'react';

// What a field tells the control inside it: the ids of its hint or error, whether it holds an error and whether
// it is marked required; and how the control hands the field a message of its own to show as its error (a number
// input's refusal).
export interface FieldDescription {
  describedBy?: string;
  invalid: boolean;
  required?: boolean;
  report?: (message: string | null) => void;
}

export const FieldDescriptionContext = createContext<FieldDescription>({ invalid: false });

// The control's aria-describedby and aria-invalid inside a field; nothing outside one.
export function useFieldDescription(): { 'aria-describedby'?: string; 'aria-invalid'?: true } {
  const { describedBy, invalid } = useContext(FieldDescriptionContext);
  return { 'aria-describedby': describedBy, 'aria-invalid': invalid ? true : undefined };
}
