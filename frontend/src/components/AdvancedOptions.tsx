import { useState, type ReactNode } from 'react';

export interface AdvancedOptionsProps {
  initiallyOpen?: boolean;
  children?: ReactNode;
}

export function AdvancedOptions({ initiallyOpen = false, children }: AdvancedOptionsProps) {
  const [open, setOpen] = useState(initiallyOpen);
  return (
    <div className="advanced-options">
      <button type="button" className="advanced-toggle" aria-expanded={open} onClick={() => setOpen((o) => !o)}>
        {`Advanced options ${open ? '▾' : '▸'}`}
      </button>
      {open && <div className="advanced-body">{children}</div>}
    </div>
  );
}
