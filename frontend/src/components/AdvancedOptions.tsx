import { useState, type ReactNode } from 'react';
import { NumberFields, useNumberFields } from './numberFields';

export interface AdvancedOptionsProps {
  initiallyOpen?: boolean;
  // Keeps the options shown, whatever the toggle says: they hold an error that keeps the form from saving.
  holdOpen?: boolean;
  children?: ReactNode;
}

export function AdvancedOptions({ initiallyOpen = false, holdOpen = false, children }: AdvancedOptionsProps) {
  const [chosen, setOpen] = useState(initiallyOpen);
  // A number field inside that its form cannot save holds the options open too: closed, it would neither show
  // its refusal nor hold the form back.
  const numbers = useNumberFields();
  const open = chosen || holdOpen || !numbers.ready;
  return (
    <div className="advanced-options">
      <button type="button" className="advanced-toggle" aria-expanded={open} onClick={() => setOpen(!open)}>
        {`Advanced options ${open ? '▾' : '▸'}`}
      </button>
      {open && (
        <NumberFields report={numbers.report}>
          <div className="advanced-body">{children}</div>
        </NumberFields>
      )}
    </div>
  );
}
