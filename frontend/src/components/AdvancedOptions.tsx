import { useState, type ReactNode } from 'react';

export interface AdvancedOptionsProps {
  initiallyOpen?: boolean;
  // Keeps the options shown, whatever the toggle says: they hold an error that keeps the form from saving.
  holdOpen?: boolean;
  children?: ReactNode;
}

export function AdvancedOptions({ initiallyOpen = false, holdOpen = false, children }: AdvancedOptionsProps) {
  const [chosen, setOpen] = useState(initiallyOpen);
  const open = chosen || holdOpen;
  return (
    <div className="advanced-options">
      <button type="button" className="advanced-toggle" aria-expanded={open} onClick={() => setOpen(!open)}>
        {`Advanced options ${open ? '▾' : '▸'}`}
      </button>
      {open && <div className="advanced-body">{children}</div>}
    </div>
  );
}
