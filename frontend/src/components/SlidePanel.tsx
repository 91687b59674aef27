import { useEffect, useId, useRef, type ReactNode } from 'react';
import { NumberFields, type NumberFieldReport } from './numberFields';
import { useFocusTrap } from './useFocusTrap';

export interface SlidePanelProps {
  title: ReactNode;
  onClose: () => void;
  width?: string;
  children?: ReactNode;
  // The panel's form, told whether the number fields inside can be saved.
  numbers?: NumberFieldReport;
}

// A panel fixed to the right edge over a backdrop; Escape, the backdrop and "✕" close it. It holds the focus
// while it is open.
export function SlidePanel({ title, onClose, width = '480px', children, numbers }: SlidePanelProps) {
  const panel = useRef<HTMLElement>(null);
  const titleId = useId();
  useFocusTrap(panel, onClose);
  // The toast reads the open panel's width and stands clear of it (the toast lives in the shell, not here).
  useEffect(() => {
    const root = document.documentElement.style;
    root.setProperty('--open-panel-width', `min(${width}, 100vw)`);
    return () => {
      root.removeProperty('--open-panel-width');
    };
  }, [width]);
  return (
    <>
      <div className="panel-backdrop" data-testid="panel-backdrop" onClick={onClose} />
      <aside ref={panel} className="slide-panel" role="dialog" aria-modal="true" aria-labelledby={titleId} tabIndex={-1} style={{ width }}>
        <header className="slide-panel-header">
          <h2 className="slide-panel-title" id={titleId}>
            {title}
          </h2>
          <button type="button" className="slide-panel-close" aria-label="Close" onClick={onClose}>
            ✕
          </button>
        </header>
        <div className="slide-panel-body">{numbers ? <NumberFields report={numbers}>{children}</NumberFields> : children}</div>
      </aside>
    </>
  );
}
